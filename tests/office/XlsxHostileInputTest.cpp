// Workbooks built to hurt: parts that inflate to gigabytes, a sheet of a million rows, row numbers and
// shared-string indexes that are no whole numbers, templates that hold the writer's old marker text or
// two sheet-data elements, and templates whose shared strings cannot be read. Big files are made here at
// run time (a 500 MB part is half a megabyte packed); memory is checked in a child process with a limited
// address space, and through the reader's own refusal when a limit is passed.
#include "MemoryLimit.h"
#include "OpenpyxlOracle.h"
#include "TempFolder.h"
#include "XlsxBuilder.h"
#include "XlsxSheetReader.h"
#include "XlsxWorkbook.h"
#include "ZipArchive.h"
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using testsupport::PackedPart;

namespace {

std::string Hostile(const std::string& name) { return std::string(VEMIRA_TEST_FIXTURES) + "/office/hostile/" + name; }

constexpr unsigned long long kMB = 1ull << 20;

// A workbook of one small sheet (P1 in A3, its easting in B3) and eight parts nobody reads, each 500 MB of
// zeros when inflated: a file of about 4 MB.
std::string WorkbookWithHugeUnusedParts(const testsupport::TempFolder& dir) {
    const std::string sheet = std::string(testsupport::kSheetHead) +
                              "<sheetData><row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>P1</t></is></c>"
                              "<c r=\"B3\"><v>458123.456</v></c></row></sheetData></worksheet>";
    std::vector<PackedPart> parts = testsupport::XlsxPackageAround(testsupport::Deflated("", sheet));
    const PackedPart zeros = testsupport::Zeros("", 500u << 20);
    for (int i = 1; i <= 8; ++i) {
        PackedPart unused = zeros;
        unused.name = "xl/media/unused" + std::to_string(i) + ".bin";
        parts.push_back(unused);
    }
    const std::string path = dir.Path("unused.xlsx");
    testsupport::WriteZipFile(path, parts);
    return path;
}

// The sheet XML of `rows` rows, row r holding the number r in column A, made piece by piece.
PackedPart RowsSheet(int rows) {
    int next = 0;
    return testsupport::DeflatedStream("", [&](std::string& piece) {
        if (next == 0) piece = std::string(testsupport::kSheetHead) + "<sheetData>";
        for (int n = 0; n < 20000 && next < rows; ++n) {
            ++next;
            const std::string r = std::to_string(next);
            piece += "<row r=\"" + r + "\"><c r=\"A" + r + "\"><v>" + r + "</v></c></row>";
        }
        if (next < rows) return true;
        piece += "</sheetData></worksheet>";
        return false;
    });
}

} // namespace

// The reader inflates the relationships, the workbook and the first sheet only: eight unused parts of
// 500 MB cost nothing, and the whole read fits a limit of one megabyte. The writer copies such parts
// packed, byte for byte, without inflating them either.
TEST(XlsxHostileInput, UnusedHugePartsAreNeverInflated) {
    testsupport::TempFolder dir("xlsx_unused");
    const std::string path = WorkbookWithHugeUnusedParts(dir);
    EXPECT_LT(fs::file_size(path), 5 * kMB);

    XlsxReadOptions small;
    small.inflateLimit = kMB;
    XlsxSheetValues values;
    std::string error;
    ASSERT_TRUE(ReadXlsxFirstSheet(path, values, error, small)) << error;
    EXPECT_EQ(values.Text(3, 1), "P1");
    EXPECT_EQ(values.Text(3, 2), "458123.456");

    EXPECT_EQ(testsupport::RunWithMemoryLimit(128 * kMB, [&] {
        XlsxSheetValues v;
        std::string e;
        return ReadXlsxFirstSheet(path, v, e) && v.Text(3, 1) == "P1";
    }), 0);

    const std::string saved = dir.Path("saved.xlsx");
    EXPECT_EQ(testsupport::RunWithMemoryLimit(128 * kMB, [&] {
        XlsxWorkbook book;
        std::string e;
        return book.OpenTemplate(path, e) && book.SetText(1, 1, "Başlık") && book.SaveAs(saved, e);
    }), 0);
    ZipArchive in, out;
    ASSERT_TRUE(in.Open(path, error)) << error;
    ASSERT_TRUE(out.Open(saved, error)) << error;
    for (int i = 1; i <= 8; ++i) {
        const std::string name = "xl/media/unused" + std::to_string(i) + ".bin";
        ASSERT_NE(out.Find(name), nullptr) << name;
        EXPECT_EQ(out.Find(name)->size, 500ull << 20);
        EXPECT_EQ(out.Find(name)->crc, in.Find(name)->crc);
        std::string packedIn, packedOut;
        ASSERT_TRUE(in.ReadPacked(name, packedIn, error) && out.ReadPacked(name, packedOut, error)) << error;
        EXPECT_EQ(packedIn, packedOut);
    }
    EXPECT_EQ(out.Inflated() + in.Inflated(), 0u);
    ASSERT_TRUE(ReadXlsxFirstSheet(saved, values, error, small)) << error;
    EXPECT_EQ(values.Text(1, 1), "Başlık");
    EXPECT_EQ(values.Text(3, 1), "P1");
}

