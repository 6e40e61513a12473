// The point and TKGM reports read back by python3-openpyxl: title, values and their types, the merges of
// the TKGM layout, pairs whose rover is gone, the coordinate-system warning, write failures, and our
// templates as their generator makes them.
#include "CEslesenNokta.h"
#include "CVemiraGNSSDoc.h"
#include "DocumentReports.h"
#include "OpenpyxlOracle.h"
#include "ReportTemplates.h"
#include "ScriptedDoubles.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string Fixture(const std::string& name) { return std::string(VEMIRA_TEST_FIXTURES) + "/process/" + name; }

class Reports : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("reports-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "work");
        CVemiraGNSSDoc::Options o;
        o.antennaTablePath = std::string(VEMIRA_SOURCE_RES) + "/AntenTip.txt";
        o.workRoot = (dir / "work").string();
        o.prompt = &prompt;
        doc = std::make_unique<CVemiraGNSSDoc>(o);
    }
    void TearDown() override {
        doc.reset();
        fs::remove_all(dir);
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    const DatumZone& FirstZone() const { return doc->m_jobs.front()->m_datumZone; }
    std::string Value(const OracleSheet& s, const std::string& cell) const {
        const auto it = s.cells.find(cell);
        return it == s.cells.end() ? "" : it->second.value;
    }

    fs::path dir;
    ScriptedPrompt prompt;
    std::unique_ptr<CVemiraGNSSDoc> doc;
};

}  // namespace

TEST_F(Reports, PointReportOfEveryRoverInListOrder) {
    ASSERT_TRUE(doc->OnOpenDocument(Fixture("itrf33.rw5")));
    ASSERT_EQ(doc->m_rovers.size(), 5u);
    doc->m_rovers[0]->m_nEpochs = 40000;  // more than a 16-bit number holds
    doc->m_rovers[1]->m_fAntennaHeight = 1.23f;
    ASSERT_TRUE(WriteDocumentReport(*doc, ReportKind::AllPoints, FirstZone(), Path("rtk.xlsx")));
    EXPECT_TRUE(prompt.shown.empty());
    const OracleSheet s = ReadWithOpenpyxl(Path("rtk.xlsx"));
    EXPECT_EQ(Value(s, "K1"), "'Kesin Koordinat(ITRF -TM 3° 33° E)'");
    EXPECT_EQ(Value(s, "A2"), "'Nokta Adı'") << "the template's titles stay";
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(Value(s, "A" + std::to_string(3 + i)), "'" + doc->m_rovers[i]->m_strName + "'");
    EXPECT_EQ(Value(s, "A8"), "");
    const CGPSNokta& r = *doc->m_rovers[0];
    EXPECT_EQ(Value(s, "B3"), "'" + r.m_strSessionTime + "'");
    EXPECT_EQ(Value(s, "C3"), "40000");
    EXPECT_EQ(s.cells.at("C3").type, "n");
    EXPECT_EQ(Value(s, "D3"), std::to_string(r.m_nInterval));
    EXPECT_EQ(Value(s, "E3"), std::to_string(r.m_nSatellites));
    EXPECT_EQ(Value(s, "F3"), "0.007") << "a single-precision value as its shortest decimal";
    EXPECT_EQ(Value(s, "G3"), "1.5");
    EXPECT_EQ(Value(s, "H3"), "'FIXED'");
    EXPECT_EQ(Value(s, "I3"), "'RTK'");
    EXPECT_EQ(Value(s, "J4"), "1.23");
    EXPECT_EQ(Value(s, "K3"), "482309.53703709063");
    EXPECT_EQ(Value(s, "L3"), "4419236.098728361");
    EXPECT_EQ(Value(s, "M3"), "903.8237");
    for (const char* c : {"K3", "L3", "M3", "J3"}) EXPECT_EQ(s.cells.at(c).format, "0.000") << c;
    EXPECT_EQ(Value(s, "N3"), "") << "nothing beyond column M";
}

