// Text table files of a grid: the titles of the visible columns, an empty line, then one line per row;
// each cell left-aligned and padded with blanks to 15 characters ("%-15s"). A cell of 15 characters or
// more is written whole and followed by one blank, so that every line still splits at blanks into the
// same columns. Code page 1254 (a character it cannot hold becomes "?"), CR LF after every line. A table
// without rows gives an empty file (not even the titles).
#pragma once
#include "PointTable.h"
#include <string>

// The file's bytes.
std::string TextTableText(const PointTable& table);
// Writes TextTableText to path through a temporary file renamed over it. False with the reason.
bool WriteTextTableFile(const std::string& path, const PointTable& table, std::string& error);
