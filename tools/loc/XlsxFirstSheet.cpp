// The first sheet of a ".xlsx" workbook through the workbook layer (office/XlsxSheetReader), which takes
// text from the shared-strings table and from inline strings alike. The sheet is read as a stream and
// reading stops where the point list ends, so only the list's rows are ever held.
#include "FirstSheetCollector.h"
#include "SheetValues.h"
#include "XlsxSheetReader.h"

bool ReadXlsxFirstSheetValues(const std::string& path, int columns, SheetValues& values, std::string& error) {
    values = SheetValues{};
    FirstSheetCollector collect(values, columns);
    const bool read = StreamXlsxFirstSheet(path, [&](int row, int column, const XlsxValue& value) {
        SheetCell cell;
        if (value.type == XlsxValue::Type::Number) {
            cell.kind = SheetCell::Kind::Number;
            cell.number = value.number;
        } else {
            // Texts, and booleans and error values as the sheet shows them: none of them is a number.
            cell.kind = SheetCell::Kind::Text;
            cell.text = value.type == XlsxValue::Type::Boolean ? (value.number != 0 ? "TRUE" : "FALSE") : value.text;
        }
        return collect.Add(row - 1, column - 1, std::move(cell));
    }, error);
    if (read && collect.Error().empty()) return true;
    if (read) error = collect.Error();
    values = SheetValues{};
    return false;
}
