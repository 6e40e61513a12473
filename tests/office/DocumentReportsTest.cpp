// The point and TKGM reports read back by python3-openpyxl: title, values and their types, the merges of
// the TKGM layout, pairs whose rover is gone, the coordinate-system warning, write failures, and our
// templates as their generator makes them. How the reports and the grid export print: their page set-up
// as openpyxl reads it, and the pages LibreOffice prints of them (one conversion per report kind).
#include "CEslesenNokta.h"
#include "TempFolder.h"
#include "CVemiraGNSSDoc.h"
#include "DocumentReports.h"
#include "NumberText.h"
#include "OpenpyxlOracle.h"
#include "PointTableWorkbook.h"
#include "PrintLayoutOracle.h"
#include "PrintedPages.h"
#include "ReportTemplates.h"
#include "ScriptedDoubles.h"
#include "XlsxCellName.h"
#include "ZipArchive.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Resolves a name against the process subfolder of the compiled-in fixtures directory, where the
// rw5 jobs used by these report tests live.
std::string Fixture(const std::string& name) { return std::string(VEMIRA_TEST_FIXTURES) + "/process/" + name; }

// A radio job of `points` points P001, P002, ... measured on 2024-06-14 and the first `repeated` of them
// measured again a week later (P001B, ...) 1 cm higher: each repeat pairs with its point.
std::string RepeatedSurveyJob(int points, int repeated) {
    // The header gives one job record, the antenna and zone 33 system lines, one base point PNR1
    // and the base and rover height records; every rover record is appended after it by the lambda
    // below.
    std::string job =
        "JB,NMRAPOR_OTURUM,DT06-14-2024,TM08:00:00\n"
        "--Vemira Saha Yazilimi 3.2, Alici: ZR200\n"
        "--Antenna Type: [ZRA-200],RA=0.0935m,SHMP=0.0000m,L1=0.0605m,L2=0.0605m\n"
        "--User Defined: Turkiye/ITRF/3 Derece-Dilim 33\n"
        "--RTK Method: CMR+, UHF\n"
        "--Entered Base HR: 1.6500 m, Vertical\n"
        "BP,PNR1,LA39.542213460000,LN32.473318950000,EL905.1734,AG1.6500,PA0.0000,ATAPC,SRROVER,--R1\n"
        "LS,HI1.6500,HR2.0000\n"
        "--Entered Rover HR: 2.0000 m, Vertical\n";
    // Appends one rover: its GPS record, its time record and two quality lines. With i = 2 and
    // suffix "B" the name is P003B at LA 39.5427, LN 32.4737 and EL 906.01 (905.8 + 0.2 + 0.01).
    // Its start time is 462006000 + 120000 and its end time is 5000 later.
    const auto point = [&](int i, const char* suffix, int week, double dh) {
        // "%03d" of i + 1 gives three digits up to index 998; snprintf cuts anything longer than
        // seven characters to fit the buffer.
        char digits[8];
        std::snprintf(digits, sizeof digits, "%03d", i + 1);
        // The same week string fills both the SW and EW fields, so a record never spans two weeks.
        const std::string name = "P" + std::string(digits) + suffix, w = std::to_string(week);
        job += "GPS,PN" + name + ",LA" + FormatFixed(39.5425 + i * 1e-4, 12) + ",LN" +
               FormatFixed(32.4735 + i * 1e-4, 12) + ",EL" + FormatFixed(905.8 + i * 0.1 + dh, 4) + ",--" + name +
               "\n--GT,PN" + name + ",SW" + w + ",ST" + std::to_string(462006000 + i * 60000) + ",EW" + w +
               ",ET" + std::to_string(462011000 + i * 60000) +
               "\n--Valid Readings: 5 of 5\n"
               "--HSDV:0.007, VSDV:0.011, STATUS:FIXED, SATS:16, AGE:1.0, PDOP:1.500\n";
    };
    // All originals come first, then the repeats. A repeat keeps its original's latitude and
    // longitude and is only 0.01 m higher. With (12, 11) that gives 23 rovers, and P012 has no
    // partner.
    for (int i = 0; i < points; ++i) point(i, "", 2318, 0);
    for (int i = 0; i < repeated; ++i) point(i, "B", 2319, 0.01);
    return job;
}

