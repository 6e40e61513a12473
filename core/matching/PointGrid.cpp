/*
 * Implements the 2D grid as one vector of (cell x, cell y, number) entries sorted once; because
 * they order by column, then row, then number, the rows cy - 1 .. cy + 1 of one column form one
 * contiguous run, so a query is three binary searches. Near and NearAfter share CellOf and Column,
 * and both need Finish to have run after the last Add.
 */
#include "PointGrid.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Beyond this many cells from the origin a cell number could lose the one-cell margin to rounding.
constexpr double kMaxCellNumber = 1e12;
} // namespace

bool PointGrid::Entry::operator<(const Entry& o) const {
    if (cx != o.cx) return cx < o.cx;
    if (cy != o.cy) return cy < o.cy;
    return number < o.number;
}

PointGrid::PointGrid(double reach) : m_dCell(reach * 1.01) {}

bool PointGrid::CellOf(double easting, double northing, std::int64_t& cx, std::int64_t& cy) const {
    const double fx = std::floor(easting / m_dCell), fy = std::floor(northing / m_dCell);
    // Written as a negated test so that NaN, for which every comparison is false, is refused along
    // with infinities and far-out values.
    if (!(std::fabs(fx) <= kMaxCellNumber && std::fabs(fy) <= kMaxCellNumber)) return false;
    cx = static_cast<std::int64_t>(fx), cy = static_cast<std::int64_t>(fy);
    return true;
}

bool PointGrid::Add(int number, double easting, double northing) {
    Entry e{0, 0, number};
    if (!CellOf(easting, northing, e.cx, e.cy)) return false;
    m_entries.push_back(e);
    return true;
}

void PointGrid::Finish() { std::sort(m_entries.begin(), m_entries.end()); }

PointGrid::Range PointGrid::Column(std::int64_t cx, std::int64_t cy) const {
    // The int extremes as numbers make lo sort before, and hi after, every entry of those three
    // cells.
    const Entry lo{cx, cy - 1, std::numeric_limits<int>::min()};
    const Entry hi{cx, cy + 1, std::numeric_limits<int>::max()};
    const auto first = std::lower_bound(m_entries.begin(), m_entries.end(), lo);
    return {first, std::upper_bound(first, m_entries.end(), hi)};
}

void PointGrid::Near(double easting, double northing, std::vector<int>& out) const {
    out.clear();
    std::int64_t cx = 0, cy = 0;
    if (!CellOf(easting, northing, cx, cy)) return;
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
        const auto [first, last] = Column(cx + dx, cy);
        for (auto it = first; it != last; ++it) out.push_back(it->number);
    }
    // Each column's run is ascending only within a cell, so the combined result is sorted here.
    std::sort(out.begin(), out.end());
}

void PointGrid::NearAfter(double easting, double northing, int after, std::vector<int>& out) const {
    // A long range (a mark occupied over and over) is cut cell by cell, whose points come in ascending
    // number, so that the points up to `after` are not walked at all; a short one is taken whole and sifted.
    constexpr std::ptrdiff_t kLongRange = 64;
    out.clear();
    std::int64_t cx = 0, cy = 0;
    if (!CellOf(easting, northing, cx, cy)) return;
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
        const auto [first, last] = Column(cx + dx, cy);
        if (last - first <= kLongRange) {
            const size_t start = out.size();
            for (auto it = first; it != last; ++it) out.push_back(it->number);
            out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
                                     [after](int number) { return number <= after; }),
                      out.end());
            continue;
        }
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
            // No number exceeds the int maximum, and after + 1 would overflow.
            if (after == std::numeric_limits<int>::max()) break;
            const Entry cellFrom{cx + dx, cy + dy, after + 1};
            const Entry cellTo{cx + dx, cy + dy, std::numeric_limits<int>::max()};
            auto from = std::lower_bound(first, last, cellFrom);
            auto to = std::upper_bound(from, last, cellTo);
            for (auto it = from; it != to; ++it) out.push_back(it->number);
        }
    }
}
