// The first sheet of a ".xlsx" workbook through the workbook layer (office/XlsxSheetReader), which takes
// text from the shared-strings table and from inline strings alike.
#include "SheetValues.h"
#include "XlsxSheetReader.h"

bool ReadXlsxFirstSheetValues(const std::string& path, int columns, SheetValues& values, std::string& error) {
    values = SheetValues{};
    XlsxSheetValues sheet;
    if (!ReadXlsxFirstSheet(path, sheet, error)) return false;
    for (const auto& [at, value] : sheet.Cells()) {
        const auto [row, column] = at;
        if (column > columns) continue;
        SheetCell cell;
        if (value.type == XlsxValue::Type::Number) {
            cell.kind = SheetCell::Kind::Number;
            cell.number = value.number;
        } else {
            // Texts, and booleans and error values as the sheet shows them: none of them is a number.
            cell.kind = SheetCell::Kind::Text;
            cell.text = sheet.Text(row, column);
        }
        values.Set(row - 1, column - 1, std::move(cell));
    }
    return true;
}