// rtk.xlsx in a folder becomes rtk.pdf in the same folder, which is where the tests expect
// ConvertToPdf to leave the PDF.
std::string PdfOf(const std::string& workbook) { return fs::path(workbook).replace_extension(".pdf").string(); }

// Copies the first n C strings of the array, so n must not exceed its length.
std::vector<std::string> Titles(const char* const* titles, size_t n) { return {titles, titles + n}; }

// The page set-up every printed table of ours has, as a spreadsheet program reads it.
void ExpectPrintSetUp(const PrintLayout& l, const std::string& titleRows, const std::string& freeze,
                      const std::string& what) {
    EXPECT_EQ(l.orientation, "landscape") << what;
    EXPECT_EQ(l.paperSize, "9") << what << ": A4";
    EXPECT_EQ(l.fitToPage, "True") << what;
    EXPECT_EQ(l.fitToWidth, "1") << what << ": one page wide";
    // A zero height together with a width of 1 keeps every column on one page width while the page
    // count grows with the rows.
    EXPECT_EQ(l.fitToHeight, "0") << what << ": as many pages tall as the rows need";
    EXPECT_EQ(l.titleRows, titleRows) << what << ": repeated on every printed page";
    EXPECT_EQ(l.freeze, freeze) << what;
    // &P and &N are the footer codes for the page number and the page count, so the second of two
    // pages prints "Sayfa 2 / 2".
    EXPECT_EQ(l.footer, "Sayfa &P / &N") << what;
}

// Every cell of the table (rows firstRow..lastRow, columns A..lastColumn) framed with a thin border.
void ExpectFramed(const PrintLayout& l, int firstRow, int lastRow, int lastColumn, const std::string& what) {
    // Gathers every unframed or absent cell instead of stopping at the first, so a failure lists
    // them all.
    std::vector<std::string> open;
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = 1; c <= lastColumn; ++c) {
            // Columns are 1-based here: (2, 13) names M2.
            const std::string name = XlsxCellName(r, c);
            const auto it = l.cells.find(name);
            if (it == l.cells.end() || !it->second.framed) open.push_back(name);
        }
    EXPECT_TRUE(open.empty()) << what << ": cells without a frame: " << ::testing::PrintToString(open);
    // Only column A of the row just below the table is checked. It must be either absent or
    // unframed.
    EXPECT_FALSE(l.cells.count(XlsxCellName(lastRow + 1, 1)) && l.cells.at(XlsxCellName(lastRow + 1, 1)).framed)
        << what << ": no frame below the table";
}

// The printed page shows every column title whole and, when given, the title as one phrase.
void ExpectWholeHeader(const printed::PageWords& page, const std::vector<std::string>& titles,
                       const std::string& title, const std::string& what) {
    // Comparing against an empty vector makes a failure print exactly which titles were cut.
    EXPECT_EQ(printed::MissingWords(page, titles), std::vector<std::string>{}) << what << ": column titles cut";
    if (!title.empty()) EXPECT_TRUE(printed::HasPhrase(page, title)) << what << ": title cut or missing: "
                                                                     << ::testing::PrintToString(page);
}