// A part the reader holds whole (the shared strings) whose declared size passes the limit is refused before
// a byte of it is inflated; the sheet, which is streamed, is refused as soon as it inflates past the limit.
TEST(XlsxHostileInput, PartsPastTheLimitAreRefused) {
    testsupport::TempFolder dir("xlsx_limit");
    const std::string declared = dir.Path("declared.xlsx");
    std::vector<PackedPart> parts = testsupport::XlsxPackageAround(
        testsupport::Deflated("", std::string(testsupport::kSheetHead) + "<sheetData/></worksheet>"), "<sst/>");
    parts.back() = testsupport::Zeros("xl/sharedStrings.xml", 500u << 20);
    testsupport::WriteZipFile(declared, parts);
    XlsxSheetValues values;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ReadXlsxFirstSheet(declared, values, error));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.5);
    EXPECT_NE(error.find("\"xl/sharedStrings.xml\" çok büyük"), std::string::npos) << error;

    const std::string big = dir.Path("big.xlsx");
    testsupport::WriteZipFile(big, testsupport::XlsxPackageAround(RowsSheet(100000)));
    XlsxReadOptions small;
    small.inflateLimit = kMB;
    EXPECT_FALSE(ReadXlsxFirstSheet(big, values, error, small));
    EXPECT_NE(error.find("çok büyük"), std::string::npos) << error;
    EXPECT_TRUE(ReadXlsxFirstSheet(big, values, error)) << error;
    EXPECT_EQ(values.MaxRow(), 100000);
}

// A sheet of all 1,048,576 rows is read as a stream: every row reaches the visitor while the process may
// grow by no more than 64 MB; the reader that holds every value refuses it with a message instead.
TEST(XlsxHostileInput, MillionRowSheetIsStreamedInBoundedMemory) {
    testsupport::TempFolder dir("xlsx_rows");
    const std::string path = dir.Path("rows.xlsx");
    testsupport::WriteZipFile(path, testsupport::XlsxPackageAround(RowsSheet(1048576)));

    EXPECT_EQ(testsupport::RunWithMemoryLimit(64 * kMB, [&] {
        long long cells = 0, sum = 0;
        int lastRow = 0;
        std::string error;
        const bool ok = StreamXlsxFirstSheet(path, [&](int row, int column, const XlsxValue& v) {
            ++cells;
            sum += static_cast<long long>(v.number);
            lastRow = row;
            return column == 1 && v.number == row;
        }, error);
        return ok && cells == 1048576 && lastRow == 1048576 && sum == 1048576ll * 1048577 / 2;
    }), 0);

    XlsxReadOptions options;
    options.maxCells = 1000;
    XlsxSheetValues values;
    std::string error;
    EXPECT_FALSE(ReadXlsxFirstSheet(path, values, error, options));
    EXPECT_EQ(error, "sayfada çok fazla dolu hücre var (en çok 1000 okunur)");
    EXPECT_EQ(values.MaxRow(), 0);

    // A visitor that has what it needs stops the reading early; that is no fault.
    int seen = 0;
    EXPECT_TRUE(StreamXlsxFirstSheet(path, [&](int, int, const XlsxValue&) { return ++seen < 10; }, error)) << error;
    EXPECT_EQ(seen, 10);
}

