/*
 * Reads the point section of a DNS file line by line into C2DNokta points. ReadDnsFile and
 * ReadDnsBytes only load the bytes through InputTextFile, and both hand the lines to ReadLines.
 * ReadLines tracks whether it is inside the point section and passes each non-blank line there to
 * ParseDnsPointLine. The kind that comes back decides where the line goes: into the points, into
 * one of the two skipped-line lists, or nowhere. A point's name is filled in before any check
 * fails, so skipped lines are still reported by name.
 */
#include "DnsPointReader.h"
#include "InputTextFile.h"
#include "NumberText.h"

namespace {

// Tokens between commas; empty fields are skipped, so several commas count as one.
std::vector<std::string_view> SplitTokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    size_t start = 0;
    // The loop runs one step past the last comma, so the text after it is taken too. For "a,,b"
    // the tokens are "a" and "b". An empty line gives no tokens, and a trailing comma adds
    // nothing.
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

enum class Coordinate { Value, Missing, Unreadable };

Coordinate ReadCoordinate(std::string_view token, double& value) {
    const std::string_view t = TrimBlanks(token);
    // Only this exact text marks a missing value. "0" or "0.0" goes on to ParseDouble as an
    // ordinary number.
    if (t == "0.000") {
        value = 0;
        return Coordinate::Missing;
    }
    return ParseDouble(t, value) ? Coordinate::Value : Coordinate::Unreadable;
}

void ReadLines(const InputTextFile& file, const DatumZone& zone, DnsReadResult& result) {
    bool inPoints = false;
    for (const InputTextFile::Line& line : file.Lines()) {
        // "$SON" is tested first, so a line holding both markers ends the section.
        if (line.text.find("$SON") != std::string_view::npos) {
            inPoints = false;
            continue;
        }
        if (line.text.find("$NOK") != std::string_view::npos) {
            inPoints = true;
            continue;
        }
        // Marker lines, lines outside the section and blank lines never reach the parser.
        if (!inPoints || TrimBlanks(line.text).empty()) continue;
        // A fresh point for each line; ParseDnsPointLine resets it in any case.
        C2DNokta point;
        switch (ParseDnsPointLine(line.text, zone, point)) {
        case DnsLineKind::Point: result.points.push_back(std::move(point)); break;
        case DnsLineKind::NotPoint: break;
        // The name was read before the line failed, so the list can name the point.
        case DnsLineKind::Unreadable: result.unreadable.Add(line.number, point.m_strName); break;
        case DnsLineKind::OutsideZone: result.outsideZone.Add(line.number, point.m_strName); break;
        }
    }
}

} // namespace

DnsLineKind ParseDnsPointLine(std::string_view line, const DatumZone& zone, C2DNokta& point) {
    // Clearing the point first means nothing from an earlier line can leak into this one.
    point = C2DNokta{};
    point.m_zone = zone;
    const std::vector<std::string_view> tokens = SplitTokens(line);
    if (!tokens.empty()) {
        std::string_view name = tokens[0];
        while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
        point.m_strName = std::string(name);  // trailing blanks stay
    }
    // The name is already set, so even a short line is reported by name.
    if (tokens.size() < 5) return DnsLineKind::Unreadable;
    // A number after the five fields is most likely the rest of a number written with a decimal comma
    // ("1001,250" splits in two): reading the first five would take "1001" and shift every later field.
    for (size_t i = 5; i < tokens.size(); ++i) {
        double extra;
        if (ParseDouble(TrimBlanks(tokens[i]), extra)) return DnsLineKind::Unreadable;
    }

    const Coordinate y = ReadCoordinate(tokens[1], point.m_dY);
    const Coordinate x = ReadCoordinate(tokens[2], point.m_dX);
    const Coordinate localX = ReadCoordinate(tokens[3], point.m_dLocalX);
    // Local Y is not looked at: the three zeros alone mark a line with no point.
    if (y == Coordinate::Missing && x == Coordinate::Missing && localX == Coordinate::Missing) {
        point = C2DNokta{};
        return DnsLineKind::NotPoint;
    }
    // A missing local X is allowed, and stays 0 because ReadCoordinate wrote 0 into it.
    if (y != Coordinate::Value || x != Coordinate::Value || localX == Coordinate::Unreadable)
        return DnsLineKind::Unreadable;
    // Local Y has no missing form; it must read as a number.
    if (!ParseDouble(TrimBlanks(tokens[4]), point.m_dLocalY)) return DnsLineKind::Unreadable;
    // A failed conversion and a position outside the zone are both counted as outside the zone.
    if (!point.ComputeLatLon() || !point.LiesInZone()) return DnsLineKind::OutsideZone;
    return DnsLineKind::Point;
}

DnsReadResult ReadDnsFile(const std::string& path, const DatumZone& zone) {
    DnsReadResult result;
    InputTextFile file;
    // On failure, opened stays false, error holds the reason, and no lines are read.
    if (!file.Read(path, result.error)) return result;
    result.opened = true;
    ReadLines(file, zone, result);
    return result;
}

// Bytes in memory cannot fail to open, so opened is always true here.
DnsReadResult ReadDnsBytes(std::string_view bytes, const DatumZone& zone) {
    DnsReadResult result;
    InputTextFile file;
    file.SetBytes(bytes);
    result.opened = true;
    ReadLines(file, zone, result);
    return result;
}
