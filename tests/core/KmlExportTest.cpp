// KML export of the radio and network samples, checked byte for byte where the layout matters and read
// back with xmllint and GDAL (both its KML and LIBKML drivers).
#include "CommandOutput.h"
#include "CVemiraGNSSDoc.h"
#include "DocumentTestSupport.h"
#include "ScriptedDoubles.h"
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string kAntennas = std::string(VEMIRA_TEST_FIXTURES) + "/kml/AntenTip.txt";
const std::string kHeadOnly = std::string(VEMIRA_TEST_FIXTURES) + "/kml/head-only.kml";
const std::string kRadio = std::string(VEMIRA_TEST_FIXTURES) + "/shared/sample-radio.rw5";
const std::string kNetwork = std::string(VEMIRA_TEST_FIXTURES) + "/shared/sample-network.rw5";

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs a command and returns its exit status and everything it printed.
int RunCommand(const std::string& command, std::string& output) {
    return testsupport::RunCommand(command + " 2>&1", output);
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

struct Layer {
    std::string name;
    int count = -1;
    std::vector<std::string> features;  // "name|geometry" in file order
};

// The layers GDAL reads from the file; the KML driver when libkml is skipped.
std::vector<Layer> ReadWithGdal(const fs::path& file, bool skipLibkml, std::string& raw) {
    const std::string cmd = std::string("ogrinfo ") + (skipLibkml ? "--config GDAL_SKIP LIBKML " : "") +
                            "-ro -al -geom=YES " + Quoted(file);
    std::vector<Layer> layers;
    if (RunCommand(cmd, raw) != 0) return layers;
    std::istringstream in(raw);
    std::string line, pendingName;
    while (std::getline(in, line)) {
        if (line.rfind("Layer name: ", 0) == 0) {
            layers.push_back({line.substr(12), -1, {}});
        } else if (line.rfind("Feature Count: ", 0) == 0 && !layers.empty()) {
            layers.back().count = std::stoi(line.substr(15));
        } else if (line.rfind("  Name (String) = ", 0) == 0) {
            pendingName = line.substr(18);
        } else if (line.rfind("  POINT", 0) == 0 || line.rfind("  LINESTRING", 0) == 0) {
            if (!layers.empty()) layers.back().features.push_back(pendingName + "|" + line.substr(2));
            pendingName.clear();
        }
    }
    return layers;
}

// A document over the fixture antenna table, with a private working folder and scripted doubles.
struct Session : doctest::DocFixture {
    Session() : DocFixture(kAntennas), root(work.Path()) {}
    int Import(const std::string& path) {
        if (!doc->OnOpenDocument(path)) return 0;
        return doc->m_jobs.back()->m_nID;
    }
    CGPSNokta* Rover(int jobId, const std::string& name) {
        CJobHeader* job = doc->FindJobById(jobId);
        for (CGPSBaseNokta* b : job->m_bases)
            for (CGPSNokta* r : b->m_rovers)
                if (r->m_strName == name) return r;
        return nullptr;
    }

    fs::path root;
};

} // namespace

TEST(KmlExport, HeadOnlyWhenNoIdMatches) {
    Session s;
    ASSERT_GT(s.Import(kRadio), 0);
    const fs::path out = s.root / "empty.kml";
    ASSERT_TRUE(s.doc->ExportKml(out.string(), {}));
    const std::string expected = ReadAll(kHeadOnly);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ReadAll(out), expected);
    ASSERT_TRUE(s.doc->ExportKml(out.string(), {999, -1}));
    EXPECT_EQ(ReadAll(out), expected);
    EXPECT_TRUE(s.prompt.shown.empty());
}

