// The document's workbook reports as the grids and the probe write them: the point report of every rover
// or of the unmatched rovers ("Rtk.xlsx") and the TKGM report of the matched pairs ("Pol.xlsx"). The user
// hears of every problem through the document's prompt: a warning before points of another coordinate
// system than the title's are written, and an error naming the file and the reason when the template
// cannot be read or the file cannot be written (the file under the chosen name is then as it was).
#pragma once
#include <string>

class CVemiraGNSSDoc;
struct DatumZone;

enum class ReportKind {
    AllPoints,   // every rover of the rover list
    Unmatched,   // the rovers that take part in no pair
    Tkgm,        // the matched pairs
};

// False when the report has nothing to start from: an empty rover list, or no pair for the TKGM report.
bool ReportHasContent(const CVemiraGNSSDoc& doc, ReportKind kind);
// Writes the report under path with the title of the coordinate system titleZone. True when written.
bool WriteDocumentReport(CVemiraGNSSDoc& doc, ReportKind kind, const DatumZone& titleZone, const std::string& path);
