// The report commands of the point and pair grids: the point report of every point or of the unmatched
// points ("Rtk.xlsx"), the TKGM report of the pairs ("Pol.xlsx"). Each
// asks for the file, writes it completely (temporary file, then rename) and only then hands a workbook to
// the desktop's spreadsheet program.
#pragma once
#include "DocumentReports.h"

class CGridViewBase;

void WriteMatchReport(CGridViewBase& view, ReportKind kind);
