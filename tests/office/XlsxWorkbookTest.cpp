// The workbook layer against python3-openpyxl as the independent reader: values, their types, merges and
// the styles a template brings, page breaks; the sheet reader against workbooks that openpyxl and we wrote.
#include "CommandOutput.h"
#include "OpenpyxlOracle.h"
#include "XlsxCellName.h"
#include "XlsxPackage.h"
#include "XlsxSheetReader.h"
#include "XlsxWorkbook.h"
#include "ZipArchive.h"
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The tests below expect this fixture's first sheet to be "Rapor", followed by a second sheet
// "Diğer". They also expect a bold title in A1 merged over A1:C1, the shared string "Sağa" in A2,
// 12.5 in B2, a "0.000" format on B3 and a formula in C4.
const std::string kTemplate = std::string(VEMIRA_TEST_FIXTURES) + "/office/template.xlsx";

// Gives each test its own empty folder under the system temp directory, so Leftovers can tell
// files a save left behind from the one expected.
class XlsxWorkbookTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two test binaries running at once apart, and the test name keeps
        // tests of one binary apart. For example, pid 4711 running the page-break test gives
        // "xlsx-test-4711-PageBreaksStandOnceInTheirPlaceOfTheSheet".
        dir = fs::temp_directory_path() / ("xlsx-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes the folder before creating it, so files from a killed earlier run with the same
        // pid and name cannot show up as leftovers.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    // Entries of the folder other than the given file (temporary files left behind).
    std::vector<std::string> Leftovers(const std::string& keep) const {
        std::vector<std::string> out;
        // Looks only at direct entries. Any name other than `keep`, such as a temporary file a
        // save left behind, makes the result non-empty.
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename() != keep) out.push_back(e.path().filename().string());
        return out;
    }
    fs::path dir;
};

// Returns one member of a saved package as bytes. A missing member gives an empty string rather
// than a failure, so callers can test for absence with find() == npos. A package that does not
// open fails the test through the EXPECT.
std::string Member(const std::string& path, const std::string& name) {
    ZipArchive zip;
    std::string error, bytes;
    EXPECT_TRUE(zip.Open(path, error)) << error;
    if (zip.Find(name)) EXPECT_TRUE(zip.Read(name, bytes, error)) << error;
    return bytes;
}

}  // namespace

// Column letters count in bijective base 26: 27 is AA (26+1), 52 is AZ (26+26) and 53 is BA
// (2·26+1). XFD is 24·676+6·26+4 = 16384, the last column; 1048576 is the last row.
TEST(XlsxCellNameTest, NamesAndParsing) {
    const struct { int row, column; const char* name; } cases[] = {
        {1, 1, "A1"}, {12, 26, "Z12"}, {3, 27, "AA3"}, {7, 52, "AZ7"}, {9, 53, "BA9"},
        {1048576, 16384, "XFD1048576"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XlsxCellName(c.row, c.column), c.name);
        int r = 0, col = 0;
        ASSERT_TRUE(ParseXlsxCellName(c.name, r, col)) << c.name;
        EXPECT_EQ(r, c.row);
        EXPECT_EQ(col, c.column);
    }
    int r = 0, c = 0;
    // Lower-case letters and the dollar signs of absolute references are accepted: "$b$3" parses
    // to row 3, column 2.
    EXPECT_TRUE(ParseXlsxCellName("$b$3", r, c));
    EXPECT_EQ(r, 3);
    EXPECT_EQ(c, 2);
    // Each of these lacks a letter or a row part, has them in the wrong order, carries a sign, or
    // lies past the sheet. XFE would be column 16385 and A1048577 is one row past the last.
    for (const char* bad : {"", "A", "3", "A0", "XFE1", "A1048577", "A1B", "1A", "A-1"})
        EXPECT_FALSE(ParseXlsxCellName(bad, r, c)) << bad;
    // A position outside the sheet yields an empty name rather than a wrong one.
    EXPECT_EQ(XlsxCellName(0, 1), "");
    EXPECT_EQ(XlsxCellName(1, 16385), "");
}