TEST(KmlExport, RadioAndNetworkSamplesReadBackWithGdal) {
    Session s;
    const int radio = s.Import(kRadio);
    const int network = s.Import(kNetwork);
    ASSERT_GT(radio, 0);
    ASSERT_GT(network, 0);
    const fs::path out = s.root / "proje.kml";
    ASSERT_TRUE(s.doc->ExportKml(out.string(), {network, radio}));
    const std::string text = ReadAll(out);

    // Placemark order of a radio reference point: R, A, line R-A, B, line R-B; the line gives the
    // reference point first, six decimals for the angles and three for the height.
    const size_t r = text.find("<name>BASE1 (REFERANS)</name>");
    const size_t a = text.find("<name>1001</name>");
    const size_t lineA = text.find("<coordinates>32.700263,39.887738,956.331\r\n32.700556,39.888056,958.039</coordinates>");
    const size_t b = text.find("<name>1002</name>");
    const size_t lineB = text.find("<coordinates>32.700263,39.887738,956.331\r\n32.700833,39.888333,958.140</coordinates>");
    ASSERT_NE(r, std::string::npos);
    ASSERT_NE(lineA, std::string::npos);
    ASSERT_NE(lineB, std::string::npos);
    EXPECT_LT(r, a);
    EXPECT_LT(a, lineA);
    EXPECT_LT(lineA, b);
    EXPECT_LT(b, lineB);
    EXPECT_NE(text.find("<description>Saga :474362.422 Yukari :4417107.158 Elp.Yük. :956.331</description>"),
              std::string::npos);
    EXPECT_NE(text.find("<description>Saga :474387.556,Yukari :4417142.361,Elips h :958.039</description>"),
              std::string::npos);
    // The network folder comes first, as the ids were given; the file ends right after </kml>.
    EXPECT_LT(text.find("JOB:'NET01'"), text.find("JOB:'RADIO01'"));
    const std::string tail = "\t\t</Folder>\r\n\t</Document>\r\n</kml>";
    ASSERT_GT(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

    std::string out1;
    EXPECT_EQ(RunCommand("xmllint --noout " + Quoted(out), out1), 0) << out1;

    for (bool skipLibkml : {false, true}) {
        SCOPED_TRACE(skipLibkml ? "KML driver" : "default driver");
        std::string raw;
        const std::vector<Layer> layers = ReadWithGdal(out, skipLibkml, raw);
        const Layer* radioLayer = nullptr;
        const Layer* networkLayer = nullptr;
        for (const Layer& l : layers) {
            if (l.name.find("JOB:'RADIO01'") != std::string::npos) radioLayer = &l;
            if (l.name.find("JOB:'NET01'") != std::string::npos) networkLayer = &l;
        }
        ASSERT_NE(radioLayer, nullptr) << raw;
        ASSERT_NE(networkLayer, nullptr) << raw;
        // Two reference points, three rovers, three lines.
        EXPECT_EQ(radioLayer->count, 8);
        // A network job's rovers once each, no reference points, no lines.
        EXPECT_EQ(networkLayer->count, 3);
        ASSERT_EQ(networkLayer->features.size(), 3u) << raw;
        EXPECT_EQ(networkLayer->features[0].substr(0, 5), "2001|");
        EXPECT_EQ(networkLayer->features[1].substr(0, 5), "2002|");
        EXPECT_EQ(networkLayer->features[2].substr(0, 5), "2003|");
        ASSERT_EQ(radioLayer->features.size(), 8u) << raw;
        EXPECT_EQ(radioLayer->features[0], "BASE1 (REFERANS)|POINT Z (32.700263 39.887738 956.331)");
        EXPECT_NE(radioLayer->features[2].find("LINESTRING"), std::string::npos);
    }
}

TEST(KmlExport, DeletedRoversAndReservedCharacters) {
    Session s;
    const int radio = s.Import(kRadio);
    const int network = s.Import(kNetwork);
    ASSERT_GT(radio, 0);
    ASSERT_GT(network, 0);
    s.Rover(radio, "1002")->m_bDeleted = true;
    s.Rover(network, "2002")->m_bDeleted = true;
    s.Rover(radio, "1001")->m_strName = "A&B <\"Şğ\">";
    const fs::path out = s.root / "silinmiş & özel.kml";
    ASSERT_TRUE(s.doc->ExportKml(out.string(), {radio, network}));
    const std::string text = ReadAll(out);
    EXPECT_EQ(text.find("1002"), std::string::npos);
    EXPECT_EQ(text.find("2002"), std::string::npos);
    EXPECT_NE(text.find("<name>A&amp;B &lt;&quot;\xC5\x9E\xC4\x9F&quot;&gt;</name>"), std::string::npos);

    std::string lint;
    EXPECT_EQ(RunCommand("xmllint --noout " + Quoted(out), lint), 0) << lint;
    std::string raw;
    const std::vector<Layer> layers = ReadWithGdal(out, true, raw);
    ASSERT_EQ(layers.size(), 2u) << raw;  // the KML driver leaves the empty logo folder out
    EXPECT_EQ(layers[0].count, 6);        // two reference points, two rovers, two lines
    EXPECT_EQ(layers[1].count, 2);
    ASSERT_GE(layers[0].features.size(), 2u);
    EXPECT_EQ(layers[0].features[1].substr(0, layers[0].features[1].find('|')), "A&B <\"Şğ\">");
}

TEST(KmlExport, FailureIsReportedAndLeavesFilesAlone) {
    Session s;
    const int radio = s.Import(kRadio);
    ASSERT_GT(radio, 0);
    // A folder that is a file: nothing can be created there.
    const fs::path notAFolder = s.root / "plain";
    std::ofstream(notAFolder) << "x";
    const fs::path bad = notAFolder / "x.kml";
    EXPECT_FALSE(s.doc->ExportKml(bad.string(), {radio}));
    ASSERT_EQ(s.prompt.shown.size(), 1u);
    EXPECT_EQ(s.prompt.shown[0].icon, PromptIcon::Error);
    EXPECT_NE(s.prompt.shown[0].text.find(bad.string()), std::string::npos);
    EXPECT_EQ(ReadAll(notAFolder), "x");

    // A target that cannot be replaced (a folder with content) stays, and no temporary file is left.
    const fs::path folder = s.root / "taken.kml";
    fs::create_directories(folder / "inside");
    EXPECT_FALSE(s.doc->ExportKml(folder.string(), {radio}));
    EXPECT_EQ(s.prompt.shown.size(), 2u);
    EXPECT_TRUE(fs::is_directory(folder / "inside"));
    for (const auto& e : fs::directory_iterator(s.root))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();

    // No path at all.
    EXPECT_FALSE(s.doc->ExportKml("", {radio}));
    EXPECT_EQ(s.prompt.shown.size(), 3u);
}
