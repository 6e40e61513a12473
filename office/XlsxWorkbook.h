// A real .xlsx workbook (Office Open XML spreadsheet, as Excel and LibreOffice write it), written
// without any spreadsheet program: the package is a ZIP archive (minizip) of XML parts (tinyxml2).
//
// Use:
//   XlsxWorkbook book;
//   book.NewBlank();                                // or: if (!book.OpenTemplate(path, error)) ...
//   book.SetText(1, 1, "Nokta Adı");                // row 1, column 1 = A1
//   book.SetDouble(2, 2, 500123.457, XlsxWorkbook::kStyleFixed3);
//   book.SetFloat("C2", 850.25f);                    // written 850.25, never 850.25000000...
//   book.MergeCells("A1", "C1");
//   if (!book.SaveAs(path, error)) ...               // error: the reason; nothing left under path
//
// Only the first sheet is written: the sheet that the workbook's first <sheet> entry names (found through
// the package and workbook relationships, never assumed to be "sheet1.xml"). Every other part of a
// template (other sheets, styles, shared strings, drawings, print settings) is copied unchanged, packed
// as it is, without being inflated, except the calculation chain, which is dropped (the spreadsheet
// program rebuilds it) because a written value may replace a formula. The sheet's <sheetData> is
// written in its place in the sheet's structure; nothing is found by searching the written text.
//
// Cells: rows and columns count from 1 (see XlsxCellName.h for A1 names). A value written into a cell
// replaces its value and keeps the cell's style, so the formatting of a template (fonts, borders, number
// formats) stays; the optional style argument sets the style index of the workbook's cellXfs instead.
// Texts are UTF-8 and written as inline strings, escaped; integers, doubles and floats are numbers in the
// C locale, in their shortest exact form (a float as the shortest decimal of the float: 1.23f is 1.23).
// A number that is not finite, or a cell outside the sheet, is refused: the call returns false, the cell is
// unchanged, and SaveAs fails with the first such refusal, so a NaN never reaches a file silently and no
// value is dropped without notice. (A text that is no cell name only returns false.)
//
// Saving writes the archive to a temporary file beside the target and renames it over the target only
// when everything was written; on failure the target is as it was and no temporary file remains.
//
// Not thread-safe; one workbook per command. Memory is about 60 bytes per written cell.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A part of a workbook package held in memory: its path inside the archive and its bytes.
struct XlsxPackagePart {
    std::string name;   // e.g. "xl/worksheets/sheet1.xml"
    std::string bytes;
};

class XlsxWorkbook {
public:
    // Style indexes of a blank workbook (NewBlank); a template has its own.
    static constexpr int kStyleKeep = -1;     // keep the cell's present style (default 0 for a new cell)
    static constexpr int kStyleDefault = 0;   // General
    static constexpr int kStyleBold = 1;      // General, bold (titles)
    static constexpr int kStyleFixed3 = 2;    // number format "0.000" (metres)
    static constexpr int kStyleFixed6 = 3;    // number format "0.000000" (degrees)

    XlsxWorkbook();
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    // Starts an empty workbook of one sheet with the given name (at most 31 characters; characters a
    // sheet name cannot hold, []:*?/\, become "_").
    void NewBlank(const std::string& sheetName = "Sayfa1");
    // Reads a workbook file as the template of this one; its first sheet's cells can then be overwritten.
    // False with the reason and the workbook empty for a file that is no workbook or is damaged, has no
    // sheet, a first sheet with no or two <sheetData>, rows or cells whose numbers or names cannot be read
    // exactly or stand out of order, shared strings that cannot be read or that a cell points past, or
    // that is larger than a template can be (64 MB).
    bool OpenTemplate(const std::string& path, std::string& error);
    // The same from the members of a package held in memory (a template made by the program itself).
    bool OpenTemplate(const std::vector<XlsxPackagePart>& package, std::string& error);
    // True after NewBlank or a successful OpenTemplate.
    bool IsOpen() const;
    // The first sheet's name.
    std::string SheetName() const;

    // Cell values. False (and nothing changed) for a cell outside the sheet or a number that is not
    // finite; see above.
    bool SetText(int row, int column, std::string_view utf8, int style = kStyleKeep);
    bool SetInteger(int row, int column, long long value, int style = kStyleKeep);
    bool SetDouble(int row, int column, double value, int style = kStyleKeep);
    bool SetFloat(int row, int column, float value, int style = kStyleKeep);
    // The same by A1 name ("B3"); false for a name that is no cell.
    bool SetText(std::string_view cell, std::string_view utf8, int style = kStyleKeep);
    bool SetInteger(std::string_view cell, long long value, int style = kStyleKeep);
    bool SetDouble(std::string_view cell, double value, int style = kStyleKeep);
    bool SetFloat(std::string_view cell, float value, int style = kStyleKeep);
    // Sets only the style of a cell (creating it empty when absent).
    bool SetStyle(int row, int column, int style);
    // The style index of a cell; 0 for a cell that does not exist.
    int CellStyle(int row, int column) const;

    // Width of a column in characters of the default font (Excel's column width, e.g. 12.5). A template
    // column whose width comes from a range of several columns keeps it (false). False outside 1..16384
    // or for a width outside 0..255.
    bool SetColumnWidth(int column, double width);

    // Merges the rectangle from the first to the last cell (inclusive). Merging the same range twice is
    // one merge; a range that overlaps another merged range (the template's too) is refused.
    bool MergeCells(int firstRow, int firstColumn, int lastRow, int lastColumn);
    bool MergeCells(std::string_view firstCell, std::string_view lastCell);

    // A manual page break below the row: printing goes on on a new page after it. A break set twice is
    // one break. False outside 1..1048575, and past the 1026 breaks a sheet holds in Excel.
    static constexpr size_t kMaxPageBreaks = 1026;
    bool AddPageBreakAfterRow(int row);

    // Writes the workbook to path (see above). False with the reason; also when a value was refused.
    bool SaveAs(const std::string& path, std::string& error);
    // The first refusal of a cell write ("B3: sayı değil"), empty when none.
    const std::string& FirstError() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};
