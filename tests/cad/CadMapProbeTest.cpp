// The document probe's --dxf and --map-data options on the shared sample jobs: the DXF read back by ezdxf
// with one POINT and one TEXT per point shown, the map data evaluated by node with the same points.
#include "CommandOutput.h"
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

}  // namespace
