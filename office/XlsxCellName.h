// A1 cell names of spreadsheets. Rows and columns count from 1: "A1" is row 1, column 1; "AB12" is row
// 12, column 28. The largest sheet has 1,048,576 rows and 16,384 columns (XFD).
#pragma once
#include <string>
#include <string_view>

constexpr int kXlsxMaxRows = 1048576;
constexpr int kXlsxMaxColumns = 16384;

// "A", "Z", "AA", ... for columns 1, 26, 27, ...; empty for a column outside 1..16384.
std::string XlsxColumnName(int column);
// "B3" for row 3, column 2; empty outside the sheet.
std::string XlsxCellName(int row, int column);
// Reads "B3" (letters in either case, optional "$" before letters and digits). False for anything else or
// a cell outside the sheet.
bool ParseXlsxCellName(std::string_view name, int& row, int& column);
// Reads a whole number as a workbook writes row numbers and indexes: decimal digits only (blanks around
// them allowed), at most max. False for a sign, a fraction, an exponent, any other character, an empty
// text or a number above max ("4294967299" is no row, "0abc" no index).
bool ParseXlsxWholeNumber(std::string_view text, unsigned long long max, unsigned long long& value);
