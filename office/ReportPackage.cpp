/*
 * Produces the six parts of a one-sheet workbook package as text. The content types and
 * relationships are fixed. The workbook part names the sheet and its print titles, the stylesheet
 * is fixed, and the sheet part holds only the view, row heights and page set-up. The cellXfs order
 * in kStyles must stay as it is, because ReportTemplates.h names those indexes.
 */
#include "ReportPackage.h"
#include "XlsxPackage.h"
#include "XlsxXmlText.h"
#include <algorithm>

namespace {

constexpr const char* kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
constexpr const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// cellXfs 0 to 3 are those of a blank workbook (General, bold, "0.000", "0.000000"); 4 the title, 5 a
// column title, 6 to 8 framed table cells (General, "0.000", "0.000000"). ReportTemplates.h names them.
// Every table cell is centred vertically, so the merged cells of a pair read on the middle of the pair.
constexpr const char* kStyles =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"0.000\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"0.000000\"/></numFmts>"
    "<fonts count=\"3\">"
    "<font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
    "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
    "<font><b/><sz val=\"12\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
    "<fills count=\"3\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill>"
    "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFE7E6E6\"/><bgColor indexed=\"64\"/></patternFill></fill>"
    "</fills>"
    "<borders count=\"2\"><border><left/><right/><top/><bottom/><diagonal/></border>"
    "<border><left style=\"thin\"><color auto=\"1\"/></left><right style=\"thin\"><color auto=\"1\"/></right>"
    "<top style=\"thin\"><color auto=\"1\"/></top><bottom style=\"thin\"><color auto=\"1\"/></bottom>"
    "<diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"9\">"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
    "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"165\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"0\" fontId=\"2\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\" applyAlignment=\"1\">"
    "<alignment vertical=\"center\" shrinkToFit=\"1\"/></xf>"
    "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"2\" borderId=\"1\" xfId=\"0\" applyFont=\"1\" applyFill=\"1\" "
    "applyBorder=\"1\" applyAlignment=\"1\"><alignment horizontal=\"center\" vertical=\"center\" wrapText=\"1\"/></xf>"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyBorder=\"1\" applyAlignment=\"1\">"
    "<alignment vertical=\"center\"/></xf>"
    "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyNumberFormat=\"1\" "
    "applyBorder=\"1\" applyAlignment=\"1\"><alignment vertical=\"center\"/></xf>"
    "<xf numFmtId=\"165\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyNumberFormat=\"1\" "
    "applyBorder=\"1\" applyAlignment=\"1\"><alignment vertical=\"center\"/></xf>"
    "</cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";

// The sheet name as a formula names it: between apostrophes, an apostrophe doubled.
std::string QuotedSheetName(const std::string& name) {
    // Example: "Ali's" becomes "'Ali''s'". The apostrophes are added even when the name would need
    // none.
    std::string out = "'";
    for (char c : name) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

std::string WorkbookXml(const ReportPageSetup& setup) {
    std::string xml = kXmlDeclaration;
    xml += "<workbook xmlns=\"";
    xml += kMainNs;
    xml += "\" xmlns:r=\"";
    xml += kRelNs;
    xml += "\"><bookViews><workbookView/></bookViews><sheets><sheet name=\"";
    // The sheet name is quoted for the formula first and XML-escaped afterwards, the order the two
    // syntaxes nest in.
    AppendXmlEscaped(xml, setup.sheetName);
    xml += "\" sheetId=\"1\" r:id=\"rId1\"/></sheets><definedNames>"
           "<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"0\">";
    // Example: sheet "RTK" with titleRows 2 gives 'RTK'!$1:$2. localSheetId 0 ties the name to the
    // first sheet.
    AppendXmlEscaped(xml, QuotedSheetName(setup.sheetName) + "!$1:$" + std::to_string(setup.titleRows));
    xml += "</definedName></definedNames></workbook>";
    return xml;
}

std::string SheetXml(const ReportPageSetup& setup) {
    // Example: titleRows 2 gives "A3", the first row below the frozen pane, where the view opens.
    const std::string firstBodyCell = "A" + std::to_string(setup.titleRows + 1);
    std::string xml = kXmlDeclaration;
    xml += "<worksheet xmlns=\"";
    xml += kMainNs;
    xml += "\" xmlns:r=\"";
    xml += kRelNs;
    // fitToPage together with fitToWidth 1 and fitToHeight 0 scales the sheet to one page wide and
    // any number of pages tall. ySplit freezes the title rows on screen.
    xml += "\"><sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr><dimension ref=\"A1\"/>"
           "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"><pane ySplit=\"" +
           std::to_string(setup.titleRows) + "\" topLeftCell=\"" + firstBodyCell +
           "\" activePane=\"bottomLeft\" state=\"frozen\"/><selection pane=\"bottomLeft\" activeCell=\"" +
           firstBodyCell + "\" sqref=\"" + firstBodyCell + "\"/></sheetView></sheetViews>"
           "<sheetFormatPr defaultRowHeight=\"15\"/><sheetData>";
    // Rows in sheetData must appear in ascending order, so a sorted copy is used and setup is left
    // untouched. A row number given twice is written twice.
    std::vector<std::pair<int, double>> heights = setup.rowHeights;
    std::sort(heights.begin(), heights.end());
    for (const auto& [row, points] : heights)
        xml += "<row r=\"" + std::to_string(row) + "\" ht=\"" + ShortestNumberText(points) + "\" customHeight=\"1\"/>";
    // In SpreadsheetML, paperSize 9 is A4. The footer codes &C, &P and &N centre the page number
    // and page count, escaped as &amp; inside XML.
    xml += "</sheetData><printOptions horizontalCentered=\"1\"/>"
           "<pageMargins left=\"0.4\" right=\"0.4\" top=\"0.6\" bottom=\"0.6\" header=\"0.3\" footer=\"0.3\"/>"
           "<pageSetup paperSize=\"9\" orientation=\"landscape\" fitToWidth=\"1\" fitToHeight=\"0\"/>"
           "<headerFooter><oddFooter>&amp;CSayfa &amp;P / &amp;N</oddFooter></headerFooter></worksheet>";
    return xml;
}

}  // namespace

std::vector<XlsxPackagePart> ReportPackage(const ReportPageSetup& setup) {
    const std::string declaration = kXmlDeclaration;
    // Only the styles part gets the declaration prepended here, because kStyles lacks it while
    // WorkbookXml and SheetXml add it themselves.
    return {{"[Content_Types].xml", kOneSheetContentTypes},
            {"_rels/.rels", kOneSheetPackageRels},
            {"xl/workbook.xml", WorkbookXml(setup)},
            {"xl/_rels/workbook.xml.rels", kOneSheetWorkbookRels},
            {"xl/styles.xml", declaration + kStyles},
            {"xl/worksheets/sheet1.xml", SheetXml(setup)}};
}
