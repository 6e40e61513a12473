// The Netcad KTB road file as the road tools read it: text lines with the sections "$YATAY"
// (intersection points "name Y X radius"), "$GECIS" (transition lengths "name n before after"), "$DUSEY"
// (profile points "a b c d") and the start chainage on the line after "$KM0".
//
// A header counts wherever it stands in a line. A section ends at a line containing "$SON", at the next
// section header or at the end of the file. "$KM0" is read wherever it stands; inside a section its line
// and the line after it are no records. Blank lines are passed over. Every other line of a section must
// be read in full, or the file is refused naming the line and the point: numbers are plain C numbers (a
// letter in a number or a decimal comma is no number), no value may be missing and none may follow. Only
// the first and the last intersection point may leave out the radius, which plays no part there (0);
// the fourth number of a profile line, which is not used, may be left out too. A section of more than
// kMaxKtbRecords records is refused at the first record beyond it, before anything is computed.
#pragma once
#include "CKurb.h"
#include "InputTextFile.h"
#include <string>
#include <string_view>
#include <vector>

// The most records of one section that the tools convert: far beyond any road, and a bound on the memory
// a conversion takes.
constexpr int kMaxKtbRecords = 100000;

struct KtbTransition {
    std::string name;
    double before = 0, after = 0;   // transition lengths before and after the point
    int line = 0;                   // its line in the file
};

struct KtbRoad {
    double startChainage = 0;
    bool hasHorizontal = false;           // a "$YATAY" section was seen
    std::vector<CYolNokta> points;        // the intersection points in order
    std::vector<int> pointLines;          // the line of each intersection point in the file
    std::vector<KtbTransition> transitions;  // the "$GECIS" lines in order
    bool hasProfile = false;              // a "$DUSEY" section was seen
    std::vector<CKurb> profile;           // one element per profile line (Y, X, radius = the first three)

    // 2 when a transition line gives a length above 0.000001 on either side, else 1.
    int RunKind() const;
};

// Reads the sections of the file (path names it in messages). False with a message for the user (naming
// the file and the line) when the file cannot be taken: a line not read in full, a start chainage that is
// no number, a negative radius or transition length, a section of too many records.
bool ReadKtbRoad(const InputTextFile& file, const std::string& path, KtbRoad& road, std::string& error);

// The transition run's lengths: transition line k to intersection point k. False with the message (naming
// the file and the line) when a line's name is not its point's or there are more lines than points.
bool ApplyKtbTransitions(KtbRoad& road, const std::string& path, std::string& error);

// The blank-separated words of a line.
std::vector<std::string_view> SplitWords(std::string_view line);
