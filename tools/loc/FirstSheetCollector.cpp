#include "FirstSheetCollector.h"
#include "NumberText.h"
#include "SpreadsheetPointReader.h"
#include "XlsxCellName.h"
#include <cmath>

namespace {

bool IsBlank(const SheetCell& cell) {
    return cell.kind == SheetCell::Kind::Empty ||
           (cell.kind == SheetCell::Kind::Text && cell.text.find_first_not_of(" \t\r\n") == std::string::npos);
}

} // namespace

bool FirstSheetCollector::Add(int row, int column, SheetCell cell) {
    if (row < 0 || column < 0) return true;
    if (row < m_row || (row == m_row && column <= m_column)) {
        m_error = XlsxCellName(row + 1, column + 1) + " hücresi sırasız okundu";
        return false;
    }
    if (row > m_row) {
        // The row before ended without a name, or a whole row without cells lies between: the list ends.
        if (m_row >= kControlPointFirstRow && !m_rowHasName) return false;
        if (row - 1 >= kControlPointFirstRow && row - 1 > m_row) return false;
        m_row = row;
        m_rowHasName = false;
    }
    m_column = column;
    if (column >= m_columns) return true;
    if (column == 0) m_rowHasName = !IsBlank(cell);
    // Cells come left to right: a cell right of an empty A in a list row belongs to the row that ends it.
    else if (row >= kControlPointFirstRow && !m_rowHasName) return false;
    if (row >= kMaxRows) {
        m_error = FormatC("nokta listesi %d. satırı geçiyor; en çok %d satır okunur", kMaxRows, kMaxRows);
        return false;
    }
    // A number that is not finite is kept as it is: the point reader skips and counts its row.
    m_values.Set(row, column, std::move(cell));
    return true;
}
