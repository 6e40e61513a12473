// An independent oracle for CProjXY: PROJ's `cct` (package proj-bin), run at test time as a subprocess.
//
// For every one of the 31 DatumZoneTable systems, points spread over the zone's full width (central
// meridian ± width/2, edges included) and over Turkey's latitudes (35.75 to 42.25 N) are converted by
// CProjXY and by cct with the matching
//   +proj=tmerc +lat_0=0 +lon_0=CM +k=K +x_0=500000 +y_0=0 +a=A +rf=RF +units=m
// (and +proj=cart +a=A +rf=RF for the earth-centred form); no EPSG codes, some of which carry datum shifts.
// PROJ's tmerc is the exact Poder/Engsager algorithm, nanometre-accurate this close to the meridian.
//
// Agreement we hold to: forward 0.1 mm, inverse 1 mm inside the zone, earth-centred 0.1 mm.
// The worst differences are printed per datum and zone width and recorded as test properties.
//
// The suite adopts the environment's locale (setlocale(LC_ALL, "")), as the application does, so the
// Turkish run of scripts/test checks that nothing here or in the core depends on the decimal separator.
#include "CommandOutput.h"
#include "AngleConstants.h"
#include "CProjXY.h"
#include "DatumZone.h"
#include "NumberText.h"
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kForwardTolerance = 0.0001;      // metres
constexpr double kInverseTolerance = 0.001;       // metres on the ground
constexpr double kEarthCentredTolerance = 0.0001; // metres

// Latitudes over Turkey (35.8 to 42.1 N) with a margin; longitudes across the whole zone.
constexpr double kLatFrom = 35.75, kLatTo = 42.25, kLatStep = 0.25;
constexpr int kAcrossSteps = 24; // zone width / 24: 0.125 degrees in 3-degree zones, 0.25 in 6-degree ones

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        const std::string candidate = dir + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