// Each test gets a private folder named by pid and test name, plus a document whose work root lies
// inside it and whose prompts go to the scripted prompt.
class Reports : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("reports-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears leftovers from an earlier run that had the same pid and test name before the work
        // folder is made.
        fs::remove_all(dir);
        fs::create_directories(dir / "work");
        CVemiraGNSSDoc::Options o;
        o.antennaTablePath = std::string(VEMIRA_SOURCE_RES) + "/AntenTip.txt";
        o.workRoot = (dir / "work").string();
        // The document keeps a pointer to this member. The member is declared before doc, so it
        // outlives the document.
        o.prompt = &prompt;
        doc = std::make_unique<CVemiraGNSSDoc>(o);
    }
    void TearDown() override {
        // The document is released first, while the folder it was given as its work root still
        // exists.
        doc.reset();
        fs::remove_all(dir);
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    std::string JobFile(const std::string& name, int points, int repeated) const {
        // Binary mode writes the job's "\n" line endings exactly as built; the file lands in the
        // test folder.
        std::ofstream(dir / name, std::ios::binary) << RepeatedSurveyJob(points, repeated);
        return Path(name);
    }
    // Uses front(), so at least one job must already be opened.
    const DatumZone& FirstZone() const { return doc->m_jobs.front()->m_datumZone; }
    // Absent cells read as "", so comparing with "" covers both an empty cell and a missing one.
    // Text comes back from the oracle quoted with ', numbers bare.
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
    // The title sits in the row above the template's column titles; rovers start on row 3 in
    // m_rovers order.
    EXPECT_EQ(Value(s, "K1"), "'Kesin Koordinat(ITRF -TM 3° 33° E)'");
    EXPECT_EQ(Value(s, "A2"), "'Nokta Adı'") << "the template's titles stay";
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(Value(s, "A" + std::to_string(3 + i)), "'" + doc->m_rovers[i]->m_strName + "'");
    EXPECT_EQ(Value(s, "A8"), "");
    const CGPSNokta& r = *doc->m_rovers[0];
    EXPECT_EQ(Value(s, "B3"), "'" + r.m_strSessionTime + "'");
    EXPECT_EQ(Value(s, "C3"), "40000");
    // Type "n" shows the epoch count was written as a number, not as text.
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
    // The antenna height column J shares the coordinates' three-decimal format.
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
    EXPECT_EQ(merges, (std::vector<std::string>{"A3:A4", "A5:A6", "O1:Q1", "O3:O4", "O5:O6", "P3:P4", "P5:P6", "Q3:Q4",
                                                "Q5:Q6"}))
        << "the pairs' cells and the template's title cells";
    // Each pair takes two rows from row 3, and column B numbers the pair's two measurements 1 and
    // 2.
    EXPECT_EQ(Value(s, "A3"), "'101'");
    EXPECT_EQ(Value(s, "A5"), "'102'");
    EXPECT_EQ(Value(s, "B3"), "1");
    EXPECT_EQ(Value(s, "B4"), "2");
    EXPECT_EQ(Value(s, "B6"), "2");
    const CEslesenNokta& p = doc->m_matches[0];
    // Finds the pair's second rover by ID, so its session time can be checked on the pair's second
    // row.
    const CGPSNokta* second = nullptr;
    for (const CGPSNokta* r : doc->m_rovers)
        if (r->m_nID == p.ID2()) second = r;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Value(s, "C4"), "'" + second->m_strSessionTime + "'");
    EXPECT_EQ(Value(s, "L3"), "482309.53703709063");
    EXPECT_EQ(Value(s, "L4"), "482309.58466385386");
    // O3 is the mean of the pair's two eastings: (482309.53703709063 + 482309.58466385386) / 2 =
    // 482309.56085047225.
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
    // Four merges for the remaining pair (A, O, P, Q) and one for the title O1:Q1.
    EXPECT_EQ(t.merges.size(), 5u) << "one pair and the title";
}

TEST_F(Reports, UnmatchedPointsAndTheCoordinateSystemWarning) {
    ASSERT_TRUE(doc->OnOpenDocument(Fixture("itrf33.rw5")));
    // A second job in another system joins the document, so the rovers no longer share one zone.
    ASSERT_TRUE(doc->OnOpenDocument(Fixture("ed50_33.rw5")));
    doc->MatchPoints();
    // Written in the first job's system, the ED-50 points are named in the warning's place.
    ASSERT_TRUE(WriteDocumentReport(*doc, ReportKind::Unmatched, FirstZone(), Path("un.xlsx")));
    // The mixed-system warning is shown once for the whole report, not once per point.
    EXPECT_EQ(prompt.CountShown("farklı koordinat sistemlerindeki işlerden"), 1);
    const OracleSheet s = ReadWithOpenpyxl(Path("un.xlsx"));
    EXPECT_EQ(Value(s, "K1"), "'Kesin Koordinat(ITRF -TM 3° 33° E)'");
    EXPECT_EQ(Value(s, "A3"), "'103'");
    EXPECT_EQ(Value(s, "A4"), "'103'") << "the ED-50 job's unmatched point";
    EXPECT_EQ(Value(s, "A5"), "");

    // Nothing to start from: no file, no message.
    prompt.shown.clear();
    // With no pairs the TKGM report returns false, writes no file and shows no prompt.
    doc->m_matches.clear();
    EXPECT_FALSE(WriteDocumentReport(*doc, ReportKind::Tkgm, FirstZone(), Path("none.xlsx")));
    EXPECT_FALSE(fs::exists(Path("none.xlsx")));
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(Reports, AFileThatCannotBeWrittenIsNamedAndLeftAsItWas) {
    ASSERT_TRUE(doc->OnOpenDocument(Fixture("itrf33.rw5")));
    // The parent folder does not exist, so the write fails, and the error text names the quoted
    // path.
    const std::string missing = Path("no-such-folder/rtk.xlsx");
    EXPECT_FALSE(WriteDocumentReport(*doc, ReportKind::AllPoints, FirstZone(), missing));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);
    EXPECT_NE(prompt.shown[0].text.find("\"" + missing + "\" dosyası yazılamadı: "), std::string::npos) << prompt.shown[0].text;

    // The target is a folder: the rename fails, the folder stays and no temporary file is left.
    fs::create_directories(Path("taken.xlsx/inner"));
    EXPECT_FALSE(WriteDocumentReport(*doc, ReportKind::AllPoints, FirstZone(), Path("taken.xlsx")));
    EXPECT_TRUE(fs::is_directory(Path("taken.xlsx/inner")));
    // Counts what remains in the test folder. The work folder from SetUp and the taken folder are
    // the only entries expected, so a leftover temporary file raises the count.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 2) << "work and taken.xlsx only";
}

