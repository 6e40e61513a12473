// Reads the values of the first sheet of an .xlsx workbook (the sheet that the workbook's first <sheet>
// entry names), without a spreadsheet program: numbers, shared strings, inline strings, formula results
// stored as text, booleans and error values. Formats, formulas themselves and other sheets are not read.
//
// Only the parts it needs are inflated (the relationships, the workbook, the shared strings and the first
// sheet), all of them together at most options.inflateLimit bytes; the other parts of the package are
// never touched. The sheet is read as a stream: its cells go to a visitor one by one, in the order of the
// file, so a sheet of a million rows takes no more memory than the visitor keeps.
//
//   std::string error;
//   bool ok = StreamXlsxFirstSheet(path, [&](int row, int column, const XlsxValue& v) {
//       ...;  return true;                              // false: enough read, stop here
//   }, error);
//
//   XlsxSheetValues sheet;                              // or every value at once, held in memory
//   if (!ReadXlsxFirstSheet(path, sheet, error)) ...    // error: the reason
//   for (int r = 1; r <= sheet.MaxRow(); ++r) { const XlsxValue* v = sheet.Find(r, 1); ... }
//
// Rows and columns count from 1 (A1 is row 1, column 1). The reader is exact: a row number or a
// shared-string index is a whole number or the file is refused; rows come in rising order, each cell in
// its own row and right of the one before; a number cell holds a finite number, a boolean 0 or 1.
#pragma once
#include <functional>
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

struct XlsxReadOptions {
    // The most bytes that the parts read may inflate together (the sheet counts as it streams by).
    unsigned long long inflateLimit = 256ull << 20;
    // ReadXlsxFirstSheet: the most non-empty cells it holds; a sheet with more is refused.
    size_t maxCells = 1000000;
};

// Receives one non-empty cell; returns false to stop reading (which is no fault).
using XlsxCellVisitor = std::function<bool(int row, int column, const XlsxValue& value)>;

// Reads the first sheet of the workbook at path and hands its cells to visit. False with the reason (no
// workbook, damaged part, a part passing the limit, a row number or shared-string index that is no whole
// number or lies outside the sheet or table, rows or cells out of order, a number cell whose value is no
// finite number); the cells handed over before the fault are then not to be used. The first sheet's
// name goes to *sheetName when given.
bool StreamXlsxFirstSheet(const std::string& path, const XlsxCellVisitor& visit, std::string& error,
                          const XlsxReadOptions& options = {}, std::string* sheetName = nullptr);

// Reads every value of the first sheet into values. False with the reason (as above, and a sheet with
// more than options.maxCells values); values is then empty.
bool ReadXlsxFirstSheet(const std::string& path, XlsxSheetValues& values, std::string& error,
                        const XlsxReadOptions& options = {});