// Row numbers, cell names and shared-string indexes are read whole, and rows and cells in order; anything
// else refuses the file with the reason (the old reader took "4294967299" for row 3 and "0abc" for 0).
TEST(XlsxHostileInput, RowNumbersIndexesAndValuesAreReadExactly) {
    struct Case {
        const char* what;
        std::string sheetData;
        const char* fragment;  // nullptr: read, and A3 (or the named cell) holds `value`
        const char* value = "";
    };
    const std::string sst = testsupport::SharedStrings({"P1", "P2"});
    const Case cases[] = {
        {"plain row", "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>1</v></c></row>", nullptr, "P2"},
        {"blanks around numbers", "<row r=\" 3 \"><c r=\"A3\" t=\"s\"><v> 0 </v></c></row>", nullptr, "P1"},
        {"rows and cells counted on", "<row r=\"2\"/><row><c><v>5</v></c></row>", nullptr, "5"},
        {"row past 32 bits", "<row r=\"4294967299\"><c><v>1</v></c></row>", "geçersiz satır numarası \"4294967299\""},
        {"row with a fraction", "<row r=\"3.0\"><c><v>1</v></c></row>", "geçersiz satır numarası \"3.0\""},
        {"row with a sign", "<row r=\"+3\"><c><v>1</v></c></row>", "geçersiz satır numarası \"+3\""},
        {"row zero", "<row r=\"0\"><c><v>1</v></c></row>", "geçersiz satır numarası \"0\""},
        {"row past the sheet", "<row r=\"1048577\"><c><v>1</v></c></row>", "geçersiz satır numarası \"1048577\""},
        {"rows out of order", "<row r=\"5\"/><row r=\"3\"/>", "3. satır 5. satırdan sonra geliyor"},
        {"row twice", "<row r=\"3\"/><row r=\"3\"/>", "3. satır 3. satırdan sonra geliyor"},
        {"cell in another row", "<row r=\"3\"><c r=\"A4\"><v>1</v></c></row>", "A4 hücresi 3. satırın içinde"},
        {"cells out of order", "<row r=\"3\"><c r=\"B3\"><v>1</v></c><c r=\"A3\"><v>1</v></c></row>",
         "A3 hücresi sırasız"},
        {"index with letters", "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>0abc</v></c></row>",
         "A3: ortak metin sırası bir tamsayı değil (\"0abc\")"},
        {"index in hex", "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>0x0</v></c></row>", "A3: ortak metin sırası bir tamsayı"},
        {"negative index", "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>-1</v></c></row>", "A3: ortak metin sırası bir tamsayı"},
        {"index past the table", "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>2</v></c></row>",
         "A3: ortak metin tablosunda olmayan bir sıra (2)"},
        {"number past double", "<row r=\"3\"><c r=\"A3\"><v>1e400</v></c></row>", "A3: sayı hücresinde sayı yok"},
        {"number that is nan", "<row r=\"3\"><c r=\"A3\"><v>nan</v></c></row>", "A3: sayı hücresinde sayı yok"},
        {"boolean two", "<row r=\"3\"><c r=\"A3\" t=\"b\"><v>2</v></c></row>", "A3: mantıksal hücrede 0 ya da 1 yok"},
        {"unknown cell type", "<row r=\"3\"><c r=\"A3\" t=\"q\"><v>2</v></c></row>", "A3: bilinmeyen hücre türü \"q\""},
        {"entity in text", "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>K&amp;&#x131;</t></is></c></row>", nullptr,
         "K&ı"},
        {"document type", "<!DOCTYPE x [<!ENTITY a \"b\">]>", "DOCTYPE"},
    };
    testsupport::TempFolder dir("xlsx_exact");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.Path("case.xlsx");
        testsupport::WriteXlsx(path, c.sheetData, sst);
        XlsxSheetValues values;
        std::string error;
        const bool ok = ReadXlsxFirstSheet(path, values, error);
        if (!c.fragment) {
            ASSERT_TRUE(ok) << error;
            EXPECT_EQ(values.Text(3, 1), c.value);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
            EXPECT_TRUE(values.Cells().empty());
        }
    }
    // The findings as they were reported.
    for (const char* name : {"rowattr_4294967299.xlsx", "sst_0abc.xlsx", "sst_0x0.xlsx"}) {
        SCOPED_TRACE(name);
        XlsxSheetValues values;
        std::string error;
        EXPECT_FALSE(ReadXlsxFirstSheet(Hostile(name), values, error));
        EXPECT_FALSE(error.empty());
    }
}