TEST(ReportTemplates, TheGeneratorMakesTheTemplatesWeShip) {
    // The templates are written to a temporary folder and compared with the copies under the
    // source res folder.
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
            // Every template cell is a bold title.
            EXPECT_EQ(shipped.cells.at(cell).bold, "True") << name << " " << cell;
        }
    }
    const OracleSheet rtk = ReadWithOpenpyxl((dir / kRtkTemplateName).string());
    // Thirteen cells: one title per column A to M, all in row 2.
    EXPECT_EQ(rtk.cells.size(), 13u) << "titles in row 2 only";
    EXPECT_EQ(rtk.cells.at("M2").value, "'Elipsoit Yüksekliği (m)'");
    EXPECT_EQ(rtk.widths.size(), 13u);

    // Byte for byte: the shipped files are never edited by hand.
    for (const char* name : {kRtkTemplateName, kPolTemplateName}) {
        // The second check compares the raw zip members in order, so names, order and bytes must
        // all match the shipped files.
        ZipArchive made, shipped;
        ASSERT_TRUE(made.Open((dir / name).string(), error)) << error;
        ASSERT_TRUE(shipped.Open(std::string(VEMIRA_SOURCE_RES) + "/" + name, error)) << error;
        ASSERT_EQ(made.Members().size(), shipped.Members().size()) << name;
        for (size_t i = 0; i < made.Members().size(); ++i) {
            const std::string member = made.Members()[i].name;
            EXPECT_EQ(member, shipped.Members()[i].name) << name;
            std::string a, b;
            ASSERT_TRUE(made.Read(member, a, error)) << error;
            ASSERT_TRUE(shipped.Read(shipped.Members()[i].name, b, error)) << error;
            EXPECT_EQ(a, b) << name << " " << member << ": run make_report_templates res";
        }
    }
    // The folder is removed only when the test gets this far; a failed ASSERT returns early and
    // leaves it behind.
    fs::remove_all(dir);
}