// Writes every value kind into a new blank workbook and checks what openpyxl sees: the type
// letter, the repr of the value, bold, number format, merges and column widths.
TEST_F(XlsxWorkbookTest, BlankWorkbookValuesTypesAndMergesAsOpenpyxlReadsThem) {
    XlsxWorkbook book;
    book.NewBlank("Çıktı");
    // Angle brackets, ampersand and quotes must be escaped in the sheet XML; openpyxl reading them
    // back intact shows they were.
    EXPECT_TRUE(book.SetText(1, 1, "Nokta Adı <şğü> & \"x\"", XlsxWorkbook::kStyleBold));
    EXPECT_TRUE(book.SetText("B1", " baştaki boşluk "));
    EXPECT_TRUE(book.SetInteger(2, 1, 42));
    // -7000000000 does not fit in 32 bits, and the expected "-7000000000" shows the full 64-bit
    // value is written.
    EXPECT_TRUE(book.SetInteger(2, 2, -7000000000LL));
    EXPECT_TRUE(book.SetDouble(2, 3, 500123.457, XlsxWorkbook::kStyleFixed3));
    EXPECT_TRUE(book.SetFloat("D2", 1.23f));
    EXPECT_TRUE(book.SetFloat("E2", 850.25f));
    EXPECT_TRUE(book.SetDouble("F2", 0.1));
    // The control character \x01 is not allowed in XML 1.0 text. The expectation below shows it
    // arriving as a question mark.
    EXPECT_TRUE(book.SetText(3, 1, "kontrol\x01karakteri"));
    // Written out of order and overwritten: the last value counts, rows and cells stay sorted.
    EXPECT_TRUE(book.SetText(5, 3, "sonra"));
    EXPECT_TRUE(book.SetText(5, 1, "önce"));
    // Overwrites A5 a second time: the expected value is the number 1, so the last write wins and
    // the cell's type changes from text to number.
    EXPECT_TRUE(book.SetInteger(5, 1, 1));
    EXPECT_TRUE(book.MergeCells("A7", "C8"));
    // Repeating an existing range by row and column returns true, but sheet.merges still holds it
    // once.
    EXPECT_TRUE(book.MergeCells(7, 1, 8, 3));   // the same range again: one merge
    // C8:D9 shares C8 with A7:C8, so it is refused.
    EXPECT_FALSE(book.MergeCells("C8", "D9"));  // overlaps
    EXPECT_FALSE(book.SetText("1A", "x"));      // no cell name: nothing written
    EXPECT_TRUE(book.SetColumnWidth(3, 14.5));
    EXPECT_TRUE(book.SetColumnWidth(1, 20));
    // A negative width is refused. The widths come back ordered A then C even though C was set
    // first.
    EXPECT_FALSE(book.SetColumnWidth(2, -1));

    std::string error;
    ASSERT_TRUE(book.SaveAs(Path("blank.xlsx"), error)) << error;
    // A successful save leaves only the target file in the folder.
    EXPECT_TRUE(Leftovers("blank.xlsx").empty());

    const OracleSheet sheet = ReadWithOpenpyxl(Path("blank.xlsx"));
    EXPECT_EQ(sheet.sheets, std::vector<std::string>{"Çıktı"});
    const std::map<std::string, std::pair<std::string, std::string>> expected{
        {"A1", {"s", "'Nokta Adı <şğü> & \"x\"'"}}, {"B1", {"s", "' baştaki boşluk '"}},
        {"A2", {"n", "42"}},          {"B2", {"n", "-7000000000"}}, {"C2", {"n", "500123.457"}},
        {"D2", {"n", "1.23"}},        {"E2", {"n", "850.25"}},      {"F2", {"n", "0.1"}},
        {"A3", {"s", "'kontrol?karakteri'"}}, {"A5", {"n", "1"}},   {"C5", {"s", "'sonra'"}},
    };
    // Comparing sizes ensures no cell beyond the expected eleven exists, for example one from the
    // refused "1A" write.
    EXPECT_EQ(sheet.cells.size(), expected.size());
    for (const auto& [cell, tv] : expected) {
        const auto it = sheet.cells.find(cell);
        ASSERT_NE(it, sheet.cells.end()) << cell;
        EXPECT_EQ(it->second.type, tv.first) << cell;
        EXPECT_EQ(it->second.value, tv.second) << cell;
    }
    EXPECT_EQ(sheet.cells.at("A1").bold, "True");
    EXPECT_EQ(sheet.cells.at("C2").format, "0.000");
    EXPECT_EQ(sheet.merges, std::vector<std::string>{"A7:C8"});
    EXPECT_EQ(sheet.widths, (std::vector<std::string>{"A 20.0", "C 14.5"}));
    // The float is stored as its shortest decimal, not as the double it widens to.
    const std::string xml = Member(Path("blank.xlsx"), "xl/worksheets/sheet1.xml");
    // Widened to double, 1.23f is 1.2300000190734863; the member must hold the float's shortest
    // decimal, "1.23".
    EXPECT_NE(xml.find("<v>1.23</v>"), std::string::npos);
    EXPECT_EQ(xml.find("1.2300000"), std::string::npos);
}

