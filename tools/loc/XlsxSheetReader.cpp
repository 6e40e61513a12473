// The first sheet of a ".xlsx" workbook through the workbook layer.
#include "SheetValues.h"

bool ReadXlsxFirstSheet(const std::string& path, int columns, SheetValues& values, std::string& error) {
    (void)path;
    (void)columns;
    values = SheetValues{};
    error = "Excel 2007 (*.xlsx) dosyaları henüz okunamıyor";
    return false;
}