TEST_F(Reports, TwoPairsInTheTkgmLayout) {
    ASSERT_TRUE(doc->OnOpenDocument(Fixture("itrf33.rw5")));
    doc->MatchPoints();
    ASSERT_EQ(doc->m_matches.size(), 2u);
    ASSERT_TRUE(WriteDocumentReport(*doc, ReportKind::Tkgm, FirstZone(), Path("pol.xlsx")));
    const OracleSheet s = ReadWithOpenpyxl(Path("pol.xlsx"));
    EXPECT_EQ(Value(s, "O1"), "'Kesin Koordinat(ITRF -TM 3° 33° E)'");
    std::vector<std::string> merges = s.merges;
    std::sort(merges.begin(), merges.end());
    EXPECT_EQ(merges, (std::vector<std::string>{"A3:A4", "A5:A6", "O3:O4", "O5:O6", "P3:P4", "P5:P6", "Q3:Q4", "Q5:Q6"}));
    EXPECT_EQ(Value(s, "A3"), "'101'");
    EXPECT_EQ(Value(s, "A5"), "'102'");
    EXPECT_EQ(Value(s, "B3"), "1");
    EXPECT_EQ(Value(s, "B4"), "2");
    EXPECT_EQ(Value(s, "B6"), "2");
    const CEslesenNokta& p = doc->m_matches[0];
    const CGPSNokta* second = nullptr;
    for (const CGPSNokta* r : doc->m_rovers)
        if (r->m_nID == p.ID2()) second = r;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Value(s, "C4"), "'" + second->m_strSessionTime + "'");
    EXPECT_EQ(Value(s, "L3"), "482309.53703709063");
    EXPECT_EQ(Value(s, "L4"), "482309.58466385386");
    EXPECT_EQ(Value(s, "O3"), "482309.56085047225");
    EXPECT_EQ(Value(s, "P3"), "4419236.124889458");
    EXPECT_EQ(Value(s, "Q3"), "903.82874");
    EXPECT_EQ(s.cells.at("O3").format, "0.000");
    EXPECT_EQ(Value(s, "A7"), "");

    // A pair whose rover is no longer live is left out; the next pair takes its rows.
    doc->m_rovers.erase(std::find_if(doc->m_rovers.begin(), doc->m_rovers.end(),
                                     [&](const CGPSNokta* r) { return r->m_nID == p.ID2(); }));
    ASSERT_TRUE(WriteDocumentReport(*doc, ReportKind::Tkgm, FirstZone(), Path("pol2.xlsx")));
    const OracleSheet t = ReadWithOpenpyxl(Path("pol2.xlsx"));
    EXPECT_EQ(Value(t, "A3"), "'102'");
    EXPECT_EQ(Value(t, "A5"), "");
    EXPECT_EQ(t.merges.size(), 4u);
}

TEST_F(Reports, UnmatchedPointsAndTheCoordinateSystemWarning) {
    ASSERT_TRUE(doc->OnOpenDocument(Fixture("itrf33.rw5")));
    ASSERT_TRUE(doc->OnOpenDocument(Fixture("ed50_33.rw5")));
    doc->MatchPoints();
    // Written in the first job's system, the ED-50 points are named in the warning's place.
    ASSERT_TRUE(WriteDocumentReport(*doc, ReportKind::Unmatched, FirstZone(), Path("un.xlsx")));
    EXPECT_EQ(prompt.CountShown("farklı koordinat sistemlerindeki işlerden"), 1);
    const OracleSheet s = ReadWithOpenpyxl(Path("un.xlsx"));
    EXPECT_EQ(Value(s, "K1"), "'Kesin Koordinat(ITRF -TM 3° 33° E)'");
    EXPECT_EQ(Value(s, "A3"), "'103'");
    EXPECT_EQ(Value(s, "A4"), "'103'") << "the ED-50 job's unmatched point";
    EXPECT_EQ(Value(s, "A5"), "");

    // Nothing to start from: no file, no message.
    prompt.shown.clear();
    doc->m_matches.clear();
    EXPECT_FALSE(WriteDocumentReport(*doc, ReportKind::Tkgm, FirstZone(), Path("none.xlsx")));
    EXPECT_FALSE(fs::exists(Path("none.xlsx")));
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(Reports, AFileThatCannotBeWrittenIsNamedAndLeftAsItWas) {
    ASSERT_TRUE(doc->OnOpenDocument(Fixture("itrf33.rw5")));
    const std::string missing = Path("no-such-folder/rtk.xlsx");
    EXPECT_FALSE(WriteDocumentReport(*doc, ReportKind::AllPoints, FirstZone(), missing));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);
    EXPECT_NE(prompt.shown[0].text.find("\"" + missing + "\" dosyası yazılamadı: "), std::string::npos) << prompt.shown[0].text;

    // The target is a folder: the rename fails, the folder stays and no temporary file is left.
    fs::create_directories(Path("taken.xlsx/inner"));
    EXPECT_FALSE(WriteDocumentReport(*doc, ReportKind::AllPoints, FirstZone(), Path("taken.xlsx")));
    EXPECT_TRUE(fs::is_directory(Path("taken.xlsx/inner")));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 2) << "work and taken.xlsx only";
}

TEST(ReportTemplates, TheGeneratorMakesTheTemplatesWeShip) {
    const fs::path dir = fs::temp_directory_path() / ("templates-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string error;
    ASSERT_TRUE(WriteReportTemplates(dir.string(), error)) << error;
    for (const char* name : {kRtkTemplateName, kPolTemplateName}) {
        const OracleSheet made = ReadWithOpenpyxl((dir / name).string());
        const OracleSheet shipped = ReadWithOpenpyxl(std::string(VEMIRA_SOURCE_RES) + "/" + name);
        EXPECT_EQ(made.widths, shipped.widths) << name;
        ASSERT_EQ(made.cells.size(), shipped.cells.size()) << name;
        for (const auto& [cell, c] : made.cells) {
            ASSERT_TRUE(shipped.cells.count(cell)) << name << " " << cell;
            EXPECT_EQ(shipped.cells.at(cell).value, c.value) << name << " " << cell;
            EXPECT_EQ(shipped.cells.at(cell).bold, "True") << name << " " << cell;
        }
    }
    const OracleSheet rtk = ReadWithOpenpyxl((dir / kRtkTemplateName).string());
    EXPECT_EQ(rtk.cells.size(), 13u) << "titles in row 2 only";
    EXPECT_EQ(rtk.cells.at("M2").value, "'Elipsoit Yüksekliği (m)'");
    EXPECT_EQ(rtk.widths.size(), 13u);
    fs::remove_all(dir);
}
