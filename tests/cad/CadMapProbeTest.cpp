// The document probe's --dxf and --map-data options on the shared sample jobs: the DXF read back by ezdxf
// with one POINT and one TEXT per point shown, the map data evaluated by node with the same points. Its
// --map-page option on jobs written for the purpose: the page, loaded in Qt WebEngine, holds and draws
// every line of a job of more than 5,000 lines, and takes every feature of a compact job into its view,
// also from a folder given relative to the working folder; a page that does not draw ends the probe at once
// and cleanly (--map-show).
#include "CommandOutput.h"
#include "TempFolder.h"
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

size_t CountLines(const std::string& text, const std::string& prefix) {
    std::istringstream in(text);
    std::string line;
    size_t n = 0;
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0) ++n;
    return n;
}

TEST(CadMapProbe, SampleJobsGoToDxfAndMapDataAlike) {
    const fs::path folder = fs::temp_directory_path() / ("cadmapprobe_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string fixtures = VEMIRA_TEST_FIXTURES;
    const std::string command = std::string("'") + VEMIRA_TOOLS_BIN + "/docprobe' --antennas '" + VEMIRA_SOURCE_RES +
                                "/AntenTip.txt' --dxf '" + (folder / "isler.dxf").string() + "' 1,2 --map-data '" +
                                (folder / "harita").string() + "' 2,1 '" + fixtures + "/shared/sample-radio.rw5' '" +
                                fixtures + "/shared/sample-network.rw5' 2>&1";
    std::string out;
    ASSERT_EQ(testsupport::RunCommand(command, out), 0) << out;
    ASSERT_NE(out.find("DXF ok"), std::string::npos) << out;
    ASSERT_NE(out.find("MAP-DATA ok"), std::string::npos) << out;

    std::string dxf, map;
    ASSERT_EQ(testsupport::RunCommand("/usr/bin/python3 '" + fixtures + "/cad/read_dxf.py' '" +
                                          (folder / "isler.dxf").string() + "' 2>&1", dxf), 0) << dxf;
    ASSERT_EQ(testsupport::RunCommand("node '" + fixtures + "/map/read_map_data.js' '" +
                                          (folder / "harita").string() + "' 2>&1", map), 0) << map;
    EXPECT_NE(dxf.find("AUDIT-ERRORS 0\n"), std::string::npos) << dxf;
    // Every point shown is one POINT and one TEXT in the DXF and one point feature on the map; every
    // reference-to-rover line is one LINE and one line feature.
    const size_t points = CountLines(dxf, "POINT "), lines = CountLines(dxf, "LINE ");
    EXPECT_GT(points, 0u);
    EXPECT_EQ(CountLines(dxf, "TEXT "), points);
    EXPECT_EQ(CountLines(map, "POINT|"), points) << map;
    EXPECT_EQ(CountLines(map, "LINE|"), lines) << map;
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// A radio job file of one reference point and rows x columns rovers on a grid of `step` arc seconds, the
// reference point at the grid's south-west corner; positions as the field software writes them
// (degrees.minutes seconds).
std::string GridJob(int rows, int columns, double step, int latDeg, int latMin, double latSec, int lonDeg, int lonMin,
                    double lonSec) {
    auto dms = [](int d, int m, double s) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%d.%02d%08.0f", d, m, s * 1e6);
        return std::string(buf);
    };
    std::string text =
        "JB,NMIZGARA,DT03-10-2022,TM12:00:00\n"
        "--Vemira Field Software, Receiver: ZR200\n"
        "--Antenna Type: [ZRA-200],RA=0.0935m,SHMP=0.0000m,L1=0.0605m,L2=0.0605m\n"
        "--User Defined: Turkiye/ITRF/3 Derece-Dilim 33\n"
        "--RTK Method: CMR+, UHF\n"
        "BP,PNSABIT,LA" + dms(latDeg, latMin, latSec) + ",LN" + dms(lonDeg, lonMin, lonSec) +
        ",EL950.0000,AG1.500,PA0.000,--SABIT\n"
        "--Entered Rover HR: 2.0000 m, Vertical\n";
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            text += "GPS,PNP" + std::to_string(r * columns + c + 1) + ",LA" + dms(latDeg, latMin, latSec + (r + 1) * step) +
                    ",LN" + dms(lonDeg, lonMin, lonSec + (c + 1) * step) + ",EL951.0000,--KOD\n";
    return text;
}

struct MapRun {
    int status = -1;
    std::string out;  // the MAP and VIEW lines
};

// The probe run with the options from the working folder given.
MapRun RunMapProbe(const std::string& workingFolder, const std::string& options) {
    const std::string command = "cd '" + workingFolder + "' && '" + VEMIRA_TOOLS_BIN + "/docprobe' --antennas '" +
                                VEMIRA_SOURCE_RES + "/AntenTip.txt' " + options + " 2>/dev/null";
    const testsupport::ProbeLines run = testsupport::RunProbeLines(command);
    MapRun map{run.status, {}};
    for (const std::string& l : run.lines)
        if (l.rfind("MAP", 0) == 0 || l.rfind("VIEW", 0) == 0) map.out += l + "\n";
    return map;
}

// The map of the job's first job written into mapFolder (absolute, or relative to the test's folder).
std::string MapPage(const testsupport::TempFolder& folder, const std::string& job, std::string mapFolder = {}) {
    if (mapFolder.empty()) mapFolder = folder.Path("harita");
    const MapRun run = RunMapProbe(folder.path.string(), "--map-page '" + mapFolder + "' 1 '" + job + "'");
    EXPECT_EQ(run.status, 0) << run.out;
    return run.out;
}

// Replaces the time of the MAP line, which changes from run to run.
std::string WithoutTime(const std::string& out) {
    const size_t ms = out.find(" ms ");
    if (ms == std::string::npos) return out;
    return out.substr(0, ms) + " ms T" + out.substr(out.find('\n', ms));
}

}  // namespace

