// Reads the values of the first sheet of an .xlsx workbook (the sheet that the workbook's first <sheet>
// entry names), without a spreadsheet program: numbers, shared strings, inline strings, formula results
// stored as text, booleans and error values. Formats, formulas themselves and other sheets are not read.
//
//   XlsxSheetValues sheet;
//   if (!ReadXlsxFirstSheet(path, sheet, error)) ...     // error: the reason
//   for (int r = 1; r <= sheet.MaxRow(); ++r) { const XlsxValue* v = sheet.Find(r, 1); ... }
//
// Rows and columns count from 1 (A1 is row 1, column 1).
#pragma once
#include <map>
#include <string>
#include <utility>

struct XlsxValue {
    enum class Type { Number, Text, Boolean, Error };
    Type type = Type::Text;
    double number = 0;   // Number; Boolean as 0 or 1
    std::string text;    // Text (UTF-8) and Error ("#N/A"); for a number the text stored in the file
};

class XlsxSheetValues {
public:
    // The value of a cell; nullptr for an empty cell.
    const XlsxValue* Find(int row, int column) const;
    // A cell as text: a text or error as it is, a number in its shortest form (1.5, 42), a boolean
    // "TRUE"/"FALSE", an empty cell "".
    std::string Text(int row, int column) const;
    int MaxRow() const { return m_maxRow; }
    int MaxColumn() const { return m_maxColumn; }
    const std::string& SheetName() const { return m_sheetName; }
    // Every non-empty cell, ordered by row then column.
    const std::map<std::pair<int, int>, XlsxValue>& Cells() const { return m_cells; }

    void Clear();
    void Put(int row, int column, XlsxValue value);
    void SetSheetName(std::string name) { m_sheetName = std::move(name); }

private:
    std::map<std::pair<int, int>, XlsxValue> m_cells;
    int m_maxRow = 0;
    int m_maxColumn = 0;
    std::string m_sheetName;
};

// Reads the first sheet of the workbook at path. False with the reason (no workbook, damaged part, a
// shared-string index outside the table, a number cell whose value is no number); values is then empty.
bool ReadXlsxFirstSheet(const std::string& path, XlsxSheetValues& values, std::string& error);