std::vector<std::string> SplitBlanks(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string token;
    while (in >> token) out.push_back(token);
    return out;
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A scratch file removed when the object goes away.
class TempFile {
public:
    TempFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vemira-oracle-XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        if (fd >= 0) {
            ::close(fd);
            path_ = pattern;
        }
    }
    ~TempFile() {
        if (!path_.empty()) std::filesystem::remove(path_);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Runs cct on the given rows (three numbers each); returns the first `columns` numbers of every output row.
// Any failure (missing program, exit status, unreadable output, wrong row count) is reported in `error`.
std::vector<std::vector<double>> RunCct(const std::string& cct, const std::string& args,
                                        const std::vector<std::array<double, 3>>& rows, size_t columns,
                                        std::string& error) {
    std::vector<std::vector<double>> result;
    TempFile input, errors;
    if (input.Path().empty() || errors.Path().empty()) {
        error = "cannot create a temporary file";
        return result;
    }
    {
        std::ofstream out(input.Path(), std::ios::binary);
        for (const auto& r : rows) out << FormatC("%.17g %.17g %.17g\n", r[0], r[1], r[2]);
        if (!out) {
            error = "cannot write " + input.Path();
            return result;
        }
    }
    // cct reads and writes numbers with a full stop whatever the locale; LC_ALL=C makes sure of it.
    const std::string command =
        "LC_ALL=C '" + cct + "' -d 12 " + args + " < '" + input.Path() + "' 2> '" + errors.Path() + "'";
    std::string text;
    if (testsupport::RunCommand(command, text) != 0) {
        error = "cct failed (" + command + "): " + ReadFile(errors.Path());
        return result;
    }
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        const std::vector<std::string> tokens = SplitBlanks(line);
        std::vector<double> values(columns);
        if (tokens.size() < columns) {
            error = "unreadable cct output line: " + line;
            return {};
        }
        for (size_t i = 0; i < columns; ++i) {
            if (!ParseDouble(tokens[i], values[i])) {
                error = "unreadable cct output line: " + line;
                return {};
            }
        }
        result.push_back(std::move(values));
    }
    if (result.size() != rows.size()) {
        error = "cct returned " + std::to_string(result.size()) + " rows for " + std::to_string(rows.size()) +
                " (" + command + "): " + ReadFile(errors.Path());
        return {};
    }
    return result;
}

std::string TmercArgs(const DatumZone& z) {
    const double k0 = z.m_nZoneWidth == 3 ? 1.0 : 0.9996;
    return FormatC("+proj=tmerc +lat_0=0 +lon_0=%.17g +k=%.17g +x_0=500000 +y_0=0 +a=%.17g +rf=%.17g +units=m",
                   static_cast<double>(z.m_fCentralMeridian), k0, z.m_dA, z.m_dInvF);
}

std::string CartArgs(const DatumZone& z) { return FormatC("+proj=cart +a=%.17g +rf=%.17g", z.m_dA, z.m_dInvF); }

// Metres on the ground per radian of latitude (meridian radius) and of longitude (parallel radius), at height h.
double MeridianRadius(const DatumZone& z, double latDeg, double h) {
    const double f = 1.0 / z.m_dInvF, e2 = 2 * f - f * f, s = std::sin(latDeg / RO);
    return z.m_dA * (1 - e2) / std::pow(1 - e2 * s * s, 1.5) + h;
}
double ParallelRadius(const DatumZone& z, double latDeg, double h) {
    const double f = 1.0 / z.m_dInvF, e2 = 2 * f - f * f, s = std::sin(latDeg / RO);
    return (z.m_dA / std::sqrt(1 - e2 * s * s) + h) * std::cos(latDeg / RO);
}

struct Sample {
    double lat, lon, h;
};

std::vector<Sample> ZoneSamples(const DatumZone& z) {
    static const double heights[] = {-50.0, 0.0, 850.0, 2500.0, 5200.0};
    std::vector<Sample> out;
    const double half = z.m_nZoneWidth / 2.0;
    int k = 0;
    for (double lat = kLatFrom; lat <= kLatTo + 1e-9; lat += kLatStep)
        for (int j = 0; j <= kAcrossSteps; ++j)
            out.push_back({lat, z.m_fCentralMeridian - half + z.m_nZoneWidth * j / double(kAcrossSteps),
                           heights[k++ % 5]});
    return out;
}

// Worst difference of one kind, kept per group of zones and overall.
struct Worst {
    double value = -1;
    int zone = 0;
    double lat = 0, lon = 0;
    long count = 0;
    void Add(double v, int zoneId, double latDeg, double lonDeg) {
        ++count;
        if (v > value) value = v, zone = zoneId, lat = latDeg, lon = lonDeg;
    }
};

std::string GroupOf(const DatumZone& z) {
    return z.m_strDatumName + " " + std::to_string(z.m_nZoneWidth) + "-degree";
}

class Report {
public:
    explicit Report(std::string kind) : kind_(std::move(kind)) {}
    void Add(const DatumZone& z, double v, double lat, double lon) {
        groups_[GroupOf(z)].Add(v, z.m_nID, lat, lon);
        widths_[z.m_nZoneWidth].Add(v, z.m_nID, lat, lon);
    }
    // Prints the table and records one property per zone width (value in millimetres).
    void Print(double tolerance) const {
        std::string out = "[oracle] " + kind_ + " (tolerance " + FormatC("%.3f", tolerance * 1000) +
                          " mm; locale " + std::setlocale(LC_NUMERIC, nullptr) + ")\n";
        auto line = [&](const std::string& name, const Worst& w) {
            out += FormatC("[oracle]   %-18s worst %.6f mm  (zone %d, lat %.4f, lon %.4f, %+.4f deg from CM; %ld points)\n",
                           name.c_str(), w.value * 1000, w.zone, w.lat, w.lon,
                           w.lon - FindDatumZoneById(w.zone)->m_fCentralMeridian, w.count);
        };
        for (const auto& [name, w] : groups_) line(name, w);
        for (const auto& [width, w] : widths_) {
            line("all " + std::to_string(width) + "-degree", w);
            ::testing::Test::RecordProperty(kind_ + "_worst_mm_w" + std::to_string(width), FormatC("%.6f", w.value * 1000));
        }
        std::cout << out << std::flush;
    }

private:
    std::string kind_;
    std::map<std::string, Worst> groups_;
    std::map<int, Worst> widths_;
};

class ProjOracle : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::setlocale(LC_ALL, ""); // the environment's locale, as in the application
        cct_ = FindOnPath("cct");
    }
    static void TearDownTestSuite() { std::setlocale(LC_ALL, "C"); }
    void SetUp() override {
        ASSERT_FALSE(cct_.empty()) << "PROJ's cct was not found on PATH: the oracle cannot run. "
                                      "Install the Debian package proj-bin (scripts/setup does).";
    }
    static std::string cct_;
};
std::string ProjOracle::cct_;

} // namespace

