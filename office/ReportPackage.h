// The bare workbook package that every printed table of ours starts from: one sheet, no cells, the
// styles of ReportTemplates.h, and the page set-up a client expects of a survey report: A4 landscape,
// fitted one page wide and as many pages tall as the rows need, centred between the margins, the title
// rows repeated at the top of every printed page (and frozen on screen), "Sayfa n / m" in the footer.
// The cells, column widths and merges are written into it with XlsxWorkbook.
#pragma once
#include "XlsxWorkbook.h"
#include <string>
#include <utility>
#include <vector>

struct ReportPageSetup {
    std::string sheetName;                       // at most 31 characters, none of []:*?/\ (not checked)
    int titleRows = 1;                           // rows 1 to titleRows repeat on every printed page
    std::vector<std::pair<int, double>> rowHeights;  // rows of a fixed height: row number, points
};

// The package's members, as XlsxWorkbook::OpenTemplate takes them.
std::vector<XlsxPackagePart> ReportPackage(const ReportPageSetup& setup);
