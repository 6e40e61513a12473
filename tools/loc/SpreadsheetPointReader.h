// The control-point sheet of the spreadsheet to LOC tool: the first sheet of a workbook, one point per
// row from row 3 down to the first row whose column A is empty:
//   A point name, B grid easting, C grid northing (ITRF zone), D ellipsoidal height,
//   E local X, F local Y, G local Z.
// Header rows above the first point (rows in which none of B to G holds a number) are passed over
// silently. Any other row whose B or C is not a number, or whose name is a number that is not finite,
// is skipped and counted; so is a row whose grid position does not lie in the zone
// (C2DNokta::LiesInZone). A numeric name is written as the number without a trailing ".0". An empty G
// is 0. D, E and F, and a G that is not empty, must be numbers: otherwise the sheet is refused with the
// cell's name. A number may also stand in a text cell, with "." or "," as the decimal point.
#pragma once
#include "C2DNokta.h"
#include "SheetValues.h"
#include "SkippedLines.h"
#include <string>
#include <vector>

constexpr int kControlPointColumns = 7;   // A to G
constexpr int kControlPointFirstRow = 2;  // row 3 of the sheet, counted from 0

struct SpreadsheetReadResult {
    bool read = false;               // the sheet was read and every point row was usable
    std::string error;               // why not
    std::vector<C2DNokta> points;    // in row order
    SkippedLines unreadable;         // rows whose name, easting or northing could not be read (sheet rows)
    SkippedLines outsideZone;        // rows whose position does not lie in the zone
};

// Points of sheet values already read.
SpreadsheetReadResult ReadControlPointRows(const SheetValues& values, const DatumZone& zone);
// Points of the workbook at path (".xls" or ".xlsx").
SpreadsheetReadResult ReadSpreadsheetPoints(const std::string& path, const DatumZone& zone);
