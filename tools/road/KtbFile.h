// The Netcad KTB road file as the road tools read it: 8-bit text lines with the sections "$YATAY"
// (intersection points "name Y X radius"), "$GECIS" (transition lengths "name n before after"), "$DUSEY"
// (profile points "a b c d") and the start chainage on the line after "$KM0".
//
// A header counts wherever it stands in a line. A section ends at a line containing "$SON", at the next
// section header or at the end of the file. A blank or unreadable line (too few fields, a field that is
// not a finite number) is skipped. "$KM0" is read wherever it stands.
#pragma once
#include "CKurb.h"
#include <string>
#include <string_view>
#include <vector>

struct KtbRoad {
    double startChainage = 0;
    bool hasHorizontal = false;           // a "$YATAY" section was seen
    std::vector<CYolNokta> points;        // the intersection points in order, with their transition lengths
    bool hasProfile = false;              // a "$DUSEY" section was seen
    std::vector<CKurb> profile;           // one element per profile line (Y, X, radius = the first three)
};

// Run kind of the file: 2 when a "$GECIS" line gives a transition longer than 0.000001 on either side,
// else 1.
int ScanKtbTransitions(std::string_view text);

// Reads the sections of the (decoded) file. withTransitions reads "$GECIS" into the points' lengths,
// line k to point k. False with a message for the user when the file cannot be taken.
bool ReadKtbRoad(std::string_view text, bool withTransitions, KtbRoad& road, std::string& error);

// The lines of a text (LF or CR LF), without their line ends.
std::vector<std::string_view> SplitTextLines(std::string_view text);
// The blank-separated words of a line.
std::vector<std::string_view> SplitWords(std::string_view line);
