// The LOC file and the zone choice of the control-point tools: golden bytes, value formats, escaping,
// the well-formedness of the result for xmllint, and failing writes.
#include "CommandOutput.h"
#include "LocFileWriter.h"
#include "LocZoneChoice.h"
#include "ScriptedDoubles.h"
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each test gets its own fresh directory, as in the probe tests. The prompt records every message
// the writer shows.
class LocWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("locwriter_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    // The file is read as raw bytes, so CRLF line ends and tabs are compared exactly.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
    ScriptedPrompt prompt;
};

// kHead and kTail are the exact bytes surrounding the point records: CRLF line ends, tab
// indentation and a us-ascii declaration. No line end follows the closing tag.
const std::string kHead =
    "<?xml version=\"1.0\" encoding=\"us-ascii\" ?>\r\n"
    "<carlson_xml version=\"1.0\">\r\n"
    "\t<table>\r\n"
    "\t\t<record id=\"Localization Points\">";
// The Units value belongs to the outer record and follows all point records.
const std::string kTail =
    "\r\n\t\t\t<value name=\"Units\" value=\"WGS84, Decimal Degrees, Metric\">\r\n"
    "\t\t\t</value>\r\n"
    "\t\t</record>\r\n"
    "\t</table>\r\n"
    "</carlson_xml>";

// Builds one value element inside a point record: four tabs, with the open and close tags on
// separate lines.
std::string ValueLines(const char* name, const char* value) {
    return std::string("\r\n\t\t\t\t<value name=\"") + name + "\" value=\"" + value + "\">\r\n\t\t\t\t</value>";
}

// The height 85.12345 and Local_Z 58.2 reveal rounding when values are written with four decimals.
C2DNokta PointP1() {
    C2DNokta p;
    p.m_strName = "P1";
    p.m_dLat = 40.5;
    p.m_dLon = 29.25;
    p.m_dLocalX = 1000;
    p.m_dLocalY = 2000;
    p.m_dHeight = 85.12345;
    p.m_dLocalZ = 58.2;
    return p;
}

} // namespace

// The seven items map in order to ids 1 to 7, from meridian 27 to 45. Ids 0 and 8, and an empty
// meridian text, give null.
TEST(LocZoneChoiceTest, EachMeridianItemChoosesItsItrfThreeDegreeZone) {
    const auto& items = LocMeridianItems();
    ASSERT_EQ(items.size(), 7u);
    for (size_t i = 0; i < items.size(); ++i) {
        const DatumZone* zone = LocZoneForMeridian(items[i]);
        ASSERT_NE(zone, nullptr) << items[i];
        EXPECT_EQ(zone->m_nID, static_cast<int>(i) + 1);
        EXPECT_EQ(std::string(zone->m_strName), std::string("Türkiye/ITRF/3 Derece-Dilim ") + items[i]);
        EXPECT_EQ(zone->m_nZoneWidth, 3);
        EXPECT_EQ(LocZoneById(static_cast<int>(i) + 1), zone);
    }
    EXPECT_EQ(std::string(items.front()), "27");
    EXPECT_EQ(std::string(items.back()), "45");
    EXPECT_EQ(LocZoneById(0), nullptr);
    EXPECT_EQ(LocZoneById(8), nullptr);
    EXPECT_EQ(LocZoneForMeridian(""), nullptr);
}

// With no points, the file is just head plus tail, and exactly one information message is shown.
TEST_F(LocWriterTest, NoPointsGoldenBytes) {
    const std::string out = Path("empty.loc");
    ASSERT_TRUE(WriteLocFile(out, {}, LocOptions{}, prompt));
    EXPECT_EQ(Read(out), kHead + kTail);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "\"" + out + "\" isimli dosya  başarı ile oluşturuldu.");
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Information);
}

// With default options (the DNS source), the point's heights are not used: Ellipsoid_Elv is "0."
// and Local_Z is "0". Lat and Lon get nine decimals, and Description is "1" for this single point.
TEST_F(LocWriterTest, OnePointGoldenBytesFromTheDnsTool) {
    const std::string out = Path("one.loc");
    ASSERT_TRUE(WriteLocFile(out, {PointP1()}, LocOptions{}, prompt));
    const std::string expected = kHead + "\r\n\t\t\t<record id=\"P1\">" + ValueLines("Lat", "40.500000000") +
                                 ValueLines("Lon", "29.250000000") + ValueLines("Ellipsoid_Elv", "0.") +
                                 ValueLines("Geoid_Separation", "0.") + ValueLines("Local_X", "1000.000") +
                                 ValueLines("Local_Y", "2000.000") + ValueLines("Local_Z", "0") +
                                 ValueLines("HRMS", "0.") + ValueLines("VRMS", "0.") +
                                 ValueLines("Use_Horizontal", "Yes") + ValueLines("Use_Vertical", "No") +
                                 ValueLines("Description", "1") + "\r\n\t\t\t</record>" + kTail;
    EXPECT_EQ(Read(out), expected);
}