TEST_F(Reports, TwentyThreePointsPrintOnOneFramedLandscapePage) {
    // 12 points with 11 repeats give 23 rovers. Matching pairs P001 to P011 with their B repeats,
    // leaving P012.
    ASSERT_TRUE(doc->OnOpenDocument(JobFile("rapor.rw5", 12, 11)));
    ASSERT_EQ(doc->m_rovers.size(), 23u);
    doc->MatchPoints();
    ASSERT_EQ(doc->m_matches.size(), 11u) << "P012 alone stays unmatched";
    const std::string all = Path("rtk.xlsx"), unmatched = Path("unmatched.xlsx");
    ASSERT_TRUE(WriteDocumentReport(*doc, ReportKind::AllPoints, FirstZone(), all));
    ASSERT_TRUE(WriteDocumentReport(*doc, ReportKind::Unmatched, FirstZone(), unmatched));
    const std::string title = "Kesin Koordinat(ITRF -TM 3° 33° E)";
    const std::vector<std::string> titles = Titles(kRtkColumnTitles, 13);

    const PrintLayout l = ReadPrintLayout(all);
    ExpectPrintSetUp(l, "$1:$2", "A3", "Rtk");
    // Row 2 holds the column titles and rows 3 to 25 the 23 rovers, across 13 columns.
    ExpectFramed(l, 2, 25, 13, "Rtk");
    // The only merge is the title over K to M, the last three columns.
    EXPECT_EQ(l.merges, std::vector<std::string>{"K1:M1"}) << "the title stays within the table's width";
    for (int c = 1; c <= 13; ++c) EXPECT_EQ(l.cells.at(XlsxCellName(2, c)).wrap, "True") << c;

    // One conversion covers both workbooks, with a LibreOffice profile folder inside the test
    // folder.
    ASSERT_TRUE(printed::ConvertToPdf({all, unmatched}, dir / "lo-profile"));
    EXPECT_EQ(printed::PageCount(PdfOf(all)), 1);
    const std::vector<printed::PageWords> pages = printed::ReadPages(PdfOf(all));
    ASSERT_EQ(pages.size(), 1u);
    ExpectWholeHeader(pages[0], titles, title, "Rtk");
    // P001 and P001B are distinct words, so each name must appear exactly once.
    for (const CGPSNokta* r : doc->m_rovers) EXPECT_EQ(printed::Count(pages[0], r->m_strName), 1) << r->m_strName;
    // LibreOffice shows the numbers in the locale it runs in: a decimal comma under a Turkish one.
    std::string northing = FormatFixed(doc->m_rovers.back()->m_dNorthing, 3), comma = northing;
    // FormatFixed with three decimals always has a point to swap for the comma.
    comma[comma.find('.')] = ',';
    EXPECT_GE(printed::Count(pages[0], northing) + printed::Count(pages[0], comma), 1)
        << "the last point's northing, in the table's last columns";
    EXPECT_TRUE(printed::HasPhrase(pages[0], "Sayfa 1 / 1"));

    const std::vector<printed::PageWords> alone = printed::ReadPages(PdfOf(unmatched));
    ASSERT_EQ(alone.size(), 1u);
    ExpectWholeHeader(alone[0], titles, title, "unmatched");
    // The unmatched report holds only P012, the point with no repeat.
    EXPECT_EQ(printed::Count(alone[0], "P012"), 1);
    EXPECT_EQ(printed::Count(alone[0], "P001"), 0);
}

TEST_F(Reports, TkgmReportPrintsEachPairWholeOnOnePageOfEveryColumn) {
    // 30 points, all repeated, give 30 pairs and 60 data rows (3 to 62) across 17 columns.
    ASSERT_TRUE(doc->OnOpenDocument(JobFile("tkgm.rw5", 30, 30)));
    doc->MatchPoints();
    ASSERT_EQ(doc->m_matches.size(), 30u);
    const std::string pol = Path("pol.xlsx");
    ASSERT_TRUE(WriteDocumentReport(*doc, ReportKind::Tkgm, FirstZone(), pol));

    const PrintLayout l = ReadPrintLayout(pol);
    ExpectPrintSetUp(l, "$1:$2", "A3", "TKGM");
    ExpectFramed(l, 2, 62, 17, "TKGM");
    // With data starting on row 3 this is 2 + 2 × pairs per page. The value is always even, so the
    // break falls after the second row of a pair.
    const int lastRowOfPage = kReportFirstDataRow - 1 + 2 * kPolPairsPerPage;
    EXPECT_EQ(l.rowBreaks, std::vector<int>{lastRowOfPage}) << "a page ends after a pair's second row";
    // r runs 3, 5, … 61: the top row of each pair.
    for (int r = 3; r < 63; r += 2)
        for (const char* column : {"A", "O", "P", "Q"}) {
            const std::string top = column + std::to_string(r);
            EXPECT_EQ(l.cells.at(top).vertical, "center") << top << ": merged over the pair, read on its middle";
            EXPECT_NE(std::find(l.merges.begin(), l.merges.end(), top + ":" + column + std::to_string(r + 1)),
                      l.merges.end()) << top;
        }

    ASSERT_TRUE(printed::ConvertToPdf({pol}, dir / "lo-profile"));
    const std::vector<printed::PageWords> pages = printed::ReadPages(PdfOf(pol));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(printed::PageCount(PdfOf(pol)), 2);
    std::map<std::string, int> names;
    for (size_t i = 0; i < pages.size(); ++i) {
        const std::string what = "TKGM page " + std::to_string(i + 1);
        ExpectWholeHeader(pages[i], Titles(kPolColumnTitles, 17), "Kesin Koordinat(ITRF -TM 3° 33° E)", what);
        // Each pair has one record from 2024-06-14 and one from its repeat on 2024-06-21. Equal
        // counts on a page mean no pair is split across the break.
        EXPECT_EQ(printed::Count(pages[i], "2024-06-14"), printed::Count(pages[i], "2024-06-21"))
            << what << ": both measurements of every pair on the page";
        EXPECT_TRUE(printed::HasPhrase(pages[i], "Sayfa " + std::to_string(i + 1) + " / 2")) << what;
        // Counts four-character names P001 to P030 from the merged A cells. The five-character
        // repeat names are skipped, so each point is expected once across both pages.
        for (const std::string& w : pages[i])
            if (w.size() == 4 && w[0] == 'P' && w[1] == '0') ++names[w];
    }
    // The first page holds exactly one page's worth of pairs, so the second page holds the rest.
    EXPECT_EQ(printed::Count(pages[0], "2024-06-14"), kPolPairsPerPage);
    EXPECT_EQ(names.size(), 30u);
    for (const auto& [name, n] : names) EXPECT_EQ(n, 1) << name << " printed whole once";
}

