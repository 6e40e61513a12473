// The values of the first sheet of a workbook, as the control-point reader needs them: per cell empty,
// a number or a text (UTF-8). Rows and columns count from 0 (row 0 is the sheet's row 1, column 0 is A).
#pragma once
#include <string>
#include <vector>

struct SheetCell {
    enum class Kind { Empty, Number, Text };
    Kind kind = Kind::Empty;
    double number = 0;
    std::string text;
};

class SheetValues {
public:
    void Set(int row, int col, SheetCell cell);
    // The cell, or an empty one outside the values read.
    const SheetCell& At(int row, int col) const;
    int RowCount() const { return static_cast<int>(m_rows.size()); }

private:
    std::vector<std::vector<SheetCell>> m_rows;
};


// Reads the first sheet's first `columns` columns, down to the end of the point list (FirstSheetCollector.h):
// a ".xls" file with FreeXL in the helper program vemira-xls-reader after checking its container
// (XlsFirstSheet.h), a ".xlsx" file with the workbook layer, as a stream (the extension decides, in any
// letter case). Any other file, or a file its reader does not recognise or refuses: false with the
// reason in error.
bool ReadFirstSheetValues(const std::string& path, int columns, SheetValues& values, std::string& error);

// The two readers behind it.
bool ReadXlsFirstSheetValues(const std::string& path, int columns, SheetValues& values, std::string& error);
bool ReadXlsxFirstSheetValues(const std::string& path, int columns, SheetValues& values, std::string& error);