TEST_F(XlsxWorkbookTest, TemplateKeepsStylesOtherSheetsAndFindsTheFirstSheetThroughRelationships) {
    XlsxWorkbook book;
    std::string error;
    ASSERT_TRUE(book.OpenTemplate(kTemplate, error)) << error;
    EXPECT_EQ(book.SheetName(), "Rapor");
    // CellStyle gives the style index of A1; writing new text into that cell must keep it.
    EXPECT_EQ(book.CellStyle(1, 1), 1);             // the bold title
    EXPECT_TRUE(book.SetText("A1", "Yeni Başlık"));  // keeps the bold style
    EXPECT_TRUE(book.SetDouble("B3", 4400000.1));    // keeps "0.000"
    EXPECT_TRUE(book.SetFloat("C4", 2.5f));          // replaces the formula
    EXPECT_TRUE(book.SetText("D10", "yeni satır"));
    EXPECT_FALSE(book.MergeCells("B1", "D1"));       // overlaps the template's A1:C1
    EXPECT_TRUE(book.MergeCells("A12", "B12"));
    ASSERT_TRUE(book.SaveAs(Path("out.xlsx"), error)) << error;

    const OracleSheet sheet = ReadWithOpenpyxl(Path("out.xlsx"));
    // The template's sheets stay in their order, with the untouched "Diğer" second.
    EXPECT_EQ(sheet.sheets, (std::vector<std::string>{"Rapor", "Diğer"}));
    EXPECT_EQ(sheet.cells.at("A1").value, "'Yeni Başlık'");
    EXPECT_EQ(sheet.cells.at("A1").bold, "True");
    EXPECT_EQ(sheet.cells.at("A2").value, "'Sağa'");  // shared string of the template, untouched
    EXPECT_EQ(sheet.cells.at("B2").value, "12.5");
    EXPECT_EQ(sheet.cells.at("B3").value, "4400000.1");
    EXPECT_EQ(sheet.cells.at("B3").format, "0.000");
    EXPECT_EQ(sheet.cells.at("C4").value, "2.5");
    EXPECT_EQ(sheet.cells.at("D10").value, "'yeni satır'");
    EXPECT_EQ(sheet.merges, (std::vector<std::string>{"A1:C1", "A12:B12"}));
    // The other sheet is copied as it was; the calculation chain is gone from the package and its lists.
    EXPECT_NE(Member(Path("out.xlsx"), "xl/worksheets/sheet1.xml").find("ba"), std::string::npos);
    ZipArchive zip;
    ASSERT_TRUE(zip.Open(Path("out.xlsx"), error)) << error;
    // The calculation chain is checked in the member list and in both lists that name parts, since
    // they must agree.
    EXPECT_EQ(zip.Find("xl/calcChain.xml"), nullptr);
    EXPECT_EQ(Member(Path("out.xlsx"), "[Content_Types].xml").find("calcChain"), std::string::npos);
    EXPECT_EQ(Member(Path("out.xlsx"), "xl/_rels/workbook.xml.rels").find("calcChain"), std::string::npos);
}

