// A grid index of points by easting, northing and height, for finding the points near a point in all three
// at once (reference points are one mark only when they agree in height too). The cells are a little wider
// than the distance asked about, so two points within that distance in each coordinate lie in the same or
// neighbouring cells even after the rounding of the divisions; a query walks the 3 x 3 x 3 cells around a
// point (nine ranges of the sorted cell list). Building costs n log n, a query log n plus the points found:
// a mark set up thousands of times over at heights a little apart costs each query only its neighbours.
#pragma once
#include <cstdint>
#include <vector>

class PointGrid3D {
public:
    // `reach`: the largest difference in each coordinate a query must find (positive, finite).
    explicit PointGrid3D(double reach);

    // Adds the point with that number; false (nothing added) when the coordinates lie so far out that the
    // cell numbers could lose their margin to rounding, or are not finite.
    bool Add(int number, double easting, double northing, double height);
    // Sorts the cells; call once after the last Add and before the first query.
    void Finish();
    // The numbers of the points in the 3 x 3 x 3 cells around the position, the point itself included when
    // it was added, in ascending order. `out` is cleared first.
    void Near(double easting, double northing, double height, std::vector<int>& out) const;

private:
    struct Entry {
        std::int64_t cx, cy, cz;
        int number;
        bool operator<(const Entry& o) const;
    };
    bool CellOf(double easting, double northing, double height, Entry& e) const;

    double m_dCell;
    std::vector<Entry> m_entries;
};
