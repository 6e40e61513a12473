// Netcad KSE/KSP cross-section file to the text of a Carlson section file (SCT).
//
// Each line is "type a b code": type 1 a station (b its chainage), type 0 a section point (a the offset
// from the centre line, negative to the left; b and the code copied), other types skipped. A blank or
// unreadable line (no integer type, a missing or not finite number) is skipped. The code is read as one
// blank-free word of any length (empty when the line has none) and written whole. Each side of a station
// gets its "START 0 0" header before its first point; the sides start afresh at every station.
#pragma once
#include <string>
#include <string_view>

struct SectionConversion {
    std::string text;   // the SCT text, CR LF line ends
    int stations = 0;
    int points = 0;
};

SectionConversion ConvertSectionText(std::string_view input);
