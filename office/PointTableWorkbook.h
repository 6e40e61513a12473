// A grid's table as a workbook: the titles of the visible columns in row 1 (bold on grey, repeated at the
// top of every printed page), one row per grid row below, every cell framed; printed A4 landscape, one
// page wide. A cell whose text is a plain decimal number ("500123.457", "-12", "42"; no leading zeros,
// no exponent) is written as a number, keeping its decimals on screen (3 decimals as "0.000", 6 as
// "0.000000"); every other cell is text, so a point name like "0012" stays as it is typed. Columns are
// widened to their longest text and title.
#pragma once
#include "PointTable.h"
#include <string>

// A new workbook of the table saved to path (temporary file renamed over it). False with the reason.
bool WritePointTableWorkbook(const std::string& path, const PointTable& table, std::string& error);