// The writer fills <sheetData> by the structure of the sheet, never by looking for a text: a template that
// holds the old marker text in an attribute or a comment saves intact, one with two <sheetData> elements
// is refused, and so is one whose shared strings cannot be read or are pointed past.
TEST(XlsxHostileInput, TemplatesAreWrittenByStructureAndRefusedWhenUnsound) {
    testsupport::TempFolder dir("xlsx_templates");
    // The findings themselves (their packages lack content types, so only our reader reads them back), and
    // the same sheets in complete packages that openpyxl reads.
    const std::string row3 = "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>P1</t></is></c>"
                             "<c r=\"B3\"><v>458123.456</v></c></row>";
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                             "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    testsupport::WriteZipFile(dir.Path("attr.xlsx"), testsupport::XlsxPackageAround(testsupport::Deflated(
        "", head + "<sheetPr codeName=\"@@VEMIRA-SHEETDATA@@\"/><sheetData>" + row3 + "</sheetData></worksheet>")));
    testsupport::WriteZipFile(dir.Path("comment.xlsx"), testsupport::XlsxPackageAround(testsupport::Deflated(
        "", head + "<!-- @@VEMIRA-SHEETDATA@@ --><sheetData>" + row3 + "</sheetData></worksheet>")));
    struct Kept {
        std::string path;
        bool openpyxl;
        bool p1;           // the template holds point P1 in row 3
        const char* kept;  // template text that must stand in the saved sheet as it was
    };
    const Kept kept[] = {
        {Hostile("marker_attr.xlsx"), false, true, "<sheetPr codeName=\"@@VEMIRA-SHEETDATA@@\"/>"},
        {Hostile("marker_comment_before.xlsx"), false, false, "<!-- @@VEMIRA-SHEETDATA@@ -->"},
        {dir.Path("attr.xlsx"), true, true, "<sheetPr codeName=\"@@VEMIRA-SHEETDATA@@\"/>"},
        {dir.Path("comment.xlsx"), true, true, "<!-- @@VEMIRA-SHEETDATA@@ -->"},
    };
    for (const Kept& k : kept) {
        SCOPED_TRACE(k.path);
        XlsxWorkbook book;
        std::string error;
        ASSERT_TRUE(book.OpenTemplate(k.path, error)) << error;
        EXPECT_TRUE(book.SetText("A1", "Başlık"));
        EXPECT_TRUE(book.SetDouble("C3", 4412345.678));
        const std::string saved = dir.Path("saved.xlsx");
        ASSERT_TRUE(book.SaveAs(saved, error)) << error;
        XlsxSheetValues values;
        ASSERT_TRUE(ReadXlsxFirstSheet(saved, values, error)) << error;
        EXPECT_EQ(values.Text(1, 1), "Başlık");
        EXPECT_EQ(values.Text(3, 1), k.p1 ? "P1" : "");
        EXPECT_EQ(values.Text(3, 2), k.p1 ? "458123.456" : "");
        EXPECT_EQ(values.Text(3, 3), "4412345.678");
        ZipArchive zip;
        std::string xml;
        ASSERT_TRUE(zip.Open(saved, error) && zip.Read("xl/worksheets/sheet1.xml", xml, error)) << error;
        EXPECT_NE(xml.find(k.kept), std::string::npos) << xml;
        if (k.openpyxl) {
            const OracleSheet sheet = ReadWithOpenpyxl(saved);
            EXPECT_EQ(sheet.cells.at("A1").value, "'Başlık'");
            EXPECT_EQ(sheet.cells.at("A3").value, "'P1'");
            EXPECT_EQ(sheet.cells.at("B3").value, "458123.456");
            EXPECT_EQ(sheet.cells.at("C3").value, "4412345.678");
        }
    }

    struct Refused {
        const char* what;
        std::string path;
        const char* fragment;
    };
    testsupport::WriteXlsx(dir.Path("badsst.xlsx"), "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>",
                           "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>x</t>");
    testsupport::WriteXlsx(dir.Path("pastsst.xlsx"), "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row>",
                           testsupport::SharedStrings({"x"}));
    testsupport::WriteXlsx(dir.Path("row.xlsx"), "<row r=\"4294967299\"><c><v>1</v></c></row>");
    // Found by the fuzzer: text before the root, which the writer's XML library let through and wrote
    // back, so that the saved sheet was no XML.
    testsupport::WriteZipFile(dir.Path("text.xlsx"), testsupport::XlsxPackageAround(testsupport::Deflated(
        "", "<?xml version=\"1.0\"?>\r\n[<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/"
            "2006/main\"><sheetData/></worksheet>")));
    const Refused refused[] = {
        {"two sheetData", Hostile("two_sheetdata.xlsx"), "birden çok sheetData"},
        {"shared strings cut short", dir.Path("badsst.xlsx"), "şablonun ortak metin tablosu okunamıyor"},
        {"index past the shared strings", dir.Path("pastsst.xlsx"), "A1 hücresi ortak metin tablosunda olmayan"},
        {"row past 32 bits", dir.Path("row.xlsx"), "geçersiz satır numarası \"4294967299\""},
        {"text before the root", dir.Path("text.xlsx"), "kök öğenin dışında metin"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        XlsxWorkbook book;
        std::string error;
        EXPECT_FALSE(book.OpenTemplate(r.path, error));
        EXPECT_NE(error.find(r.fragment), std::string::npos) << error;
        EXPECT_FALSE(book.IsOpen());
        EXPECT_FALSE(book.SaveAs(dir.Path("never.xlsx"), error));
        EXPECT_FALSE(fs::exists(dir.Path("never.xlsx")));
    }
}