TEST(GridExport, PrintsOnePageWideWithTheColumnTitlesOnEveryPage) {
    testsupport::TempFolder dir("grid-print");
    PointTable table;
    // Thirteen titles for columns A to M, matching the frame checked below.
    table.titles = {"Sıra", "Nokta Adı", "Sağa", "Yukarı", "Elipsoit Yük.", "Enlem", "Boylam", "Kod",
                    "Kartezyen X", "Kartezyen Y", "Kartezyen Z", "Anten Yüksekliği", "Ölçü Zamanı"};
    for (int i = 1; i <= 70; ++i) {
        const std::string e = FormatFixed(482300.0 + i * 24.1234, 3), n = FormatFixed(4419200.0 + i * 31.4321, 3);
        // Every seventh row (7, 14, …) has an empty code cell, so the frame must cover empty cells
        // too.
        table.rows.push_back({std::to_string(i), "N" + std::to_string(1000 + i), e, n, "905.125", "39.906944",
                              "32.793056", i % 7 ? "DIREK" : "", "4119128.220", "2653890.442", "4070644.964",
                              "2.000", "2024-06-14  08:20:11"});
        table.rowIds.push_back(i);
    }
    const std::string path = dir.Path("excelnokta.xlsx");
    std::string error;
    ASSERT_TRUE(WritePointTableWorkbook(path, table, error)) << error;

    const PrintLayout l = ReadPrintLayout(path);
    // The grid export has one title row, so row 1 repeats on each page and the freeze sits at A2.
    ExpectPrintSetUp(l, "$1:$1", "A2", "grid");
    // Row 1 holds the titles and rows 2 to 71 the 70 points.
    ExpectFramed(l, 1, 71, 13, "grid");

    ASSERT_TRUE(printed::ConvertToPdf({path}, dir.path / "lo-profile"));
    const std::vector<printed::PageWords> pages = printed::ReadPages(PdfOf(path));
    ASSERT_GE(pages.size(), 2u) << "70 rows need a second page";
    std::map<std::string, int> names;
    for (size_t i = 0; i < pages.size(); ++i) {
        ExpectWholeHeader(pages[i], table.titles, "", "grid page " + std::to_string(i + 1));
        // Each page shows a time from the last column, which shows no column was pushed to a page
        // of its own.
        EXPECT_GT(printed::Count(pages[i], "2024-06-14"), 0) << "the last column is on page " << i + 1;
        for (const std::string& w : pages[i])
            if (w.size() == 5 && w[0] == 'N' && w[1] == '1') ++names[w];
    }
    EXPECT_EQ(names.size(), 70u) << "every row printed";
}
