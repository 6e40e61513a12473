// Runs tests/tools/geodesy_probe as a subprocess: one answer line per input line, numbers in the C locale,
// errors reported per line without stopping, and the same bytes under the C and the Turkish locale.
#include "CommandOutput.h"
#include "CProjXY.h"
#include "DatumZone.h"
#include "NumberText.h"
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string kProbe = VEMIRA_TOOLS_BIN "/geodesy_probe";

// Feeds `input` to the probe through a temporary file, with the given LC_ALL, and returns its output lines.
std::vector<std::string> RunProbe(const std::string& input, const std::string& lcAll = "C",
                                  int* exitStatus = nullptr) {
    std::string path = (std::filesystem::temp_directory_path() / "vemira-probe-XXXXXX").string();
    const int fd = ::mkstemp(path.data());
    if (fd < 0) return {"<cannot create a temporary file>"};
    ::close(fd);
    {
        std::ofstream out(path, std::ios::binary);
        out << input;
    }
    const std::string command = "LC_ALL=" + lcAll + " '" + kProbe + "' < '" + path + "'";
    std::vector<std::string> lines;
    std::string text;
    const int status = testsupport::RunCommand(command, text);
    if (exitStatus) *exitStatus = status;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    std::filesystem::remove(path);
    return lines;
}

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string t;
    while (in >> t) out.push_back(t);
    return out;
}

class GeodesyProbe : public ::testing::Test {
protected:
    static void SetUpTestSuite() { std::setlocale(LC_ALL, ""); } // the environment's locale, as the application
    static void TearDownTestSuite() { std::setlocale(LC_ALL, "C"); }
    void SetUp() override {
        ASSERT_EQ(::access(kProbe.c_str(), X_OK), 0) << kProbe << " is missing: build the target geodesy_probe";
    }
};

} // namespace

