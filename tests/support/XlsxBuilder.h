// Small .xlsx packages for tests, built from the sheet's XML as a test writes it: the content types, the
// package and workbook relationships and a workbook of one sheet ("Noktalar") around it, and a
// shared-strings part when one is given. Written with ZipBuilder, not with the code under test.
#pragma once
#include "ZipBuilder.h"
#include <string>
#include <vector>

namespace testsupport {

constexpr const char* kSheetHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";

// The parts around the sheet; `sheet` is the sheet part itself (deflated or packed by the caller).
inline std::vector<PackedPart> XlsxPackageAround(const PackedPart& sheet, const std::string& sharedStrings = {}) {
    const bool sst = !sharedStrings.empty();
    std::vector<PackedPart> parts = {
        Deflated("[Content_Types].xml",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
                 "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                 "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                 "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                 "<Override PartName=\"/xl/workbook.xml\" "
                 "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                 "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
                 "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>" +
                     std::string(sst ? "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/"
                                       "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
                                     : "") +
                     "</Types>"),
        Deflated("_rels/.rels",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                 "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
                 "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                 "Target=\"xl/workbook.xml\"/></Relationships>"),
        Deflated("xl/workbook.xml",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
                 "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                 "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
                 "<sheet name=\"Noktalar\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"),
        Deflated("xl/_rels/workbook.xml.rels",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                 "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
                 "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                 "Target=\"worksheets/sheet1.xml\"/>" +
                     std::string(sst ? "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/"
                                       "officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
                                     : "") +
                     "</Relationships>"),
    };
    PackedPart named = sheet;
    named.name = "xl/worksheets/sheet1.xml";
    parts.push_back(named);
    if (sst) parts.push_back(Deflated("xl/sharedStrings.xml", sharedStrings));
    return parts;
}

// A workbook whose first sheet holds `sheetData` (the rows' XML) and, when given, shared strings.
inline void WriteXlsx(const std::string& path, const std::string& sheetData, const std::string& sharedStrings = {}) {
    WriteZipFile(path, XlsxPackageAround(Deflated("", std::string(kSheetHead) + "<sheetData>" + sheetData +
                                                          "</sheetData></worksheet>"),
                                         sharedStrings));
}

// A shared-strings part holding the texts, in order.
inline std::string SharedStrings(const std::vector<std::string>& texts) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst "
                      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    for (const std::string& t : texts) xml += "<si><t>" + t + "</t></si>";
    return xml + "</sst>";
}

} // namespace testsupport
