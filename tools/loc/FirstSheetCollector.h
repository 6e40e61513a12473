// Gathers the cells of a workbook's first sheet into SheetValues as a reader hands them over, row by row
// and left to right, keeping what the control-point list needs and no more: the first `columns` columns,
// down to the row where the list ends (the first row from row 3 whose column A is empty or blank; the
// list is read as the spreadsheet program was once asked for it, cell by cell, so nothing below it is
// looked at). A sheet of a million rows thus costs only its point rows; a list that runs past row
// 65,536 (the most an .xls sheet has) is refused.
//
// A number that is not finite in a cell of the list refuses the sheet with the cell's name: it is never
// taken for a value.
#pragma once
#include "SheetValues.h"
#include <string>

class FirstSheetCollector {
public:
    static constexpr int kMaxRows = 65536;

    FirstSheetCollector(SheetValues& values, int columns) : m_values(values), m_columns(columns) {}

    // One cell (row and column count from 0), in reading order. False when reading can stop: the list
    // has ended (no fault), or the cell is refused (Error() says why).
    bool Add(int row, int column, SheetCell cell);
    const std::string& Error() const { return m_error; }

private:
    SheetValues& m_values;
    int m_columns;
    int m_row = -1;            // the row and column of the cell last added
    int m_column = -1;
    bool m_rowHasName = false; // that row's column A holds a name
    std::string m_error;
};
