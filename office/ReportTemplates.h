// Our own report templates "Rtk.xlsx" (the point report) and "Pol.xlsx" (the TKGM report of matched
// pairs): one sheet each, the title cell (K1 and O1) left for the report, Turkish column titles in row 2,
// data from row 3. Column widths fit the values; coordinates and heights show millimetres (0.000).
//
// The templates are made by tools from this file (office/templates/make_report_templates) and kept in
// res/ beside the other resources; the reports write their cells with the style indexes below, which
// are those of a workbook started with XlsxWorkbook::NewBlank.
#pragma once
#include <string>

class XlsxWorkbook;

constexpr const char* kRtkTemplateName = "Rtk.xlsx";
constexpr const char* kPolTemplateName = "Pol.xlsx";
constexpr int kReportFirstDataRow = 3;

// Column titles of row 2, from column A.
extern const char* const kRtkColumnTitles[13];
extern const char* const kPolColumnTitles[17];

void BuildRtkTemplate(XlsxWorkbook& book);
void BuildPolTemplate(XlsxWorkbook& book);
// Writes both templates into the folder (ending in "/" or not). False with the reason.
bool WriteReportTemplates(const std::string& folder, std::string& error);
