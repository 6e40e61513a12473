// The control-point tools end to end through the tool probe (toolprobe dns2loc / xls2loc): latitudes and
// longitudes of the LOC file against PROJ's cs2cs (inverse Transverse Mercator of each ITRF 3-degree
// zone on GRS80, scale 1, false easting 500 km) to 1e-9 degree, the file well-formed for xmllint, the
// probe's MESSAGE lines and exit status.
#include "C2DNokta.h"
#include "CommandOutput.h"
#include "LocZoneChoice.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using testsupport::RunCommand;

namespace {

// The probe binary sits in VEMIRA_TOOLS_BIN, and fixtures sit under VEMIRA_TEST_FIXTURES/loc. Both
// macros must be defined at build time.
const std::string kProbe = std::string(VEMIRA_TOOLS_BIN) + "/toolprobe";
std::string Fixture(const std::string& name) { return std::string(VEMIRA_TEST_FIXTURES) + "/loc/" + name; }
// Single quotes keep a path with spaces as one shell word, so any path passed through here must
// not itself contain a single quote.
std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// Holds one point record exactly as it appears in the file: the id attribute, and each value
// element's name mapped to its value attribute. Both are raw text, so escaped names stay as
// character references.
struct LocPoint {
    std::string name;
    std::map<std::string, std::string> values;
};

// The records of a LOC file as written by the tools (one value element per line).
std::vector<LocPoint> ReadLoc(const std::string& path) {
    // Binary mode leaves the '\r' of each CRLF line end in place. This is harmless, because attr
    // only looks between quotes inside the line.
    std::ifstream in(path, std::ios::binary);
    std::vector<LocPoint> points;
    std::string line;
    // Returns the text between name=" and the next quote, or an empty string when the attribute is
    // absent. For `<value name="Lat" value="40.5">`, the call attr(l, "value") skips the 7
    // characters of value=" and yields 40.5.
    auto attr = [](const std::string& l, const std::string& name) {
        const size_t at = l.find(name + "=\"");
        if (at == std::string::npos) return std::string();
        const size_t from = at + name.size() + 2;
        return l.substr(from, l.find('"', from) - from);
    };
    while (std::getline(in, line)) {
        // The outer record with id "Localization Points" wraps every point, so it opens no point.
        // Values met before the first point, and the outer record's Units value, are dropped.
        if (line.find("<record id=") != std::string::npos && line.find("Localization Points") == std::string::npos)
            points.push_back({attr(line, "id"), {}});
        else if (line.find("<value name=") != std::string::npos && !points.empty() &&
                 line.find("\"Units\"") == std::string::npos)
            points.back().values[attr(line, "name")] = attr(line, "value");
    }
    // Points come back in file order, and the tests compare them index by index with their inputs.
    return points;
}

// lat, lon of each easting/northing by cs2cs.
std::vector<std::pair<double, double>> Cs2csInverse(int centralMeridian, const std::vector<std::pair<double, double>>& en) {
    // The file name carries the process id, so concurrent test processes do not write the same
    // input file.
    const fs::path input = fs::temp_directory_path() / ("locprobe_cs2cs_" + std::to_string(::getpid()));
    {
        std::ofstream f(input);
        char buf[64];
        for (const auto& [e, n] : en) {
            // Every input in these tests has at most four decimals, so cs2cs receives exactly the
            // coordinates the tools were given.
            std::snprintf(buf, sizeof buf, "%.4f %.4f\n", e, n);
            f << buf;
        }
    }
    std::string out;
    // Runs an inverse Transverse Mercator with scale 1, false easting 500 km and GRS80. Input
    // lines are easting then northing in metres, and output is lon, lat, height. The -f %.12f
    // option prints 12 decimals, far finer than the 1e-9 tolerance.
    const int rc = RunCommand("cs2cs -f %.12f +proj=tmerc +lat_0=0 +lon_0=" + std::to_string(centralMeridian) +
                                  " +k=1 +x_0=500000 +y_0=0 +ellps=GRS80 +units=m +to +proj=longlat +ellps=GRS80 < " +
                                  input.string(), out);
    // The file is removed before the status is checked, so a failed run leaves nothing in the temp
    // directory.
    fs::remove(input);
    // A failed run yields an empty or short result, which the callers' size assertions then
    // report.
    EXPECT_EQ(rc, 0);
    std::vector<std::pair<double, double>> result;
    std::istringstream s(out);
    double lon, lat, h;
    while (s >> lon >> lat >> h) result.push_back({lat, lon});
    return result;
}

class LocProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without both external tools the test is skipped, not failed. The variable scratch only
        // catches the command's output.
        if (RunCommand("command -v cs2cs >/dev/null && command -v xmllint >/dev/null", scratch) != 0)
            GTEST_SKIP() << "cs2cs or xmllint missing (proj-bin, libxml2-utils)";
        // Each test gets a fresh directory named by process id and test name. The remove_all call
        // clears leftovers from an earlier run that had the same pid.
        dir = fs::temp_directory_path() / ("locprobe_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    // Redirecting 2>&1 joins stderr to stdout, so messages and error text are compared as one
    // output.
    int Probe(const std::string& args, std::string& out) { return RunCommand(kProbe + " " + args + " 2>&1", out); }
    void ExpectWellFormed(const std::string& loc) {
        std::string lint;
        // xmllint --noout prints nothing when the file is well formed, so the lint text is shown
        // only on failure.
        EXPECT_EQ(RunCommand("xmllint --noout " + Quoted(loc) + " 2>&1", lint), 0) << lint;
    }
    fs::path dir;
    std::string scratch;
};

} // namespace

