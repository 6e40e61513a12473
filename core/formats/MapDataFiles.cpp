// Writing of the web map's data files and installation of its page.
#include "MapDataFiles.h"
#include "CGPSBaseNokta.h"
#include "CGPSNokta.h"
#include "CJobHeader.h"
#include "FileIo.h"
#include "StagedFile.h"
#include "ReplacingFile.h"
#include "JobFeatures.h"
#include "MapDataRows.h"
#include "NumberText.h"
#include "ResourcePaths.h"
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const char* const kCrLf = "\r\n";

// Copies from onto to unless to is already a regular file of the same size that is no older. The
// bytes go into the staged file's temporary path, which is then committed over to. On failure,
// failedFile names the file concerned and reason says why.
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
    // Opened only to create the temporary file, then closed so that CopyFileContents can fill it
    // by path.
    if (!out.Open(reason) || !out.CloseStream(reason)) {
        failedFile = to.string();
        return false;
    }
    if (!CopyFileContents(from.string(), out.TemporaryPath(), reason)) {
        failedFile = to.string();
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
    // The share copy is found through leaflet.js, and its parent folder also gives leaflet.css and
    // the images.
    const std::string ours = FindResourceFile("leaflet/leaflet.js");
    if (!ours.empty()) return fs::path(ours).parent_path();
    return fs::path("/usr/share/javascript/leaflet");
}

}  // namespace

namespace {

// The features text, written to a file block by block when one is given.
struct FeatureWriter {
    // Destination text: the whole result for BuildMapData, or the file's buffer, which FlushIfFull
    // drains in blocks.
    std::string& out;
    ReplacingFile* file = nullptr;
    int jobs = 0;
    int count = 0;
    double latSum = 0, lonSum = 0;

    // Sends each non-null job's features through VisitJobFeatures into the rows. A line follows
    // its rover, once both ends have rows, as AddLine needs.
    void Generate(const std::vector<const CJobHeader*>& jobList) {
        MapDataRows rows(out);
        rows.Begin();
        JobFeatureVisitor visit;
        visit.reference = [&](const CGPSBaseNokta& b) {
            rows.AddReference(b);
            // Flushing after every row lets the file take full blocks as they form, instead of all
            // at the end.
            Flush();
        };
        visit.rover = [&](const CGPSNokta& r, const CGPSBaseNokta* b) {
            rows.AddRover(r, r.m_bMatched);
            if (b) rows.AddLine(*b, r);
            Flush();
        };
        for (const CJobHeader* job : jobList) {
            if (!job) continue;
            // Only non-null jobs are counted and summed for Centre.
            ++jobs;
            latSum += job->m_dMidLat;
            lonSum += job->m_dMidLon;
            VisitJobFeatures(*job, visit);
        }
        rows.End();
        count = rows.Count();
    }
    void Flush() {
        if (file) file->FlushIfFull();
    }
    std::string Centre() const {
        // With no jobs the fixed values are used, with no division by zero. For example, mid
        // latitudes 40.10 and 38.30 give 39.20.
        const double lat = jobs ? latSum / jobs : 39.0;
        const double lon = jobs ? lonSum / jobs : 35.0;
        // CR LF separates the two assignments, and the last one has no line end.
        return "var enlem =" + FormatFixed(lat, 2) + kCrLf + "var boylam =" + FormatFixed(lon, 2);
    }
};

}  // namespace

// Uses the same FeatureWriter as WriteMapDataFiles, so the in-memory texts come out as the files
// would be written.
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
    // Set as soon as generation ends, even when the commit below then fails.
    if (featureCount) *featureCount = w.count;
    if (!features.Commit(reason)) {
        failedFile = featuresPath;
        return false;
    }
    // Written only after the features file is committed, so a failure here leaves a new features
    // file beside the old centre file.
    if (!WriteFileStaged(centrePath, w.Centre(), reason)) {
        failedFile = centrePath;
        return false;
    }
    return true;
}

bool InstallMapPage(const std::string& folder, std::string& failedFile, std::string& reason) {
    std::error_code ec;
    // Creating leaflet/images also creates folder and leaflet on the way.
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
    // When the images folder cannot be listed, ec is set and the loop runs zero times, so no image
    // is copied.
    for (const auto& entry : fs::directory_iterator(leaflet / "images", ec))
        if (entry.is_regular_file(ec) &&
            !CopyIfNewer(entry.path(), fs::path(folder) / "leaflet" / "images" / entry.path().filename(), failedFile,
                         reason))
            return false;
    return true;
}
