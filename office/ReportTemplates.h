// Our own report templates "Rtk.xlsx" (the point report) and "Pol.xlsx" (the TKGM report of matched
// pairs), and the empty workbook of the grid exports. Each has one sheet laid out for print as
// ReportPackage.h says (A4 landscape, one page wide, title rows on every page). In the templates the
// report's title goes into K1 and O1, cells merged to the table's right edge; the Turkish column titles
// stand in row 2, framed and wrapped into two lines, and the data start in row 3. Column widths fit the
// values and the titles; coordinates and heights show millimetres (0.000).
//
// The templates are made by tools from this file (office/templates/make_report_templates) and kept in
// res/ beside the other resources. The reports write their cells with the style indexes below.
#pragma once
#include <string>

class XlsxWorkbook;

constexpr const char* kRtkTemplateName = "Rtk.xlsx";
constexpr const char* kPolTemplateName = "Pol.xlsx";
constexpr int kReportFirstDataRow = 3;

// Style indexes of our templates and of the grid workbook. 0 to 3 are those of a blank workbook
// (XlsxWorkbook::kStyleDefault to kStyleFixed6); the others are for the printed table. Every table cell
// is framed with a thin border and centred vertically.
constexpr int kReportStyleTitle = 4;    // the report's title: bold, shrunk to fit its cells
constexpr int kReportStyleHeader = 5;   // a column title: bold on grey, centred, wrapped
constexpr int kReportStyleCell = 6;     // a table cell, General (texts, counts, single values)
constexpr int kReportStyleMetres = 7;   // a table cell, "0.000"
constexpr int kReportStyleDegrees = 8;  // a table cell, "0.000000"

// The pairs of the TKGM report on one printed page of "Pol.xlsx": A4 landscape fitted to the width
// holds about 19 pairs below the title rows in Excel and 20 in LibreOffice; the report breaks the pages
// itself after this many, so that no pair is split over two pages.
constexpr int kPolPairsPerPage = 18;

// Column titles of row 2, from column A.
extern const char* const kRtkColumnTitles[13];
extern const char* const kPolColumnTitles[17];

// Makes the template in book. False with the reason.
bool BuildRtkTemplate(XlsxWorkbook& book, std::string& error);
bool BuildPolTemplate(XlsxWorkbook& book, std::string& error);
// Starts the grid exports' workbook: the sheet "Sayfa1", empty, row 1 repeated on every printed page.
bool OpenGridWorkbook(XlsxWorkbook& book, std::string& error);
// Writes both templates into the folder (ending in "/" or not). False with the reason.
bool WriteReportTemplates(const std::string& folder, std::string& error);
