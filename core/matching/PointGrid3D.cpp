/*
 * Implements the same sorted-cell index in three dimensions, with height as a third cell
 * coordinate; a query walks nine columns, each holding the cells cz - 1 .. cz + 1 in one run.
 * MarkMergedBases adds points under their list positions, so the ascending result of Near is list
 * order.
 */
#include "PointGrid3D.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Beyond this many cells from the origin a cell number could lose the one-cell margin to rounding.
constexpr double kMaxCellNumber = 1e12;
} // namespace

bool PointGrid3D::Entry::operator<(const Entry& o) const {
    if (cx != o.cx) return cx < o.cx;
    if (cy != o.cy) return cy < o.cy;
    if (cz != o.cz) return cz < o.cz;
    return number < o.number;
}

PointGrid3D::PointGrid3D(double reach) : m_dCell(reach * 1.01) {}

bool PointGrid3D::CellOf(double easting, double northing, double height, Entry& e) const {
    // Easting, northing and height share one cell width, and a non-finite or far-out value in any
    // of them refuses the point.
    const double f[3] = {std::floor(easting / m_dCell), std::floor(northing / m_dCell), std::floor(height / m_dCell)};
    for (double v : f)
        if (!(std::fabs(v) <= kMaxCellNumber)) return false;
    e.cx = static_cast<std::int64_t>(f[0]), e.cy = static_cast<std::int64_t>(f[1]), e.cz = static_cast<std::int64_t>(f[2]);
    return true;
}

bool PointGrid3D::Add(int number, double easting, double northing, double height) {
    Entry e{0, 0, 0, number};
    if (!CellOf(easting, northing, height, e)) return false;
    m_entries.push_back(e);
    return true;
}

void PointGrid3D::Finish() { std::sort(m_entries.begin(), m_entries.end()); }

void PointGrid3D::Near(double easting, double northing, double height, std::vector<int>& out) const {
    out.clear();
    Entry c{0, 0, 0, 0};
    if (!CellOf(easting, northing, height, c)) return;
    constexpr int kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
    for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
            // The cells cz - 1 .. cz + 1 of one column stand together in the sorted list.
            const Entry lo{c.cx + dx, c.cy + dy, c.cz - 1, kLow}, hi{c.cx + dx, c.cy + dy, c.cz + 1, kHigh};
            const auto first = std::lower_bound(m_entries.begin(), m_entries.end(), lo);
            // Rather than a second binary search, the run is walked forward until an entry sorts
            // after hi.
            for (auto it = first; it != m_entries.end() && !(hi < *it); ++it) out.push_back(it->number);
        }
    // Nine runs, each sorted by cell and then by number, are brought into one ascending order
    // here.
    std::sort(out.begin(), out.end());
}