// Geographic to grid: CProjXY::FromGeodetic against cct's tmerc.
TEST_F(ProjOracle, ForwardAllZones) {
    Report report("forward");
    for (const DatumZone& z : DatumZoneTable()) {
        const std::vector<Sample> samples = ZoneSamples(z);
        std::vector<std::array<double, 3>> rows;
        for (const Sample& s : samples) rows.push_back({s.lon, s.lat, 0.0});
        std::string error;
        const auto ref = RunCct(cct_, TmercArgs(z), rows, 2, error);
        ASSERT_TRUE(error.empty()) << error;
        for (size_t i = 0; i < samples.size(); ++i) {
            const Sample& s = samples[i];
            const CProjXY p = CProjXY::FromGeodetic(s.lat, s.lon, s.h, z);
            ASSERT_TRUE(p.IsValid());
            const double d = std::hypot(p.m_dEasting - ref[i][0], p.m_dNorthing - ref[i][1]);
            report.Add(z, d, s.lat, s.lon);
            EXPECT_LE(d, kForwardTolerance) << "zone " << z.m_nID << " lat " << s.lat << " lon " << s.lon;
        }
    }
    report.Print(kForwardTolerance);
}

// Grid to geographic: the grid points are cct's projections of the samples; CProjXY::FromGrid and
// `cct -I` both invert them, and the difference is measured on the ground (metres north and east).
TEST_F(ProjOracle, InverseAllZones) {
    Report report("inverse");
    for (const DatumZone& z : DatumZoneTable()) {
        const std::vector<Sample> samples = ZoneSamples(z);
        std::vector<std::array<double, 3>> geo;
        for (const Sample& s : samples) geo.push_back({s.lon, s.lat, 0.0});
        std::string error;
        const auto grid = RunCct(cct_, TmercArgs(z), geo, 2, error);
        ASSERT_TRUE(error.empty()) << error;
        std::vector<std::array<double, 3>> rows;
        for (const auto& g : grid) rows.push_back({g[0], g[1], 0.0});
        const auto ref = RunCct(cct_, "-I " + TmercArgs(z), rows, 2, error);
        ASSERT_TRUE(error.empty()) << error;
        for (size_t i = 0; i < samples.size(); ++i) {
            const double refLon = ref[i][0], refLat = ref[i][1];
            const CProjXY p = CProjXY::FromGrid(rows[i][0], rows[i][1], z);
            ASSERT_TRUE(p.IsValid());
            const double north = (p.LatDeg() - refLat) / RO * MeridianRadius(z, refLat, 0);
            const double east = (p.LonDeg() - refLon) / RO * ParallelRadius(z, refLat, 0);
            const double d = std::hypot(north, east);
            report.Add(z, d, refLat, refLon);
            EXPECT_LE(d, kInverseTolerance) << "zone " << z.m_nID << " E " << rows[i][0] << " N " << rows[i][1];
            // The grid-and-height constructor gives the same latitude and longitude.
            const CProjXY q = CProjXY::FromGridHeight(rows[i][0], rows[i][1], samples[i].h, z);
            EXPECT_EQ(q.m_dLat, p.m_dLat);
            EXPECT_EQ(q.m_dLon, p.m_dLon);
        }
    }
    report.Print(kInverseTolerance);
}

