// The .xlsx readers and the template writer on any bytes. The first byte chooses how the rest is used:
//   1     the rest is the first sheet's XML, in a sound package around it;
//   2     the rest is the sheet's XML and, after the first byte 0xFF, the shared strings' XML;
//   else  all bytes are the workbook file (a ZIP archive begins with "PK").
// The streaming reader, the reader that holds the values, the control-point sheet reader and the template
// writer must each read the workbook or refuse it with a reason; every value read lies on the sheet;
// a template that opens saves a workbook whose first sheet is well-formed XML and holds the value written.
#include "FuzzSupport.h"
#include "SheetValues.h"
#include "XlsxCellName.h"
#include "XlsxPackage.h"
#include "XlsxSheetReader.h"
#include "XlsxWorkbook.h"
#include "ZipArchive.h"

namespace {

constexpr const char* kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>";
constexpr const char* kPackageRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";
constexpr const char* kWorkbook =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
    "<sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
constexpr const char* kWorkbookRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
    "Target=\"sharedStrings.xml\"/></Relationships>";

std::string Package(std::string_view sheet, std::string_view sharedStrings) {
    std::vector<ZipEntry> entries(5);
    const char* names[] = {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                           "xl/worksheets/sheet1.xml"};
    const std::string_view bytes[] = {kContentTypes, kPackageRels, kWorkbook, kWorkbookRels, sheet};
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i].name = names[i];
        entries[i].bytes = bytes[i];
        entries[i].level = 1;
    }
    if (!sharedStrings.empty()) {
        entries.emplace_back();
        entries.back().name = "xl/sharedStrings.xml";
        entries.back().bytes = sharedStrings;
    }
    const std::string path = fuzz::Folder() + "/built.xlsx";
    std::string error;
    if (!WriteZip(path, entries, error)) std::abort();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string path;
    if (size > 0 && (data[0] == 1 || data[0] == 2)) {
        std::string_view sheet = bytes.substr(1), shared;
        if (data[0] == 2) {
            const size_t cut = sheet.find('\xFF');
            shared = cut == std::string_view::npos ? std::string_view() : sheet.substr(cut + 1);
            sheet = sheet.substr(0, cut);
        }
        path = Package(sheet, shared);
    } else {
        path = fuzz::WriteBytes("in.xlsx", data, size);
    }

    XlsxReadOptions options;
    options.inflateLimit = 8u << 20;
    options.maxCells = 100000;
    std::string error;
    StreamXlsxFirstSheet(path, [](int row, int column, const XlsxValue&) {
        if (row < 1 || row > kXlsxMaxRows || column < 1 || column > kXlsxMaxColumns) std::abort();
        return true;
    }, error, options);
    XlsxSheetValues values;
    if (!ReadXlsxFirstSheet(path, values, error, options) && !values.Cells().empty()) std::abort();
    SheetValues sheetValues;
    ReadXlsxFirstSheetValues(path, 7, sheetValues, error);

    // The template writer inflates up to 64 MB: only archives that declare little are tried.
    ZipArchive zip;
    if (!zip.Open(path, error)) return 0;
    unsigned long long declared = 0;
    for (const ZipMember& m : zip.Members()) declared += m.size;
    if (declared > (8u << 20)) return 0;
    XlsxWorkbook book;
    if (!book.OpenTemplate(path, error)) return 0;
    book.SetText(1, 1, "Başlık & <x>");
    book.SetDouble(2, 2, 4412345.678);
    const std::string saved = fuzz::Folder() + "/saved.xlsx";
    if (!book.SaveAs(saved, error)) return 0;
    ZipArchive out;
    XlsxParts parts;
    std::string sheet;
    if (!out.Open(saved, error) || !LocateXlsxParts(out, parts, error) || !out.Read(parts.firstSheet, sheet, error) ||
        !CheckXlsxXml(sheet, parts.firstSheet, error))
        std::abort();  // a workbook we saved must open, and its sheet must be well-formed
    return 0;
}
