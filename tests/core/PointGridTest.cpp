// The grid index of points: the points near a point, all of them or only those listed after a given one,
// for scattered points, for a mark occupied over and over (hundreds in one cell) and for points on the
// cells' borders.
#include "PointGrid.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

struct Point {
    double e, n;
};

std::vector<Point> Layout(const char* what, double reach) {
    std::vector<Point> points;
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const std::string kind = what;
    if (kind == "scattered") {
        for (int i = 0; i < 2000; ++i) points.push_back({480000.0 + unit(rng) * 60 * reach, 4410000.0 + unit(rng) * 60 * reach});
    } else if (kind == "one mark all day") {
        for (int i = 0; i < 600; ++i) points.push_back({480000.0 + unit(rng) * reach / 2, 4410000.0 + unit(rng) * reach / 2});
        for (int i = 0; i < 50; ++i) points.push_back({480000.0 + unit(rng) * 20 * reach, 4410000.0 + unit(rng) * 20 * reach});
        std::shuffle(points.begin(), points.end(), rng);
    } else {  // on the borders: steps of exactly the reach
        for (int i = 0; i < 400; ++i) points.push_back({(i % 20) * reach, (i / 20) * reach});
    }
    return points;
}

}  // namespace

TEST(PointGrid, PointsAfterAGivenOneAreTheNearPointsListedLater) {
    for (const char* what : {"scattered", "one mark all day", "on the borders"}) {
        for (double reach : {0.99, 0.07}) {
            const std::vector<Point> points = Layout(what, reach);
            PointGrid grid(reach);
            for (size_t i = 0; i < points.size(); ++i) ASSERT_TRUE(grid.Add(static_cast<int>(i), points[i].e, points[i].n));
            grid.Finish();
            std::vector<int> near, after;
            for (size_t i = 0; i < points.size(); ++i) {
                grid.Near(points[i].e, points[i].n, near);
                // Every point within the reach in easting and northing is among the near ones.
                for (size_t j = 0; j < points.size(); ++j)
                    if (std::fabs(points[i].e - points[j].e) <= reach && std::fabs(points[i].n - points[j].n) <= reach)
                        ASSERT_TRUE(std::binary_search(near.begin(), near.end(), static_cast<int>(j)))
                            << what << " reach " << reach << " point " << i << " misses " << j;
                std::vector<int> later;
                for (int j : near)
                    if (j > static_cast<int>(i)) later.push_back(j);
                grid.NearAfter(points[i].e, points[i].n, static_cast<int>(i), after);
                std::sort(after.begin(), after.end());
                ASSERT_EQ(after, later) << what << " reach " << reach << " point " << i;
            }
        }
    }
}
