// The forms a job's configuration holds a point in: its name as written (code page 1254 bytes, or UTF-8
// in a file that declares it) and its first grid values as whole numbers.
#pragma once
#include <string>

// The bytes a name takes in a configuration written by this program (code page 1254), or in a UTF-8 one:
// the text cut at a NUL byte, CR and CR LF read back as LF (what the XML parser makes of them).
std::string WrittenName(const std::string& utf8, bool utf8File = false);

// A grid value rounded down to a whole number, as the configuration stores first grid values; 0 when it
// lies outside the range of int (only a damaged point has such a value).
int FloorInt(double v);