// The spreadsheet source gives 12 values in a fixed order. Index 2 is Ellipsoid_Elv, index 6 is
// Local_Z, and indexes 9 and 10 are the two use flags.
TEST_F(LocWriterTest, SpreadsheetValuesCarryHeightsAndTheTwoBoxes) {
    struct Case { bool h, v; const char* useH; const char* useV; };
    for (const Case c : {Case{true, true, "Yes", "Yes"}, Case{true, false, "Yes", "No"}, Case{false, true, "No", "Yes"}}) {
        LocOptions o;
        o.source = LocSource::Spreadsheet;
        o.useHorizontal = c.h;
        o.useVertical = c.v;
        const auto values = LocPointValues(PointP1(), o);
        ASSERT_EQ(values.size(), 12u);
        // 85.12345 at four decimals becomes 85.1235.
        EXPECT_EQ(values[2], (std::pair<std::string, std::string>{"Ellipsoid_Elv", "85.1235"}));
        EXPECT_EQ(values[6], (std::pair<std::string, std::string>{"Local_Z", "58.2000"}));
        EXPECT_EQ(values[9].second, c.useH);
        EXPECT_EQ(values[10].second, c.useV);
    }
}

TEST_F(LocWriterTest, NamesAreEscapedAndTheFileIsWellFormed) {
    C2DNokta p = PointP1();
    p.m_strName = "A&B<\"Ğ>";
    const std::string out = Path("escaped.loc");
    ASSERT_TRUE(WriteLocFile(out, {p, PointP1()}, LocOptions{}, prompt));
    const std::string text = Read(out);
    // Each special character is escaped: '&' to &amp;, '<' to &lt;, '"' to &quot;, '>' to &gt;,
    // and the non-ASCII letter becomes a numeric reference.
    EXPECT_NE(text.find("<record id=\"A&amp;B&lt;&quot;&#286;&gt;\">"), std::string::npos) << text;
    // Every byte must be below 0x80, matching the us-ascii declaration in the header.
    for (unsigned char c : text) EXPECT_LT(c, 0x80);
    std::string lint;
    EXPECT_EQ(testsupport::RunCommand("xmllint --noout '" + out + "' 2>&1", lint), 0) << lint;
}

TEST_F(LocWriterTest, AFailedWriteNamesTheFileAndLeavesNothing) {
    const std::string missingDir = Path("no/such/folder/out.loc");
    EXPECT_FALSE(WriteLocFile(missingDir, {PointP1()}, LocOptions{}, prompt));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);
    // rfind(..., 0) == 0 tests only the prefix, because the reason after the colon comes from the
    // system.
    EXPECT_EQ(prompt.shown[0].text.rfind("\"" + missingDir + "\" dosyası yazılamadı: ", 0), 0u) << prompt.shown[0].text;
    EXPECT_EQ(prompt.CountShown("başarı"), 0);

    // A folder under the chosen name stays a folder; nothing is left beside it.
    const std::string folder = Path("folder.loc");
    fs::create_directories(folder);
    EXPECT_FALSE(WriteLocFile(folder, {PointP1()}, LocOptions{}, prompt));
    EXPECT_TRUE(fs::is_directory(folder));
    // Only the folder remains in the directory, with no temporary or partial file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    // Both failures in this test used the same prompt, so two messages are counted.
    EXPECT_EQ(prompt.CountShown("yazılamadı"), 2);
}

TEST_F(LocWriterTest, AnExistingFileIsReplacedWhole) {
    const std::string out = Path("old.loc");
    // A 100000-byte file must be fully replaced by the shorter output, with no old bytes left at
    // its end.
    std::ofstream(out, std::ios::binary) << std::string(100000, 'x');
    ASSERT_TRUE(WriteLocFile(out, {}, LocOptions{}, prompt));
    EXPECT_EQ(Read(out), kHead + kTail);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(LocWriterTest, APositionOutsideItsZoneIsNeverWritten) {
    const std::string out = Path("zone.loc");
    std::ofstream(out, std::ios::binary) << "eski";
    C2DNokta inZone = PointP1();
    // The zone of meridian 30 contains longitude 29.25, so this point may be written.
    inZone.m_zone = *LocZoneForMeridian("30");  // 29.25 lies in zone 30
    struct Case { double lat, lon; const DatumZone* zone; };
    const Case cases[] = {
        {397.17, 29.25, nullptr},                        // no zone carried: beyond the pole
        {40.5, 66.08, LocZoneForMeridian("33")},          // 33 degrees from the central meridian
        {40.5, 29.25, LocZoneForMeridian("36")},          // 6.75 degrees from it
        {std::nan(""), 29.25, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lat);
        C2DNokta p = PointP1();
        p.m_strName = "UZAK";
        p.m_dLat = c.lat;
        p.m_dLon = c.lon;
        if (c.zone) p.m_zone = *c.zone;
        ScriptedPrompt refused;
        // Each case writes one good point and one far point. The whole write is refused on account
        // of the far point, which is named in the message.
        EXPECT_FALSE(WriteLocFile(out, {inZone, p}, LocOptions{}, refused));
        ASSERT_EQ(refused.shown.size(), 1u);
        EXPECT_EQ(refused.shown[0].text, "\"" + out + "\" dosyası yazılamadı: UZAK noktasının enlem ve boylamı "
                                          "seçilen dilimde değil");
        // After each refusal, the file written before the cases keeps its earlier content.
        EXPECT_EQ(Read(out), "eski");
    }
    // Without the far point, the same call succeeds, showing the refusal came from that point
    // alone.
    EXPECT_TRUE(WriteLocFile(out, {inZone}, LocOptions{}, prompt));
}
