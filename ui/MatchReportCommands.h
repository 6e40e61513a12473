// The report commands of the point and pair grids: the point Excel report of every point or of the
// unmatched points ("Rtk.xlsx"), the TKGM report of the pairs ("Pol.xlsx"), and the point list text
// file. Each asks for the file, writes it completely under a temporary name, renames it and only then
// hands it to the desktop's spreadsheet program.
#pragma once

class CGridViewBase;

enum class MatchReportKind {
    AllPoints,   // every rover of the rover list, "Rtk.xlsx"
    Unmatched,   // the rovers in no pair, "Rtk.xlsx"
    Tkgm,        // the matched pairs, "Pol.xlsx"
};

void WriteMatchReport(CGridViewBase& view, MatchReportKind kind);
// "Text DOSYA OLARAK KAYDET": one NCN line per rover of the rover list.
void WritePointListText(CGridViewBase& view);
