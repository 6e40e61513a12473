#include "DnsPointReader.h"
#include "NumberText.h"
#include "TextCodec.h"
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Tokens between commas; empty fields are skipped, so several commas count as one.
std::vector<std::string_view> SplitTokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    size_t start = 0;
    while (start <= line.size()) {
        size_t end = line.find(',', start);
        if (end == std::string_view::npos) end = line.size();
        if (end > start) tokens.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return tokens;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A coordinate token: true with its value when it reads as a number; zeroText when it is "0.000".
bool ReadCoordinate(std::string_view token, double& value, bool& zeroText) {
    const std::string_view t = TrimBlanks(token);
    zeroText = t == "0.000";
    if (zeroText) {
        value = 0;
        return false;
    }
    return ParseDouble(t, value);
}

} // namespace

DnsLineKind ParseDnsPointLine(std::string_view line, const DatumZone& zone, C2DNokta& point) {
    point = C2DNokta{};
    point.m_zone = zone;
    const std::vector<std::string_view> tokens = SplitTokens(line);
    if (tokens.size() < 5) return DnsLineKind::Unreadable;

    std::string_view name = tokens[0];
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
    point.m_strName = std::string(name);

    bool zeroY = false, zeroX = false, zeroLocalX = false;
    const bool haveY = ReadCoordinate(tokens[1], point.m_dY, zeroY);
    const bool haveX = ReadCoordinate(tokens[2], point.m_dX, zeroX);
    const bool haveLocalX = ReadCoordinate(tokens[3], point.m_dLocalX, zeroLocalX);
    if (!haveY && !haveX && !haveLocalX) {
        point = C2DNokta{};
        return DnsLineKind::NotPoint;
    }
    if (!haveY || !haveX || (!haveLocalX && !zeroLocalX)) return DnsLineKind::Unreadable;
    if (!ParseDouble(TrimBlanks(tokens[4]), point.m_dLocalY)) return DnsLineKind::Unreadable;
    if (!point.ComputeLatLon()) return DnsLineKind::Unreadable;
    return DnsLineKind::Point;
}

DnsReadResult ReadDnsFile(const std::string& path, const DatumZone& zone) {
    DnsReadResult result;
    if (std::error_code ec; std::filesystem::is_directory(path, ec)) {
        result.error = std::strerror(EISDIR);
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = std::strerror(errno ? errno : ENOENT);
        return result;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        result.error = std::strerror(errno ? errno : EIO);
        return result;
    }
    result.opened = true;
    const std::string text = DecodeInputText(bytes.str());

    bool inPoints = false;
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        if (line.find("$SON") != std::string_view::npos) {
            inPoints = false;
            continue;
        }
        if (line.find("$NOK") != std::string_view::npos) {
            inPoints = true;
            continue;
        }
        if (!inPoints || TrimBlanks(line).empty()) continue;
        C2DNokta point;
        switch (ParseDnsPointLine(line, zone, point)) {
        case DnsLineKind::Point: result.points.push_back(std::move(point)); break;
        case DnsLineKind::NotPoint: break;
        case DnsLineKind::Unreadable:
            if (result.unreadableLines++ == 0) result.firstUnreadableLine = lineNumber;
            break;
        }
    }
    return result;
}