// Earth-centred: geographic to X, Y, Z (FromGeodetic) against cct's cart; X, Y, Z to geographic
// (FromCartesian) against `cct -I`, measured on the ground and in height; and the grid coordinates
// FromCartesian ends with, against cct's tmerc of the same point.
TEST_F(ProjOracle, EarthCentredAllZones) {
    Report toXyz("earth-centred forward");
    Report fromXyz("earth-centred inverse");
    Report fromXyzGrid("earth-centred to grid");
    for (const DatumZone& z : DatumZoneTable()) {
        const std::vector<Sample> samples = ZoneSamples(z);
        std::vector<std::array<double, 3>> geo;
        for (const Sample& s : samples) geo.push_back({s.lon, s.lat, s.h});
        std::string error;
        const auto xyz = RunCct(cct_, CartArgs(z), geo, 3, error);
        ASSERT_TRUE(error.empty()) << error;
        std::vector<std::array<double, 3>> rows;
        for (const auto& c : xyz) rows.push_back({c[0], c[1], c[2]});
        const auto back = RunCct(cct_, "-I " + CartArgs(z), rows, 3, error);
        ASSERT_TRUE(error.empty()) << error;
        const auto grid = RunCct(cct_, TmercArgs(z), geo, 2, error);
        ASSERT_TRUE(error.empty()) << error;
        for (size_t i = 0; i < samples.size(); ++i) {
            const Sample& s = samples[i];
            const CProjXY f = CProjXY::FromGeodetic(s.lat, s.lon, s.h, z);
            ASSERT_TRUE(f.IsValid());
            const double d1 = std::sqrt(std::pow(f.m_dX - xyz[i][0], 2) + std::pow(f.m_dY - xyz[i][1], 2) +
                                        std::pow(f.m_dZ - xyz[i][2], 2));
            toXyz.Add(z, d1, s.lat, s.lon);
            EXPECT_LE(d1, kEarthCentredTolerance) << "zone " << z.m_nID << " lat " << s.lat << " lon " << s.lon;

            const double refLon = back[i][0], refLat = back[i][1], refH = back[i][2];
            const CProjXY c = CProjXY::FromCartesian(rows[i][0], rows[i][1], rows[i][2], z);
            ASSERT_TRUE(c.IsValid()) << "zone " << z.m_nID << " lat " << s.lat << " lon " << s.lon;
            const double north = (c.LatDeg() - refLat) / RO * MeridianRadius(z, refLat, refH);
            const double east = (c.LonDeg() - refLon) / RO * ParallelRadius(z, refLat, refH);
            const double d2 = std::sqrt(north * north + east * east + std::pow(c.m_dH - refH, 2));
            fromXyz.Add(z, d2, s.lat, s.lon);
            EXPECT_LE(d2, kEarthCentredTolerance) << "zone " << z.m_nID << " lat " << s.lat << " lon " << s.lon;

            const double d3 = std::hypot(c.m_dEasting - grid[i][0], c.m_dNorthing - grid[i][1]);
            fromXyzGrid.Add(z, d3, s.lat, s.lon);
            EXPECT_LE(d3, kForwardTolerance) << "zone " << z.m_nID << " lat " << s.lat << " lon " << s.lon;
        }
    }
    toXyz.Print(kEarthCentredTolerance);
    fromXyz.Print(kEarthCentredTolerance);
    fromXyzGrid.Print(kForwardTolerance);
}
