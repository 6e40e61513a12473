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

void AppendQuoted(std::string& out, const char* key, const std::string& value) {
    out += '"';
    out += key;
    out += "\": \"";
    out += value;
    out += '"';
}

void AppendPoint(std::string& out, const CGPSNokta& p, const std::string& name, int kind) {
    out += "{ \"type\": \"Feature\",\r\n\"geometry\":\r\n{ \"type\": \"Point\",\"coordinates\": [";
    out += FormatFixed(p.m_dLon, 8);
    out += ',';
    out += FormatFixed(p.m_dLat, 8);
    out += "]},\"properties\": {";
    AppendQuoted(out, "name", JsonEscape(name));
    out += ',';
    AppendQuoted(out, "saga", FormatFixed(p.m_dEasting, 3));
    out += ',';
    AppendQuoted(out, "yukari", FormatFixed(p.m_dNorthing, 3));
    out += ',';
    AppendQuoted(out, "noktaTip", std::to_string(kind));
    out += "}\r\n},\r\n";
}

void AppendLine(std::string& out, const CGPSNokta& from, const CGPSNokta& to) {
    out += "{ \"type\": \"Feature\",\r\n\"geometry\":\r\n{ \"type\": \"LineString\",\"coordinates\":[ [";
    out += FormatFixed(from.m_dLon, 8);
    out += ',';
    out += FormatFixed(from.m_dLat, 8);
    out += "], [";
    out += FormatFixed(to.m_dLon, 8);
    out += ',';
    out += FormatFixed(to.m_dLat, 8);
    out += "] ]},\"properties\": {";
    AppendQuoted(out, "basename", JsonEscape(from.m_strName));
    out += ',';
    AppendQuoted(out, "rovername", JsonEscape(to.m_strName));
    out += ',';
    AppendQuoted(out, "mesafe", FormatFixed(std::hypot(to.m_dEasting - from.m_dEasting,
                                                       to.m_dNorthing - from.m_dNorthing), 3));
    out += ',';
    AppendQuoted(out, "noktaTip", std::to_string(MAP_LINE));
    out += "}\r\n},\r\n";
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
        out += "var data = { \"type\": \"FeatureCollection\",\"features\": [\r\n";
        JobFeatureVisitor visit;
        visit.reference = [this](const CGPSBaseNokta& b) {
            AppendPoint(out, b, "(SABİT):" + b.m_strName, MAP_REFERENCE);
            Next(1);
        };
        visit.rover = [this](const CGPSNokta& r, const CGPSBaseNokta* b) {
            AppendPoint(out, r, r.m_strName, r.m_bMatched ? MAP_MATCHED_ROVER : MAP_ROVER);
            if (b) AppendLine(out, *b, r);
            Next(b ? 2 : 1);
        };
        for (const CJobHeader* job : jobList) {
            if (!job) continue;
            ++jobs;
            latSum += job->m_dMidLat;
            lonSum += job->m_dMidLon;
            VisitJobFeatures(*job, visit);
        }
        out += "]};";
        out += kCrLf;
    }
    void Next(int features) {
        count += features;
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
