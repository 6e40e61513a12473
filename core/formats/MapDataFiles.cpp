// Writing of the web map's data files and installation of its page.
#include "MapDataFiles.h"
#include "CGPSBaseNokta.h"
#include "CGPSNokta.h"
#include "CJobHeader.h"
#include "StagedFile.h"
#include "ReplacingFile.h"
#include "JobFeatures.h"
#include "NumberText.h"
#include "ResourcePaths.h"
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const char* const kCrLf = "\r\n";

// The features file is one script statement, data = JSON.parse('...'): a single-quoted script string that
// holds the GeoJSON text, one feature a line (each line ends in a backslash, which continues the string).
// Browsers parse such a string far faster than the same data written as object literals.
const char* const kHead = "var data = JSON.parse('{\"type\":\"FeatureCollection\",\"features\":[";
const char* const kTail = "\\\r\n]}');\r\n";

// Text as it stands inside the JSON string inside the single-quoted script string: JSON-escaped, then
// every backslash doubled and every single quote escaped for the script string.
void AppendText(std::string& out, const std::string& utf8) {
    for (char c : JsonEscape(utf8)) {
        if (c == '\\') out += "\\\\";
        else if (c == '\'') out += "\\'";
        else out += c;
    }
}

void AppendQuoted(std::string& out, const char* key, const std::string& value) {
    out += '"';
    out += key;
    out += "\":\"";
    AppendText(out, value);
    out += '"';
}

// A position the map can place: finite, within the earth's latitudes and longitudes.
bool Placeable(const CGPSNokta& p) {
    return std::isfinite(p.m_dLat) && std::isfinite(p.m_dLon) && std::fabs(p.m_dLat) <= 90.0 &&
           std::fabs(p.m_dLon) <= 180.0;
}

void AppendPosition(std::string& out, const CGPSNokta& p) {
    out += '[';
    out += FormatFixed(p.m_dLon, 8);
    out += ',';
    out += FormatFixed(p.m_dLat, 8);
    out += ']';
}

// A point or line whose position cannot be placed keeps its properties with a null geometry (GeoJSON's
// feature without a location), so the page can say how many it could not show.
void AppendPoint(std::string& out, const CGPSNokta& p, const std::string& name, int kind) {
    out += "{\"type\":\"Feature\",\"geometry\":";
    if (Placeable(p)) {
        out += "{\"type\":\"Point\",\"coordinates\":";
        AppendPosition(out, p);
        out += '}';
    } else {
        out += "null";
    }
    out += ",\"properties\":{";
    AppendQuoted(out, "name", name);
    out += ',';
    AppendQuoted(out, "saga", FormatFixed(p.m_dEasting, 3));
    out += ',';
    AppendQuoted(out, "yukari", FormatFixed(p.m_dNorthing, 3));
    out += ',';
    AppendQuoted(out, "noktaTip", std::to_string(kind));
    out += "}}";
}

void AppendLine(std::string& out, const CGPSNokta& from, const CGPSNokta& to) {
    out += "{\"type\":\"Feature\",\"geometry\":";
    if (Placeable(from) && Placeable(to)) {
        out += "{\"type\":\"LineString\",\"coordinates\":[";
        AppendPosition(out, from);
        out += ',';
        AppendPosition(out, to);
        out += "]}";
    } else {
        out += "null";
    }
    out += ",\"properties\":{";
    AppendQuoted(out, "basename", from.m_strName);
    out += ',';
    AppendQuoted(out, "rovername", to.m_strName);
    out += ',';
    AppendQuoted(out, "mesafe", FormatFixed(std::hypot(to.m_dEasting - from.m_dEasting,
                                                       to.m_dNorthing - from.m_dNorthing), 3));
    out += ',';
    AppendQuoted(out, "noktaTip", std::to_string(MAP_LINE));
    out += "}}";
}

bool CopyIfNewer(const fs::path& from, const fs::path& to, std::string& failedFile, std::string& reason) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) {
        failedFile = from.string();
        reason = "dosya bulunamadı";
        return false;
    }
    if (fs::is_regular_file(to, ec) && fs::file_size(to, ec) == fs::file_size(from, ec) &&
        fs::last_write_time(to, ec) >= fs::last_write_time(from, ec))
        return true;
    StagedFile out(to.string());
    if (!out.Open(reason) || !out.CloseStream(reason)) {
        failedFile = to.string();
        return false;
    }
    fs::copy_file(from, out.TemporaryPath(), fs::copy_options::overwrite_existing, ec);
    if (ec) {
        failedFile = to.string();
        reason = ec.message();
        return false;  // the staged file removes its temporary copy
    }
    if (!out.Commit(reason)) {
        failedFile = to.string();
        return false;
    }
    return true;
}

