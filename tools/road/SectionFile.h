// Netcad KSE/KSP cross-section file to the text of a Carlson section file (SCT).
//
// Each line is "type a b code": type 1 a station (b its chainage), type 0 a section point (a the offset
// from the centre line, negative to the left; b and the code copied), other types are not used. The code
// is read as one blank-free word of any length (empty when the line has none) and written whole; words
// after it are not used. Each side of a station gets its "START 0 0" header before its first point; the
// sides start afresh at every station.
//
// Blank lines and lines of unused types are passed over. Every other line that cannot be read - free
// text, a station or point line with a number that is no plain C number (a decimal comma, a letter) or
// with a number missing - is skipped and counted, so that the user is told before anything is written.
#pragma once
#include "InputTextFile.h"
#include "SkippedLines.h"
#include <string>
#include <string_view>

struct SectionConversion {
    std::string text;   // the SCT text, CR LF line ends
    int stations = 0;
    int points = 0;
    SkippedLines skipped;  // lines that could not be read
};

SectionConversion ConvertSectionLines(const InputTextFile& file);
// The same for the bytes of a file in memory.
SectionConversion ConvertSectionText(std::string_view input);