TEST_F(LocProbeTest, DnsToLocInEverySevenZoneAgainstCs2cs) {
    // This grid gives 5 x 4 = 20 points per zone. It covers the central meridian (500000) and
    // points 120 km west and 140 km east of it.
    const double eastings[] = {500000.0, 380000.0, 437500.25, 562500.75, 640000.0};
    const double northings[] = {3960000.0, 4205000.125, 4450000.5, 4680000.0};
    double worst = 0;
    for (int zoneId = 1; zoneId <= 7; ++zoneId) {
        // Zone ids 1 to 7 map to central meridians 27, 30, ..., 45. For example, zone 3 gives 24 +
        // 9 = 33.
        const int cm = 24 + 3 * zoneId;
        std::vector<std::pair<double, double>> en;
        // $NOK opens the point section and $SON closes it. Every line ends in CRLF, as the tool's
        // input does.
        std::string dns = "NETCAD\r\n$NOK\r\n";
        int n = 0;
        for (double e : eastings)
            for (double nn : northings) {
                en.push_back({e, nn});
                ++n;
                char line[128];
                // For n = 1 this writes "N1,500000.0000,3960000.0000,1001.000,2001.500\r\n".
                // Eastings form the outer loop, so line order matches the order of en.
                std::snprintf(line, sizeof line, "N%d,%.4f,%.4f,%.3f,%.3f\r\n", n, e, nn, 1000.0 + n, 2000.5 + n);
                dns += line;
            }
        dns += "$SON\r\n";
        const std::string in = Path("zone" + std::to_string(zoneId) + ".dns");
        std::ofstream(in, std::ios::binary) << dns;
        const std::string loc = Path("zone" + std::to_string(zoneId) + ".loc");
        std::string out;
        ASSERT_EQ(Probe("dns2loc " + Quoted(in) + " " + std::to_string(zoneId) + " " + Quoted(loc), out), 0) << out;
        // The exact output must be a single MESSAGE line naming the file in escaped quotes. The
        // double space is part of the expected text.
        EXPECT_EQ(out, "MESSAGE \"\\\"" + loc + "\\\" isimli dosya  başarı ile oluşturuldu.\"\n");
        ExpectWellFormed(loc);
        const std::vector<LocPoint> points = ReadLoc(loc);
        const auto expected = Cs2csInverse(cm, en);
        // Both sizes are asserted before indexing, so a short result stops the zone instead of
        // reading out of range.
        ASSERT_EQ(points.size(), en.size());
        ASSERT_EQ(expected.size(), en.size());
        for (size_t i = 0; i < points.size(); ++i) {
            SCOPED_TRACE(points[i].name + " zone " + std::to_string(zoneId));
            // at() throws if the value is missing, which fails the test rather than comparing a
            // default.
            const double lat = std::stod(points[i].values.at("Lat"));
            const double lon = std::stod(points[i].values.at("Lon"));
            EXPECT_NEAR(lat, expected[i].first, 1e-9);
            EXPECT_NEAR(lon, expected[i].second, 1e-9);
            worst = std::max({worst, std::fabs(lat - expected[i].first), std::fabs(lon - expected[i].second)});
            // Local_X is the fourth DNS field with three decimals. Point i+1 was written with
            // 1000+(i+1), so i = 0 expects "1001.000", which also confirms that order is kept.
            EXPECT_EQ(points[i].values.at("Local_X"), std::to_string(1000 + i + 1) + ".000");
            // The DNS source writes "0." here even though the input lines carry a fifth field.
            EXPECT_EQ(points[i].values.at("Ellipsoid_Elv"), "0.");
        }
    }
    // RecordProperty puts the worst difference into the test report, and printf shows it on the
    // console.
    RecordProperty("worst_latlon_difference_deg", std::to_string(worst));
    std::printf("worst latitude/longitude difference against cs2cs: %.3g degrees\n", worst);
}