TEST_F(GeodesyProbe, AnswersEveryLine) {
    const std::string input =
        "fwd 3 39.5 34.5 1000\n"
        "fwd 14 39.5 34.5 0\n"
        "inv 3 629022.975 4375088.526 1000\n"
        "geoc 3 4062099.455 2791803.608 4035939.598\n"
        "fwd 0 39.5 34.5 0\n"
        "fwd 32 39.5 34.5 0\n"
        "inv 0 500000 4000000 0\n"
        "geoc 32 4062099.455 2791803.608 4035939.598\n"
        "\n"
        "hello 3 1 2 3\n"
        "fwd 3 39,5 34.5 0\n"
        "fwd 3 39.5 34.5\n"
        "fwd 3 39.5 34.5 0 7\n"
        "fwd x 39.5 34.5 0\n"
        "fwd 3 nan 34.5 0\n"
        "fwd 3 95 34.5 0\n"
        "geoc 3 1e300 1e300 1e300\n"
        "  fwd\t17  39.5 34.5 0  \r\n"
        "fwd 3 39.5 33 0"; // the last line has no line end
    int status = -1;
    const std::vector<std::string> out = RunProbe(input, "C", &status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(out.size(), 19u);

    EXPECT_EQ(out[0], "629022.974733 4375088.525764 4062099.455470 2791803.607690 4035939.597663");
    EXPECT_EQ(out[1].substr(0, 30), "628971.365543 4373338.490354 4");
    // The worked numbers of the projection, to the millimetre.
    const std::vector<std::string> f3 = Split(out[0]), f14 = Split(out[1]);
    ASSERT_EQ(f3.size(), 5u);
    ASSERT_EQ(f14.size(), 5u);
    double v = 0;
    ASSERT_TRUE(ParseDouble(f3[0], v));
    EXPECT_NEAR(v, 629022.975, 0.0005);
    ASSERT_TRUE(ParseDouble(f3[1], v));
    EXPECT_NEAR(v, 4375088.526, 0.0005);
    ASSERT_TRUE(ParseDouble(f14[0], v));
    EXPECT_NEAR(v, 628971.366, 0.0005);
    ASSERT_TRUE(ParseDouble(f14[1], v));
    EXPECT_NEAR(v, 4373338.490, 0.0005);
    ASSERT_TRUE(ParseDouble(f3[2], v));
    EXPECT_NEAR(v, 4062099.455, 0.0005);
    ASSERT_TRUE(ParseDouble(f3[3], v));
    EXPECT_NEAR(v, 2791803.608, 0.0005);
    ASSERT_TRUE(ParseDouble(f3[4], v));
    EXPECT_NEAR(v, 4035939.598, 0.0005);

    // inv: LAT LON X Y Z, degrees with 10 decimals, exactly what CProjXY gives.
    const CProjXY inv = CProjXY::FromGridHeight(629022.975, 4375088.526, 1000, *FindDatumZoneById(3));
    EXPECT_EQ(out[2], FormatFixed(inv.LatDeg(), 10) + " " + FormatFixed(inv.LonDeg(), 10) + " " +
                          FormatFixed(inv.m_dX, 6) + " " + FormatFixed(inv.m_dY, 6) + " " + FormatFixed(inv.m_dZ, 6));
    const std::vector<std::string> i3 = Split(out[2]);
    ASSERT_EQ(i3.size(), 5u);
    EXPECT_EQ(i3[0].substr(i3[0].find('.') + 1).size(), 10u);
    EXPECT_EQ(i3[2].substr(i3[2].find('.') + 1).size(), 6u);
    ASSERT_TRUE(ParseDouble(i3[0], v));
    EXPECT_NEAR(v, 39.5, 1e-8);
    ASSERT_TRUE(ParseDouble(i3[1], v));
    EXPECT_NEAR(v, 34.5, 1e-8);

    // geoc: LAT LON H E N.
    const std::vector<std::string> g3 = Split(out[3]);
    ASSERT_EQ(g3.size(), 5u);
    ASSERT_TRUE(ParseDouble(g3[0], v));
    EXPECT_NEAR(v, 39.5, 1e-8);
    ASSERT_TRUE(ParseDouble(g3[1], v));
    EXPECT_NEAR(v, 34.5, 1e-8);
    ASSERT_TRUE(ParseDouble(g3[2], v));
    EXPECT_NEAR(v, 1000.0, 0.001);
    ASSERT_TRUE(ParseDouble(g3[3], v));
    EXPECT_NEAR(v, 629022.975, 0.001);
    ASSERT_TRUE(ParseDouble(g3[4], v));
    EXPECT_NEAR(v, 4375088.526, 0.001);

    // Zone ids 0 and 32 and every malformed line: "error" and a reason, and the probe goes on.
    for (size_t i = 4; i <= 16; ++i) {
        EXPECT_EQ(out[i].rfind("error ", 0), 0u) << "line " << i + 1 << ": " << out[i];
        EXPECT_GT(out[i].size(), 6u) << "line " << i + 1 << " gives no reason";
    }
    EXPECT_NE(out[4].find("zone 0"), std::string::npos) << out[4];
    EXPECT_NE(out[5].find("zone 32"), std::string::npos) << out[5];

    // Blanks, tabs and a carriage return around the values are accepted (ED-50 3-degree zone 27).
    const CProjXY ed = CProjXY::FromGeodetic(39.5, 34.5, 0, *FindDatumZoneById(17));
    EXPECT_EQ(Split(out[17]).at(0), FormatFixed(ed.m_dEasting, 6));
    // On the central meridian the easting is exactly 500000.
    EXPECT_EQ(Split(out[18]).at(0), "500000.000000");
}

// The probe never depends on the process locale: the Turkish locale (decimal comma) gives the same bytes.
TEST_F(GeodesyProbe, SameBytesUnderTurkishLocale) {
    std::string input;
    for (const DatumZone& z : DatumZoneTable()) {
        const std::string id = std::to_string(z.m_nID);
        const std::string cm = FormatC("%.3f", z.m_fCentralMeridian + 0.987654321);
        input += "fwd " + id + " 40.123456789 " + cm + " 1234.5678\n";
        input += "inv " + id + " 412345.678901 4456789.012345 -12.25\n";
        input += "geoc " + id + " 4062099.455 2791803.608 4035939.598\n";
        input += "fwd " + id + " 40,5 " + cm + " 0\n";
    }
    const std::vector<std::string> c = RunProbe(input, "C");
    const std::vector<std::string> tr = RunProbe(input, "tr_TR.UTF-8");
    ASSERT_EQ(c.size(), 4u * kDatumZoneCount);
    EXPECT_EQ(tr, c);
    for (size_t i = 0; i < c.size(); ++i) {
        if (i % 4 == 3) {
            EXPECT_EQ(c[i].rfind("error ", 0), 0u) << c[i]; // a decimal comma is malformed in any locale
        } else {
            EXPECT_EQ(c[i].find(','), std::string::npos) << c[i];
            EXPECT_EQ(Split(c[i]).size(), 5u) << c[i];
        }
    }
}
