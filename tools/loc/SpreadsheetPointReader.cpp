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
    const size_t comma = t.find(',');
    if (comma != std::string::npos && t.find(',', comma + 1) == std::string::npos && t.find('.') == std::string::npos)
        t[comma] = '.';
    return ParseDouble(t, value);
}

std::string CellName(const SheetCell& cell) {
    if (cell.kind == SheetCell::Kind::Number) return FormatC("%.15g", cell.number);
    return cell.text;
}

bool IsEmpty(const SheetCell& cell) {
    return cell.kind == SheetCell::Kind::Empty || (cell.kind == SheetCell::Kind::Text && IsBlankText(cell.text));
}

} // namespace

SpreadsheetReadResult ReadControlPointRows(const SheetValues& values, const DatumZone& zone) {
    SpreadsheetReadResult result;
    for (int r = kControlPointFirstRow; !IsEmpty(values.At(r, 0)); ++r) {
        C2DNokta p;
        p.m_zone = zone;
        p.m_strName = CellName(values.At(r, 0));
        if (!CellNumber(values.At(r, 1), p.m_dY) || !CellNumber(values.At(r, 2), p.m_dX)) continue;
        struct Field { int col; double* member; };
        const Field fields[] = {{3, &p.m_dHeight}, {4, &p.m_dLocalX}, {5, &p.m_dLocalY}, {6, &p.m_dLocalZ}};
        for (const Field& f : fields) {
            const SheetCell& cell = values.At(r, f.col);
            if (f.col == 6 && IsEmpty(cell)) {
                *f.member = 0;
                continue;
            }
            if (!CellNumber(cell, *f.member)) {
                result.error = XlsxCellName(r + 1, f.col + 1) + " hücresi bir sayı değil";
                return result;
            }
        }
        if (!p.ComputeLatLon()) {
            result.error = FormatC("%d. satırın koordinatları seçilen dilimde bir konum vermiyor", r + 1);
            return result;
        }
        result.points.push_back(std::move(p));
    }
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
