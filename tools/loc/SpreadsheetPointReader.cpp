/*
 * Turns sheet values into control points. Rows are walked from the first point row until column A
 * is empty. Each row's name and grid position are read leniently and the remaining numbers
 * strictly, and a point is kept only when it converts to a position inside the zone. Skipped rows
 * are recorded by their 1-based sheet row in two lists, while a bad D to G cell ends the whole
 * read with an error.
 */
#include "SpreadsheetPointReader.h"
#include "XlsxCellName.h"
#include "NumberText.h"
#include <cmath>

namespace {

bool IsBlankText(const std::string& s) {
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

// A cell's number: a number cell, or a text cell that reads whole as one number (a single "," counts as
// the decimal point when there is no ".").
bool CellNumber(const SheetCell& cell, double& value) {
    if (cell.kind == SheetCell::Kind::Number) {
        value = cell.number;
        return std::isfinite(value);
    }
    if (cell.kind != SheetCell::Kind::Text) return false;
    std::string t = cell.text;
    // For example, "12,5" becomes "12.5", while "1,234.5" and "1,2,3" are passed to ParseDouble
    // with their commas unchanged.
    const size_t comma = t.find(',');
    if (comma != std::string::npos && t.find(',', comma + 1) == std::string::npos && t.find('.') == std::string::npos)
        t[comma] = '.';
    return ParseDouble(t, value);
}

// The point name of cell A; false for a number that is not finite (never the name "nan" or "inf").
bool CellName(const SheetCell& cell, std::string& name) {
    if (cell.kind != SheetCell::Kind::Number) {
        name = cell.text;
        return true;
    }
    // %.15g prints 12.0 as "12" and 0.1 as "0.1".
    if (!std::isfinite(cell.number)) return false;
    name = FormatC("%.15g", cell.number);
    return true;
}

bool IsEmpty(const SheetCell& cell) {
    return cell.kind == SheetCell::Kind::Empty || (cell.kind == SheetCell::Kind::Text && IsBlankText(cell.text));
}

// A header row: column titles in B and C, and no number anywhere in B to G.
bool IsHeaderRow(const SheetValues& values, int r) {
    for (int c = 1; c <= 2; ++c)
        if (values.At(r, c).kind != SheetCell::Kind::Text || IsEmpty(values.At(r, c))) return false;
    double ignored = 0;
    // Column A is not looked at, so a title row counts as a header whatever its A holds; c runs
    // from 1 to 6, B to G.
    for (int c = 1; c < kControlPointColumns; ++c)
        if (CellNumber(values.At(r, c), ignored)) return false;
    return true;
}

} // namespace

SpreadsheetReadResult ReadControlPointRows(const SheetValues& values, const DatumZone& zone) {
    SpreadsheetReadResult result;
    // The loop stops at the first empty or blank A, so a gap in column A ends the list even when
    // rows below it hold points.
    for (int r = kControlPointFirstRow; !IsEmpty(values.At(r, 0)); ++r) {
        C2DNokta p;
        p.m_zone = zone;
        if (!CellName(values.At(r, 0), p.m_strName)) {
            result.unreadable.Add(r + 1);
            continue;
        }
        if (!CellNumber(values.At(r, 1), p.m_dY) || !CellNumber(values.At(r, 2), p.m_dX)) {
            // Only a row seen before any point or skipped row can be a header; a title row below
            // the first point is counted as unreadable.
            const bool header = result.points.empty() && result.unreadable.Empty() && result.outsideZone.Empty() &&
                                IsHeaderRow(values, r);
            // r + 1 turns the 0-based index into the sheet's row number: index 2 is row 3.
            if (!header) result.unreadable.Add(r + 1, p.m_strName);
            continue;
        }
        struct Field { int col; double* member; };
        const Field fields[] = {{3, &p.m_dHeight}, {4, &p.m_dLocalX}, {5, &p.m_dLocalY}, {6, &p.m_dLocalZ}};
        for (const Field& f : fields) {
            const SheetCell& cell = values.At(r, f.col);
            // Only column G may be empty, and it then reads as 0; an empty D, E or F fails
            // CellNumber and refuses the sheet.
            if (f.col == 6 && IsEmpty(cell)) {
                *f.member = 0;
                continue;
            }
            if (!CellNumber(cell, *f.member)) {
                // XlsxCellName gets the 1-based row and column, matching what the user sees in the
                // sheet.
                result.error = XlsxCellName(r + 1, f.col + 1) + " hücresi bir sayı değil";
                return result;
            }
        }
        // LiesInZone is asked only after ComputeLatLon succeeds; either failure puts the row in
        // outsideZone rather than refusing the sheet.
        if (!p.ComputeLatLon() || !p.LiesInZone()) {
            result.outsideZone.Add(r + 1, p.m_strName);
            continue;
        }
        result.points.push_back(std::move(p));
    }
    // Reached only when every row down to the empty A was either kept or skipped.
    result.read = true;
    return result;
}

SpreadsheetReadResult ReadSpreadsheetPoints(const std::string& path, const DatumZone& zone) {
    SheetValues values;
    std::string error;
    if (!ReadFirstSheetValues(path, kControlPointColumns, values, error)) {
        SpreadsheetReadResult result;
        result.error = error;
        return result;
    }
    return ReadControlPointRows(values, zone);
}