// Failure paths: a refused value makes SaveAs fail later, and the existing target keeps its old
// bytes with no temporary file beside it.
TEST_F(XlsxWorkbookTest, RefusedValueOrUnwritableTargetLeavesNothingAndKeepsTheOldFile) {
    {
        std::ofstream(Path("keep.xlsx")) << "old";
    }
    XlsxWorkbook book;
    book.NewBlank();
    EXPECT_TRUE(book.SetDouble(1, 1, 1.5));
    // NaN and infinity are refused when set, and the workbook then refuses to save at all.
    EXPECT_FALSE(book.SetDouble(2, 2, std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(book.SetFloat(3, 3, std::numeric_limits<float>::infinity()));
    std::string error;
    EXPECT_FALSE(book.SaveAs(Path("keep.xlsx"), error));
    // rfind(x, 0) == 0 is a starts-with test: the message must begin with B2, the first refused
    // cell.
    EXPECT_EQ(error.rfind("B2", 0), 0u) << error;
    std::ifstream in(Path("keep.xlsx"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
    EXPECT_TRUE(Leftovers("keep.xlsx").empty());

    XlsxWorkbook other;
    other.NewBlank();
    other.SetText(1, 1, "x");
    EXPECT_FALSE(other.SaveAs(Path("no-such-folder/out.xlsx"), error));
    EXPECT_FALSE(error.empty());
    // A cell outside the sheet is refused like a value that is no number.
    EXPECT_FALSE(other.SetText(0, 1, "x"));
    EXPECT_FALSE(other.SaveAs(Path("outside.xlsx"), error));
    EXPECT_FALSE(fs::exists(Path("outside.xlsx")));

    // A workbook given neither NewBlank nor OpenTemplate takes no values and writes nothing.
    XlsxWorkbook notOpen;
    EXPECT_FALSE(notOpen.SetText(1, 1, "x"));
    EXPECT_FALSE(notOpen.SaveAs(Path("never.xlsx"), error));
    EXPECT_FALSE(fs::exists(Path("never.xlsx")));
}

TEST_F(XlsxWorkbookTest, ReaderReadsSharedInlineRichAndNumbers) {
    XlsxSheetValues values;
    std::string error;
    ASSERT_TRUE(ReadXlsxFirstSheet(kTemplate, values, error)) << error;
    EXPECT_EQ(values.SheetName(), "Rapor");
    EXPECT_EQ(values.Text(1, 1), "Başlık");   // inline
    EXPECT_EQ(values.Text(2, 1), "Sağa");     // shared
    EXPECT_EQ(values.Text(3, 1), "Zengin");   // rich text runs, phonetic run left out
    ASSERT_NE(values.Find(2, 2), nullptr);
    EXPECT_EQ(values.Find(2, 2)->type, XlsxValue::Type::Number);
    EXPECT_DOUBLE_EQ(values.Find(2, 2)->number, 12.5);
    EXPECT_EQ(values.Find(3, 2), nullptr);    // a styled cell without value
    EXPECT_EQ(values.Find(4, 3), nullptr);    // a formula without cached value

    // What we write reads back the same; openpyxl writes a workbook we read as well.
    XlsxWorkbook book;
    book.NewBlank();
    book.SetText(1, 1, "İstasyon");
    book.SetFloat(1, 2, 0.3f);
    book.SetInteger(4, 3, 12);
    // Round trip of our own output: 0.3f reads back as "0.3", so the float is again stored as its
    // shortest decimal. MaxRow and MaxColumn follow from the highest filled cell, C4.
    ASSERT_TRUE(book.SaveAs(Path("ours.xlsx"), error));
    ASSERT_TRUE(ReadXlsxFirstSheet(Path("ours.xlsx"), values, error)) << error;
    EXPECT_EQ(values.Text(1, 1), "İstasyon");
    EXPECT_EQ(values.Text(1, 2), "0.3");
    EXPECT_EQ(values.Text(4, 3), "12");
    EXPECT_EQ(values.MaxRow(), 4);
    EXPECT_EQ(values.MaxColumn(), 3);

    std::string out;
    // openpyxl writes True into A1, which the reader must report with the Boolean type.
    ASSERT_EQ(testsupport::RunCommand("/usr/bin/python3 -c \"import openpyxl; wb = openpyxl.Workbook(); "
                                      "ws = wb.active; ws['B2'] = 'Kuzey'; ws['C2'] = 4400000.125; "
                                      "ws['A1'] = True; wb.save('" + Path("py.xlsx") + "')\"", out), 0);
    ASSERT_TRUE(ReadXlsxFirstSheet(Path("py.xlsx"), values, error)) << error;
    EXPECT_EQ(values.Text(2, 2), "Kuzey");
    // 4400000.125 is exact in binary, so the number survives without rounding.
    EXPECT_DOUBLE_EQ(values.Find(2, 3)->number, 4400000.125);
    EXPECT_EQ(values.Find(1, 1)->type, XlsxValue::Type::Boolean);
}

TEST_F(XlsxWorkbookTest, ReaderRefusesWhatIsNoWorkbook) {
    std::ofstream(Path("text.xlsx")) << "not a zip";
    std::string out;
    // Python's zipfile makes a valid archive holding only a.txt, with no workbook parts. The
    // command's result is not checked.
    testsupport::RunCommand("cd '" + dir.string() + "' && echo x > a.txt && /usr/bin/python3 -c \"import zipfile; "
                            "z = zipfile.ZipFile('plain.zip', 'w'); z.write('a.txt'); z.close()\"", out);
    XlsxSheetValues values;
    std::string error;
    for (const char* name : {"text.xlsx", "plain.zip", "missing.xlsx"}) {
        // Clearing the error each round keeps a message from an earlier name from satisfying the
        // check.
        error.clear();
        EXPECT_FALSE(ReadXlsxFirstSheet(Path(name), values, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        XlsxWorkbook book;
        EXPECT_FALSE(book.OpenTemplate(Path(name), error)) << name;
        EXPECT_FALSE(book.IsOpen());
    }
}

TEST_F(XlsxWorkbookTest, PageBreaksStandOnceInTheirPlaceOfTheSheet) {
    // A template held in memory whose sheet ends in elements on both sides of the breaks' place.
    std::vector<XlsxPackagePart> members;
    std::string error;
    XlsxParts parts;
    {
        ZipArchive zip;
        ASSERT_TRUE(zip.Open(kTemplate, error)) << error;
        // LocateXlsxParts gives the first sheet's member name, found through the relationships;
        // the sheet is edited and later read back by that name.
        ASSERT_TRUE(LocateXlsxParts(zip, parts, error)) << error;
        for (const ZipMember& m : zip.Members()) {
            members.push_back({m.name, {}});
            ASSERT_TRUE(zip.Read(m.name, members.back().bytes, error)) << error;
        }
    }
    // The pointer is taken only after every push_back, so vector growth cannot invalidate it.
    XlsxPackagePart* sheet = nullptr;
    for (XlsxPackagePart& m : members)
        if (m.name == parts.firstSheet) sheet = &m;
    ASSERT_NE(sheet, nullptr);
    // The new elements go just before the root's closing tag. The breaks' place lies between
    // headerFooter and ignoredErrors, so the saved order can be checked on both sides.
    const size_t end = sheet->bytes.rfind("</worksheet>");
    ASSERT_NE(end, std::string::npos);
    sheet->bytes.insert(end, "<pageSetup orientation=\"landscape\"/><headerFooter><oddFooter>&amp;CSayfa &amp;P</oddFooter>"
                             "</headerFooter><ignoredErrors><ignoredError sqref=\"A1\" numberStoredAsText=\"1\"/>"
                             "</ignoredErrors>");

    XlsxWorkbook book;
    ASSERT_TRUE(book.OpenTemplate(members, error)) << error;
    EXPECT_EQ(book.SheetName(), "Rapor");
    // Adding 40 twice and 10 out of order must yield two breaks, sorted, each once.
    EXPECT_TRUE(book.AddPageBreakAfterRow(40));
    EXPECT_TRUE(book.AddPageBreakAfterRow(10));
    EXPECT_TRUE(book.AddPageBreakAfterRow(40));
    EXPECT_FALSE(book.AddPageBreakAfterRow(0));
    // 1048576 is the last row, so there is no row below it to break after.
    EXPECT_FALSE(book.AddPageBreakAfterRow(1048576)) << "no row below the last one";
    ASSERT_TRUE(book.SaveAs(Path("breaks.xlsx"), error)) << error;

    const std::string xml = Member(Path("breaks.xlsx"), parts.firstSheet);
    const size_t footer = xml.find("<headerFooter>"), breaks = xml.find("<rowBreaks"), ignored = xml.find("<ignoredErrors>");
    ASSERT_NE(breaks, std::string::npos);
    EXPECT_LT(footer, breaks) << "the schema's order, which Excel insists on";
    EXPECT_LT(breaks, ignored);
    // Both counts are 2, and each break spans to 16383, one less than the 16384 columns.
    EXPECT_NE(xml.find("<rowBreaks count=\"2\" manualBreakCount=\"2\"><brk id=\"10\" max=\"16383\" man=\"1\"/>"
                       "<brk id=\"40\" max=\"16383\" man=\"1\"/></rowBreaks>"),
              std::string::npos)
        << xml.substr(breaks, 200);
    std::string py;
    // openpyxl parses the saved sheet independently and must see both breaks as manual.
    ASSERT_EQ(testsupport::RunCommand("/usr/bin/python3 -c \"import sys, openpyxl\n"
                                      "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                      "print([(b.id, b.man) for b in ws.row_breaks.brk])\" '" + Path("breaks.xlsx") + "'",
                                      py),
              0);
    EXPECT_EQ(py, "[(10, True), (40, True)]\n");

    // A sheet takes as many breaks as Excel keeps, no more.
    XlsxWorkbook many;
    many.NewBlank();
    // Breaks after rows 2 through 2052 make 1026 accepted breaks; the 1027th is refused.
    for (int i = 1; i <= 1026; ++i) ASSERT_TRUE(many.AddPageBreakAfterRow(i * 2));
    EXPECT_FALSE(many.AddPageBreakAfterRow(5000));

    // Members that make no workbook are refused like such a file.
    XlsxWorkbook broken;
    // A lone workbook part with no relationships or sheet is refused, and the workbook stays
    // closed.
    EXPECT_FALSE(broken.OpenTemplate(std::vector<XlsxPackagePart>{{"xl/workbook.xml", "<workbook/>"}}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(broken.IsOpen());
}
