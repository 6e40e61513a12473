// The output page's columns: twelve columns, of which an output format shows a subset.
//
//  0 "Sıra"  1 "Nokta Adı"  2 "Sağa"  3 "Yukarı"  4 "Elipsoit Yük."  5 "Enlem"  6 "Boylam"  7 "Kod"
//  8 "Kartezyen X"  9 "Kartezyen Y"  10 "Kartezyen Z"  11 "Elipsoit Yük."
//
// Format 0 (and any value outside 0..3) shows 0 to 10; 1 (grid) 1, 2, 3, 4; 2 (geographic) 1, 5, 6, 11;
// 3 (geocentric) 1, 8, 9, 10. Columns 4 and 11 hold the same height, so that it stands last in each
// format. Grid values and X, Y, Z have 3 decimals, latitude and longitude 6, heights 3.
#pragma once
#include "PointTable.h"
#include <string>
#include <vector>

class CGPSNokta;
class OutputPoint;

constexpr int kOutputColumnCount = 12;

struct OutputColumn {
    const char* title;
    int width;   // pixels at scale 1
};
extern const OutputColumn kOutputColumns[kOutputColumnCount];

// Whether the format shows the column.
bool OutputColumnVisible(int format, int column);
// The twelve cell texts of an output point; column 0 holds the running number.
std::vector<std::string> OutputRowTexts(const OutputPoint& point, int number);
// The output list as the page shows it in the format: the visible columns, in index order.
PointTable OutputPageTable(const std::vector<OutputPoint>& points, int format);
// The same of point records shown with their current values (a list of rovers).
std::vector<std::string> OutputRowTexts(const CGPSNokta& point, int number);
PointTable OutputPageTable(const std::vector<CGPSNokta>& points, int format);