TEST(CadMapProbe, MapPageDrawsEveryLineOfAJobOfMoreThanFiveThousand) {
    testsupport::TempFolder folder("mappage");
    // 5,112 rovers 0.5" apart (about 15 m): as many lines, one from the reference point to each.
    const std::string job = folder.File("buyuk.rw5", GridJob(71, 72, 0.5, 39, 40, 1.0, 32, 50, 1.0));
    const std::string out = MapPage(folder, job);
    if (out == "MAP unavailable\n") GTEST_SKIP() << "built without Qt WebEngine";
    EXPECT_EQ(WithoutTime(out),
              "MAP features 10225 points 5112 references 1 lines 5112 drawn-lines 5112 ms T\n"
              "VIEW all-inside yes\n") << out;
}

TEST(CadMapProbe, MapPageCentresACompactJobOnItsOwnPoints) {
    testsupport::TempFolder folder("mappage");
    // Twelve rovers within about 20 m, some 520 m north and 400 m east of the two-decimal centre the
    // centre file gives (39.53, 32.42).
    const std::string job = folder.File("kucuk.rw5", GridJob(3, 4, 0.2, 39, 32, 4.9, 32, 25, 28.9));
    const std::string out = MapPage(folder, job);
    if (out == "MAP unavailable\n") GTEST_SKIP() << "built without Qt WebEngine";
    EXPECT_EQ(WithoutTime(out),
              "MAP features 25 points 12 references 1 lines 12 drawn-lines 12 ms T\n"
              "VIEW all-inside yes\n") << out;
}

TEST(CadMapProbe, MapPageTakesAFolderRelativeToTheWorkingFolder) {
    testsupport::TempFolder folder("mappage");
    const std::string job = folder.File("kucuk.rw5", GridJob(3, 4, 0.2, 39, 32, 4.9, 32, 25, 28.9));
    const auto start = std::chrono::steady_clock::now();
    const std::string out = MapPage(folder, job, "harita");
    if (out == "MAP unavailable\n") GTEST_SKIP() << "built without Qt WebEngine";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    EXPECT_EQ(WithoutTime(out),
              "MAP features 25 points 12 references 1 lines 12 drawn-lines 12 ms T\n"
              "VIEW all-inside yes\n") << out;
    EXPECT_TRUE(fs::exists(folder.path / "harita" / "vemirajsondata.js"));
}

// A page that does not draw ends the probe at once with MAP failed, and the probe then exits normally: the
// map page alone, without the map library and the data files beside it (its script stops at the library's
// first use), and a page file that is not there.
TEST(CadMapProbe, APageThatDoesNotDrawEndsAtOnceAndCleanly) {
    testsupport::TempFolder folder("mappage");
    fs::copy_file(fs::path(VEMIRA_SOURCE_RES) / "vemiramap.htm", folder.path / "vemiramap.htm");
    const struct {
        const char* page;
        const char* error;  // what the MAP-ERROR line says, none when empty
    } cases[] = {{"vemiramap.htm", "Uncaught ReferenceError: L is not defined"}, {"yok.htm", ""}};
    for (const auto& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        const MapRun run = RunMapProbe(folder.path.string(), std::string("--map-show ") + c.page);
        const auto took = std::chrono::steady_clock::now() - start;
        if (run.out == "MAP unavailable\n") GTEST_SKIP() << "built without Qt WebEngine";
        EXPECT_EQ(run.status, 0) << c.page;
        EXPECT_LT(took, std::chrono::seconds(60)) << c.page;
        const size_t failed = run.out.find("MAP failed \"the page did not draw\"\n");
        ASSERT_NE(failed, std::string::npos) << run.out;
        EXPECT_EQ(failed + std::strlen("MAP failed \"the page did not draw\"\n"), run.out.size()) << run.out;
        if (*c.error) {
            EXPECT_EQ(run.out.rfind("MAP-ERROR \"", 0), 0u) << run.out;
            EXPECT_NE(run.out.find(c.error), std::string::npos) << run.out;
        } else {
            EXPECT_EQ(failed, 0u) << run.out;
        }
    }
}
