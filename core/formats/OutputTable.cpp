/*
 * Turns point lists into the output page's grid. RowTexts formats all twelve cells of one point,
 * OutputColumnVisible picks the cells a format keeps, and PageTable combines the two into a
 * PointTable of titles, rows and row ids. The same templates serve OutputPoint and CGPSNokta,
 * which only need matching member names.
 */
#include "OutputTable.h"
#include "CGPSNokta.h"
#include "NumberText.h"
#include "OutputPoint.h"

// The array index is the column number that OutputColumnVisible and RowTexts use.
const OutputColumn kOutputColumns[kOutputColumnCount] = {
    {"Sıra", 30},        {"Nokta Adı", 80},   {"Sağa", 70},        {"Yukarı", 70},
    {"Elipsoit Yük.", 80}, {"Enlem", 80},      {"Boylam", 80},      {"Kod", 80},
    {"Kartezyen X", 80}, {"Kartezyen Y", 80}, {"Kartezyen Z", 80}, {"Elipsoit Yük.", 80},
};

bool OutputColumnVisible(int format, int column) {
    // An index outside 0..11 is hidden in every format, the default case included.
    if (column < 0 || column >= kOutputColumnCount) return false;
    switch (format) {
    case 1: return column >= 1 && column <= 4;
    case 2: return column == 1 || column == 5 || column == 6 || column == 11;
    case 3: return column == 1 || column == 8 || column == 9 || column == 10;
    default: return column != 11;
    }
}

namespace {

// The twelve texts of a row from the values it shows; P is an output point or a point record.
template <class P>
std::vector<std::string> RowTexts(const P& p, int number) {
    // All twelve texts are built even when the format shows only four of them; PageTable drops the
    // rest.
    return {std::to_string(number),
            p.m_strName,
            FormatFixed(p.m_dEasting, 3),
            FormatFixed(p.m_dNorthing, 3),
            FormatFixed(static_cast<double>(p.m_fHeight), 3),
            FormatFixed(p.m_dLat, 6),
            FormatFixed(p.m_dLon, 6),
            p.m_strCode,
            FormatFixed(p.m_dX, 3),
            FormatFixed(p.m_dY, 3),
            FormatFixed(p.m_dZ, 3),
            FormatFixed(static_cast<double>(p.m_fHeight), 3)};
}

template <class P>
PointTable PageTable(const std::vector<P>& points, int format) {
    PointTable table;
    std::vector<int> columns;
    for (int c = 0; c < kOutputColumnCount; ++c)
        if (OutputColumnVisible(format, c)) {
            columns.push_back(c);
            table.titles.push_back(kOutputColumns[c].title);
        }
    table.rows.reserve(points.size());
    table.rowIds.reserve(points.size());
    // Numbering starts at 1 and advances for every point, so column 0 holds the point's position
    // in the list.
    int number = 1;
    for (const P& p : points) {
        std::vector<std::string> all = OutputRowTexts(p, number++);
        std::vector<std::string> row;
        row.reserve(columns.size());
        // Example, format 2: columns 1, 5, 6 and 11 take the name, latitude, longitude and height.
        // Each index appears only once, so moving the text out of the row is possible.
        for (int c : columns) row.push_back(std::move(all[static_cast<size_t>(c)]));
        table.rows.push_back(std::move(row));
        table.rowIds.push_back(p.m_nID);
    }
    return table;
}

} // namespace

std::vector<std::string> OutputRowTexts(const OutputPoint& p, int number) { return RowTexts(p, number); }

std::vector<std::string> OutputRowTexts(const CGPSNokta& p, int number) { return RowTexts(p, number); }

PointTable OutputPageTable(const std::vector<OutputPoint>& points, int format) { return PageTable(points, format); }

PointTable OutputPageTable(const std::vector<CGPSNokta>& points, int format) { return PageTable(points, format); }