TEST_F(LocProbeTest, XlsAndXlsxToLocAgainstCs2cs) {
    // These four points lie in the zone with central meridian 36, which is zone id 4, the first
    // number passed to xls2loc below.
    const std::vector<std::pair<double, double>> en = {
        {458123.456, 4412345.678}, {459010.02, 4413001.5}, {500000.0, 4500000.0}, {541234.5678, 4398765.4321}};
    const auto expected = Cs2csInverse(36, en);
    // The same four points are read from an .xls, an .xlsx, and an .xlsx variant, all checked
    // against one cs2cs result.
    for (const char* file : {"points.xls", "points.xlsx", "points_shared.xlsx"}) {
        SCOPED_TRACE(file);
        const std::string loc = Path(std::string(file) + ".loc");
        std::string out;
        // The arguments "4 1 0" are the zone id and then the horizontal and vertical flags. They
        // appear below as Use_Horizontal Yes and Use_Vertical No.
        ASSERT_EQ(Probe("xls2loc " + Quoted(Fixture(file)) + " 4 1 0 " + Quoted(loc), out), 0) << out;
        ExpectWellFormed(loc);
        const std::vector<LocPoint> points = ReadLoc(loc);
        ASSERT_EQ(points.size(), 4u);
        EXPECT_EQ(points[1].name, "101");
        // The name is kept as ReadLoc reads it: non-ASCII letters, '&' and '<' appear as character
        // references in the file.
        EXPECT_EQ(points[2].name, "&#286;&#252;&#351;&#304;&amp;&lt;1");
        // Unlike the DNS source's "0.", the spreadsheet source writes heights with four decimals.
        EXPECT_EQ(points[0].values.at("Ellipsoid_Elv"), "85.1234");
        EXPECT_EQ(points[0].values.at("Local_Z"), "58.2101");
        EXPECT_EQ(points[2].values.at("Local_Z"), "0.0000");
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(std::stod(points[i].values.at("Lat")), expected[i].first, 1e-9);
            EXPECT_NEAR(std::stod(points[i].values.at("Lon")), expected[i].second, 1e-9);
            EXPECT_EQ(points[i].values.at("Use_Horizontal"), "Yes");
            EXPECT_EQ(points[i].values.at("Use_Vertical"), "No");
        }
    }
}

