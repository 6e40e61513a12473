// The web map's data files: their text, the features of each kind of job, escaping, the centre, failures
// and the clearing of closed jobs; the files evaluated by node as the page evaluates them.
#include "CommandOutput.h"
#include "DocumentTestSupport.h"
#include "MapDataFiles.h"
#include "SyntheticJobs.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <sys/stat.h>

namespace {

using namespace synthetic;
using doctest::DocFixture;

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the fixture script with node over the folder, with stderr folded into the output. On a
// non-zero exit the text is prefixed with "node failed: ", so the equality checks below fail and
// show node's own message.
std::string EvaluateWithNode(const std::string& folder) {
    std::string out;
    const int status = testsupport::RunCommand(
        "node '" + std::string(VEMIRA_TEST_FIXTURES) + "/map/read_map_data.js' '" + folder + "' 2>&1", out);
    return status == 0 ? out : "node failed: " + out;
}

// The row numbers here are traced by hand. R is row 0, A is row 1, the R–A line is row 2, B is row
// 3 and the R–B line is row 4. The first field is 2 for the reference point, 1 for the matched
// rover A and 0 for the unmatched rover B. A lies 3 east and 4 north of R, giving 5.000; B lies 10
// and 10 away, giving 14.142.
TEST(MapData, RadioJobTextAsThePageReadsIt) {
    DocFixture fx;
    CJobHeader* job = AddJob(*fx.doc, LINK_RADIO, 40.0, 32.0);
    CGPSBaseNokta* r = AddBase(*fx.doc, job, "R", 1000, 2000, 40.1, 32.1);
    AddRover(*fx.doc, r, "A", 1003, 2004, 40.2, 32.2)->m_bMatched = true;
    AddRover(*fx.doc, r, "B", 990, 1990, 40.3, 32.3);
    const MapDataText data = BuildMapData(fx.doc->FindJobsByIds({job->m_nID}));
    // The centre comes from the job's own 40.0/32.0 with two decimals, not from the points at 40.1
    // and beyond.
    EXPECT_EQ(data.centre, "var enlem =40.00\r\nvar boylam =32.00");
    // Five rows in all: one reference point, two rovers and their two lines.
    EXPECT_EQ(data.featureCount, 5);
    // One row a line inside the script string that JSON.parse reads; each line ends in the string's
    // continuation, a comma between rows; a line names the rows of its two points.
    const std::string expected =
        "var vemiraRows = JSON.parse('[\\\r\n"
        "[2,\"R\",32.10000000,40.10000000,\"1000.000\",\"2000.000\"],\\\r\n"
        "[1,\"A\",32.20000000,40.20000000,\"1003.000\",\"2004.000\"],\\\r\n"
        "[99,0,1,\"5.000\"],\\\r\n"
        "[0,\"B\",32.30000000,40.30000000,\"990.000\",\"1990.000\"],\\\r\n"
        "[99,0,3,\"14.142\"]\\\r\n"
        "]');\r\n"
        "// data: the rows above as a GeoJSON feature collection, made when first read.\r\n";
    EXPECT_EQ(data.features.substr(0, expected.size()), expected);
    // The last 8 bytes are the close of the feature collection, so the text between head and tail
    // is never cut short.
    EXPECT_EQ(data.features.substr(data.features.size() - 8), "\r\n} };\r\n");

    // No job: the head directly followed by the tail, the centre in the middle of Turkey.
    const MapDataText none = BuildMapData(fx.doc->FindJobsByIds({999}));
    EXPECT_EQ(none.featureCount, 0);
    // With no rows, the array opens and closes at once, and the GeoJSON comment still follows.
    const std::string empty = "var vemiraRows = JSON.parse('[\\\r\n]');\r\n//";
    EXPECT_EQ(none.features.substr(0, empty.size()), empty);
    // When no id matches a job, this fixed centre is written instead of a job's position.
    EXPECT_EQ(none.centre, "var enlem =39.00\r\nvar boylam =35.00");
}

// An undetermined link is drawn like a radio job: the reference point gets "(SABİT):" and a line
// to each rover. A network job shows only its rovers. The centre 40.5/32.5 is the mean of the two
// job positions: (40+41)/2 and (32+33)/2.
TEST(MapData, KindsOfJobsEscapingAndCentreEvaluatedByNode) {
    DocFixture fx;
    CVemiraGNSSDoc& doc = *fx.doc;
    CJobHeader* radio = AddJob(doc, LINK_UNDETERMINED, 40.0, 32.0);
    CGPSBaseNokta* r = AddBase(doc, radio, "Şantiye \"1\"", 500, 600, 40.0, 32.0);
    AddRover(doc, r, "a\\b</script><b>x", 503, 604, 40.001, 32.001);
    // A deleted rover is left off the map entirely and adds nothing to the count.
    AddRover(doc, r, "SİLİNDİ", 510, 610)->m_bDeleted = true;
    CJobHeader* network = AddJob(doc, LINK_NETWORK, 41.0, 33.0);
    CGPSBaseNokta* own = AddBase(doc, network, "0000", 0, 0);
    CGPSBaseNokta* cors = AddBase(doc, network, "$CORS$", 0, 0, 40, 32, true);
    CGPSNokta* n1 = AddRover(doc, own, "N1", 700, 800, 41.0, 33.0);
    // N1 is hung under both bases, yet the expected text has it once. The $CORS$ base itself never
    // appears as a point.
    cors->m_rovers.push_back(n1);
    AddRover(doc, cors, "N2", 710, 810, 41.001, 33.001);

    doctest::TempFolder tmp;
    doc.m_strMapFolder = tmp.File("harita");
    // Id 12345 matches no job; it is passed over and the write still succeeds.
    ASSERT_TRUE(doc.WriteMapDataFiles({radio->m_nID, network->m_nID, 12345}));
    EXPECT_TRUE(fs::is_regular_file(tmp.File("harita/vemiramap.htm")));
    EXPECT_TRUE(fs::is_regular_file(tmp.File("harita/leaflet/leaflet.js")));
    EXPECT_TRUE(fs::is_regular_file(tmp.File("harita/leaflet/images/marker-icon.png")));
    const std::vector<std::string> calls = fx.views.calls;
    ASSERT_GE(calls.size(), 2u);
    // The page is shown first and page 2 selected after it, so the order of the last two view
    // calls is checked.
    EXPECT_EQ(calls[calls.size() - 2], "ShowMapPage " + tmp.File("harita") + "/vemiramap.htm");
    EXPECT_EQ(calls.back(), "SelectPage 2");

    const std::string features = ReadAll(tmp.File("harita/vemirajsondata.js"));
    // The raw name would end the page's script tag early. It must be escaped in the file, yet node
    // reads it back unchanged.
    EXPECT_EQ(features.find("</script>"), std::string::npos);
    const std::string expected =
        "CENTRE 40.5 32.5\n"
        "TYPE FeatureCollection COUNT 5\n"
        "POINT|2|(SABİT):Şantiye \"1\"|500.000|600.000|[32,40]\n"
        "POINT|0|a\\b</script><b>x|503.000|604.000|[32.001,40.001]\n"
        "LINE|99|Şantiye \"1\"|a\\b</script><b>x|5.000|[[32,40],[32.001,40.001]]\n"
        "POINT|0|N1|700.000|800.000|[33,41]\n"
        "POINT|0|N2|710.000|810.000|[33.001,41.001]\n";
    EXPECT_EQ(EvaluateWithNode(tmp.File("harita")), expected);
}

// Names that carry the script string's own quote and backslashes, and points the map cannot place: every
// name comes back unchanged, the unplaceable ones keep their names without a position, and nothing else of
// the file is lost.
TEST(MapData, QuotesBackslashesAndUnplaceablePointsSurviveTheScriptString) {
    DocFixture fx;
    CVemiraGNSSDoc& doc = *fx.doc;
    CJobHeader* job = AddJob(doc, LINK_RADIO, 40.0, 32.0);
    CGPSBaseNokta* r = AddBase(doc, job, "O'Neil \\", 500, 600, 40.0, 32.0);
    struct Case {
        const char* name;
        double lat, lon;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // COUNT 13 is traced by hand. The reference point plus three placed rovers with their lines
    // make 7. The three unplaceable rovers keep a point row and a line row each, adding 6.
    const Case cases[] = {
        {"'); alert(1); ('", 40.001, 32.001},  // would close the script string if not escaped
        {"\\'\\\\u0027\n", 40.002, 32.002},     // backslashes before a quote, a written-out escape, a line break
        {"NAN", nan, 32.0},
        {"SONSUZ", 40.0, inf},
        {"KUTUP-OTESI", 91.0, 32.0},
        {"SON", 40.003, 32.003},
    };
    // Every rover shares the same grid offset from R, so every line length is 5.000.
    for (const Case& c : cases) AddRover(doc, r, c.name, 503, 604, c.lat, c.lon);
    doctest::TempFolder tmp;
    doc.m_strMapFolder = tmp.File("harita");
    ASSERT_TRUE(doc.WriteMapDataFiles({job->m_nID}));
    const std::string expected =
        "CENTRE 40 32\n"
        "TYPE FeatureCollection COUNT 13\n"
        "POINT|2|(SABİT):O'Neil \\|500.000|600.000|[32,40]\n"
        "POINT|0|'); alert(1); ('|503.000|604.000|[32.001,40.001]\n"
        "LINE|99|O'Neil \\|'); alert(1); ('|5.000|[[32,40],[32.001,40.001]]\n"
        "POINT|0|\\'\\\\u0027\n|503.000|604.000|[32.002,40.002]\n"
        "LINE|99|O'Neil \\|\\'\\\\u0027\n|5.000|[[32,40],[32.002,40.002]]\n"
        "UNPLACED|0|NAN\n"
        "UNPLACED|99|O'Neil \\>NAN\n"
        "UNPLACED|0|SONSUZ\n"
        "UNPLACED|99|O'Neil \\>SONSUZ\n"
        "UNPLACED|0|KUTUP-OTESI\n"
        "UNPLACED|99|O'Neil \\>KUTUP-OTESI\n"
        "POINT|0|SON|503.000|604.000|[32.003,40.003]\n"
        "LINE|99|O'Neil \\|SON|5.000|[[32,40],[32.003,40.003]]\n";
    // UNPLACED rows carry only the kind and the name. A line's name is the reference name and the
    // rover name joined by ">".
    EXPECT_EQ(EvaluateWithNode(tmp.File("harita")), expected);
    const std::string text = ReadAll(tmp.File("harita/vemirajsondata.js"));
    // The non-finite values must not be written as the C++ stream prints them, or JSON.parse would
    // fail. The names here are upper case, so they cannot match this search.
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
}

// On failure the prompt names the folder and the "could not be written" text, and the page is
// pointed at nothing. The job id list is also cleared, so no closed-job pass works on stale ids.
TEST(MapData, UnwritableFolderIsReportedAndThePageEmptied) {
    DocFixture fx;
    CJobHeader* job = AddJob(*fx.doc, LINK_RADIO);
    AddBase(*fx.doc, job, "R", 1, 2);
    doctest::TempFolder tmp;
    // A file where the folder should be.
    doctest::WriteFile(tmp.File("dosya"), "x");
    fx.doc->m_strMapFolder = tmp.File("dosya");
    EXPECT_FALSE(fx.doc->WriteMapDataFiles({job->m_nID}));
    ASSERT_EQ(fx.prompt.shown.size(), 1u);
    EXPECT_NE(fx.prompt.shown[0].text.find(tmp.File("dosya")), std::string::npos) << fx.prompt.shown[0].text;
    EXPECT_NE(fx.prompt.shown[0].text.find("yazılamadı"), std::string::npos);
    EXPECT_EQ(fx.views.calls.back(), "ShowMapPage ");
    EXPECT_TRUE(fx.doc->m_mapJobIds.empty());

    // A data file that cannot replace the old one (a folder stands under its name): the old data stays,
    // the page is emptied.
    fx.doc->m_strMapFolder = tmp.File("harita");
    // A folder with content under the data file's name cannot be replaced by the new file.
    fs::create_directories(tmp.File("harita/vemirajsondata.js/x"));
    fx.views.calls.clear();
    EXPECT_FALSE(fx.doc->WriteMapDataFiles({job->m_nID}));
    EXPECT_NE(fx.prompt.shown.back().text.find("vemirajsondata.js"), std::string::npos);
    // The only view call is the emptying one; no page is selected.
    EXPECT_EQ(fx.views.calls, (std::vector<std::string>{"ShowMapPage "}));
}

// Closing jobs is checked at three steps: with none closed, with one of two closed, and with all
// closed.
TEST(MapData, ClosingJobsTakesThemOffTheMap) {
    DocFixture fx;
    CVemiraGNSSDoc& doc = *fx.doc;
    CJobHeader* one = AddJob(doc, LINK_RADIO, 40, 32, "BIR");
    AddBase(doc, one, "R1", 1, 2);
    CJobHeader* two = AddJob(doc, LINK_RADIO, 41, 33, "IKI");
    AddBase(doc, two, "R2", 3, 4);
    doctest::TempFolder tmp;
    doc.m_strMapFolder = tmp.File("harita");
    ASSERT_TRUE(doc.WriteMapDataFiles({one->m_nID, two->m_nID}));
    const int twoId = two->m_nID;
    fx.views.calls.clear();
    doc.ForgetClosedMapJobs();
    // When no listed job is closed, nothing is rewritten and no view is touched.
    EXPECT_TRUE(fx.views.calls.empty()) << "nothing closed, nothing rewritten";

    // After one job is closed, only the other id stays, and the files are rewritten around it. The
    // centre moves to its 41.00/33.00, and the page is shown again.
    ASSERT_TRUE(doc.CloseJob(one->m_nID));
    doc.ForgetClosedMapJobs();
    EXPECT_EQ(doc.m_mapJobIds, std::vector<int>{twoId});
    const std::string features = EvaluateWithNode(tmp.File("harita"));
    EXPECT_EQ(features.find("R1"), std::string::npos) << features;
    EXPECT_NE(features.find("POINT|2|(SABİT):R2|"), std::string::npos) << features;
    EXPECT_EQ(ReadAll(tmp.File("harita/ortanokta.js")), "var enlem =41.00\r\nvar boylam =33.00");
    EXPECT_EQ(fx.views.calls.back(), "ShowMapPage " + tmp.File("harita") + "/vemiramap.htm");

    // Once no job is left, the page is emptied rather than shown with no data.
    ASSERT_TRUE(doc.CloseAllJobs());
    doc.ForgetClosedMapJobs();
    EXPECT_EQ(fx.views.calls.back(), "ShowMapPage ");
    EXPECT_TRUE(doc.m_mapJobIds.empty());
}

TEST(MapData, JsonEscapeKeepsTextInsideItsString) {
    EXPECT_EQ(JsonEscape("a\"b\\c"), "a\\\"b\\\\c");
    EXPECT_EQ(JsonEscape("</script>"), "\\u003c/script\\u003e");
    EXPECT_EQ(JsonEscape(std::string("x\ny\x01z\xE2\x80\xA8")), "x\\ny\\u0001z\\u2028");
    // Non-ASCII letters pass through as UTF-8 bytes, unescaped.
    EXPECT_EQ(JsonEscape("Çığ ŞİŞ"), "Çığ ŞİŞ");
}

}  // namespace