// The installed Leaflet: our share folder's copy when one is installed beside us, else the Debian
// package's folder.
fs::path LeafletFolder() {
    const std::string ours = FindResourceFile("leaflet/leaflet.js");
    if (!ours.empty()) return fs::path(ours).parent_path();
    return fs::path("/usr/share/javascript/leaflet");
}

}  // namespace

std::string JsonEscape(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size() + 8);
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        switch (c) {
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        case '<': out += "\\u003c"; continue;
        case '>': out += "\\u003e"; continue;
        case '&': out += "\\u0026"; continue;
        default: break;
        }
        if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else if (c == 0xE2 && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(utf8[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(utf8[i + 2]) == 0xA9)) {
            out += static_cast<unsigned char>(utf8[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            i += 2;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

namespace {

// The features text, written to a file block by block when one is given.
struct FeatureWriter {
    std::string& out;
    ReplacingFile* file = nullptr;
    int jobs = 0;
    int count = 0;
    double latSum = 0, lonSum = 0;

    void Generate(const std::vector<const CJobHeader*>& jobList) {
        out += kHead;
        JobFeatureVisitor visit;
        visit.reference = [this](const CGPSBaseNokta& b) {
            Separate();
            AppendPoint(out, b, "(SABİT):" + b.m_strName, MAP_REFERENCE);
            Next();
        };
        visit.rover = [this](const CGPSNokta& r, const CGPSBaseNokta* b) {
            Separate();
            AppendPoint(out, r, r.m_strName, r.m_bMatched ? MAP_MATCHED_ROVER : MAP_ROVER);
            Next();
            if (!b) return;
            Separate();
            AppendLine(out, *b, r);
            Next();
        };
        for (const CJobHeader* job : jobList) {
            if (!job) continue;
            ++jobs;
            latSum += job->m_dMidLat;
            lonSum += job->m_dMidLon;
            VisitJobFeatures(*job, visit);
        }
        out += kTail;
    }
    // Each feature on a line of its own: a comma after the one before, then the string's continuation.
    void Separate() {
        if (count > 0) out += ',';
        out += "\\\r\n";
    }
    void Next() {
        ++count;
        if (file) file->FlushIfFull();
    }
    std::string Centre() const {
        const double lat = jobs ? latSum / jobs : 39.0;
        const double lon = jobs ? lonSum / jobs : 35.0;
        return "var enlem =" + FormatFixed(lat, 2) + kCrLf + "var boylam =" + FormatFixed(lon, 2);
    }
};

}  // namespace

MapDataText BuildMapData(const std::vector<const CJobHeader*>& jobs) {
    MapDataText data;
    FeatureWriter w{data.features};
    w.Generate(jobs);
    data.centre = w.Centre();
    data.jobs = w.jobs;
    data.featureCount = w.count;
    return data;
}

bool WriteMapDataFiles(const std::vector<const CJobHeader*>& jobs, const std::string& folder,
                       std::string& failedFile, std::string& reason, int* featureCount) {
    ReplacingFile features;
    const std::string featuresPath = folder + "vemirajsondata.js";
    const std::string centrePath = folder + "ortanokta.js";
    if (!features.Open(featuresPath, reason)) {
        failedFile = featuresPath;
        return false;
    }
    FeatureWriter w{features.Buffer(), &features};
    w.Generate(jobs);
    if (featureCount) *featureCount = w.count;
    if (!features.Commit(reason)) {
        failedFile = featuresPath;
        return false;
    }
    if (!WriteFileStaged(centrePath, w.Centre(), reason)) {
        failedFile = centrePath;
        return false;
    }
    return true;
}

bool InstallMapPage(const std::string& folder, std::string& failedFile, std::string& reason) {
    std::error_code ec;
    fs::create_directories(fs::path(folder) / "leaflet" / "images", ec);
    if (ec) {
        failedFile = folder;
        reason = ec.message();
        return false;
    }
    const std::string page = FindResourceFile("vemiramap.htm");
    if (page.empty()) {
        failedFile = "vemiramap.htm";
        reason = "harita sayfası bulunamadı";
        return false;
    }
    if (!CopyIfNewer(page, fs::path(folder) / "vemiramap.htm", failedFile, reason)) return false;
    const fs::path leaflet = LeafletFolder();
    for (const char* name : {"leaflet.js", "leaflet.css"})
        if (!CopyIfNewer(leaflet / name, fs::path(folder) / "leaflet" / name, failedFile, reason)) return false;
    for (const auto& entry : fs::directory_iterator(leaflet / "images", ec))
        if (entry.is_regular_file(ec) &&
            !CopyIfNewer(entry.path(), fs::path(folder) / "leaflet" / "images" / entry.path().filename(), failedFile,
                         reason))
            return false;
    return true;
}