TEST_F(LocProbeTest, RefusalsExitNonZeroWithTheirMessages) {
    struct Case { std::string args; int status; std::string message; };
    const std::string loc = Path("out.loc");
    const std::string dns = Path("ok.dns");
    // This is a valid one-point input, so in each case only the argument under test is at fault.
    std::ofstream(dns, std::ios::binary) << "$NOK\r\nP1,458123.456,4412345.678,1,2\r\n$SON\r\n";
    // Exit status 1 marks a file that cannot be read or written. Status 2 marks a bad argument
    // value: zone 8, or a horizontal flag of 2.
    const Case cases[] = {
        {"dns2loc " + Quoted(Path("missing.dns")) + " 3 " + Quoted(loc), 1, "açılamadı"},
        {"dns2loc " + Quoted(dns) + " 3 " + Quoted(Path("no/folder/out.loc")), 1, "yazılamadı"},
        {"dns2loc " + Quoted(dns) + " 8 " + Quoted(loc), 2, "ZONEID"},
        {"xls2loc " + Quoted(Fixture("badcell.xls")) + " 3 1 1 " + Quoted(loc), 1, "E5 hücresi bir sayı değil"},
        {"xls2loc " + Quoted(Fixture("points.xls")) + " 3 2 1 " + Quoted(loc), 2, "USEH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string out;
        EXPECT_EQ(Probe(c.args, out), c.status);
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        // No refusal may also print the success message.
        EXPECT_EQ(out.find("başarı"), std::string::npos) << out;
        // No refusal may leave an output file behind.
        EXPECT_FALSE(fs::exists(loc));
    }
    // After all the refusals, the directory holds only the input written above.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);  // ok.dns alone
}

TEST_F(LocProbeTest, ConversionBeforeRoundingAgainstCs2cs) {
    // The whole width of each zone and Turkey's latitudes; the refinement on the forward series keeps
    // the latitude and longitude far inside the 9 decimals written.
    double worst = 0;
    for (int zoneId = 1; zoneId <= 7; ++zoneId) {
        // Eastings 370000 to 630000 in steps of 32500 give 9 values, and northings 3950000 to
        // 4700000 in steps of 125000 give 7. That makes 63 points per zone; the steps are exact in
        // double, so both end values are included.
        std::vector<std::pair<double, double>> en;
        for (double e = 370000.0; e <= 630000.0; e += 32500.0)
            for (double n = 3950000.0; n <= 4700000.0; n += 125000.0) en.push_back({e, n});
        const auto expected = Cs2csInverse(24 + 3 * zoneId, en);
        ASSERT_EQ(expected.size(), en.size());
        for (size_t i = 0; i < en.size(); ++i) {
            // This calls the conversion directly, before any rounding. That allows a tolerance of
            // 1e-10, ten times tighter than the file test.
            C2DNokta p;
            p.m_zone = *LocZoneById(zoneId);
            // m_dY holds the easting and m_dX the northing.
            p.m_dY = en[i].first;
            p.m_dX = en[i].second;
            ASSERT_TRUE(p.ComputeLatLon());
            EXPECT_NEAR(p.m_dLat, expected[i].first, 1e-10);
            EXPECT_NEAR(p.m_dLon, expected[i].second, 1e-10);
            worst = std::max({worst, std::fabs(p.m_dLat - expected[i].first), std::fabs(p.m_dLon - expected[i].second)});
        }
    }
    RecordProperty("worst_unrounded_difference_deg", std::to_string(worst));
    std::printf("worst unrounded latitude/longitude difference against cs2cs: %.3g degrees\n", worst);
}

TEST_F(LocProbeTest, SkippedLinesAreToldBeforeTheFileIsWritten) {
    const std::string dns = Path("damaged.dns");
    std::ofstream(dns, std::ios::binary) << "$NOK\r\nP1,458123.456,4412345.678,1,2\r\nP2,45812O.456,4412345.678,1,2\r\n"
                                            "P3,458123.456,44123456.780,1,2\r\nP4,4412345.678,458123.456,1,2\r\n"
                                            "P5,459010.020,4413001.500,3,4\r\n$SON\r\n";
    struct Case { std::string args, input, warning; };
    const Case cases[] = {
        {"dns2loc " + Quoted(dns) + " 3 ", dns,
         "dosyasının nokta bölümünde okunamayan 1 satır atlandı (ilki 3. satır, P2). Seçilen dilimin (orta meridyen "
         "33) dışında kalan 2 nokta atlandı (ilki 4. satır, P3)."},
        {"xls2loc " + Quoted(Fixture("skipped.xlsx")) + " 3 1 1 ", Fixture("skipped.xlsx"),
         "dosyasında adı ya da koordinatı okunamayan 2 satır atlandı (ilki 5. satır, P2). Seçilen dilimin (orta "
         "meridyen 33) dışında kalan 2 nokta atlandı (ilki 6. satır, P3)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string loc = Path("skipped.loc");
        fs::remove(loc);
        std::string out;
        // Each case's arguments end in a space, so the output path is appended directly.
        ASSERT_EQ(Probe(c.args + Quoted(loc), out), 0) << out;
        // The warning about skipped lines must come before the success message, each as its own
        // MESSAGE line.
        EXPECT_EQ(out, "MESSAGE \"\\\"" + c.input + "\\\" " + c.warning + "\"\nMESSAGE \"\\\"" + loc +
                           "\\\" isimli dosya  başarı ile oluşturuldu.\"\n");
        ExpectWellFormed(loc);
        const std::vector<LocPoint> points = ReadLoc(loc);
        ASSERT_EQ(points.size(), 2u);
        for (const LocPoint& p : points) {
            EXPECT_TRUE(p.name == "P1" || p.name == "P5" || p.name == "K-6") << p.name;
            // These are loose bounds that only confirm the kept points lie near central meridian
            // 33.
            EXPECT_NEAR(std::stod(p.values.at("Lat")), 39.6, 0.5);
            EXPECT_NEAR(std::stod(p.values.at("Lon")), 33.0, 1.0);
        }
    }
}
