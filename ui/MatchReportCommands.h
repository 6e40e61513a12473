// The report commands of the point and pair grids: the point report of every point or of the unmatched
// points ("Rtk.xlsx"), the TKGM report of the pairs ("Pol.xlsx"), and the point list text file. Each
// asks for the file, writes it completely (temporary file, then rename) and only then hands a workbook to
// the desktop's spreadsheet program.
#pragma once
#include "DocumentReports.h"

class CGridViewBase;

void WriteMatchReport(CGridViewBase& view, ReportKind kind);
// "Text DOSYA OLARAK KAYDET": one NCN line per rover of the rover list.
void WritePointListText(CGridViewBase& view);
