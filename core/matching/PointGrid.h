// A grid index of points by their grid coordinates, for finding the points near a point without comparing
// every pair. The cells are a little wider than the distance asked about, so two points within that
// distance in easting and in northing lie in the same or neighbouring cells even after the rounding of the
// divisions; a query walks the 3 x 3 cells around a point (three ranges of the sorted cell list).
// Building costs n log n, a query log n plus the points found.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

class PointGrid {
public:
    // `reach`: the largest difference in easting and in northing a query must find (positive, finite).
    explicit PointGrid(double reach);

    // Adds the point with that number; false (nothing added) when the coordinates lie so far out that the
    // cell numbers could lose their margin to rounding, or are not finite.
    bool Add(int number, double easting, double northing);
    // Sorts the cells; call once after the last Add and before the first query.
    void Finish();
    // The numbers of the points in the 3 x 3 cells around (easting, northing), the point itself included when
    // it was added, in ascending order. `out` is cleared first.
    void Near(double easting, double northing, std::vector<int>& out) const;
    // The numbers greater than `after` of the points in the 3 x 3 cells around (easting, northing), in no
    // particular order. `out` is cleared first.
    void NearAfter(double easting, double northing, int after, std::vector<int>& out) const;

private:
    struct Entry {
        std::int64_t cx, cy;
        int number;
        bool operator<(const Entry& o) const;
    };
    bool CellOf(double easting, double northing, std::int64_t& cx, std::int64_t& cy) const;
    // The entries of the three cells cy - 1 .. cy + 1 of column cx (they stand together in the sorted list).
    using Range = std::pair<std::vector<Entry>::const_iterator, std::vector<Entry>::const_iterator>;
    Range Column(std::int64_t cx, std::int64_t cy) const;

    double m_dCell;
    std::vector<Entry> m_entries;
};
