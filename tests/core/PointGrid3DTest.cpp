// The grid index of points by easting, northing and height: the points near a point are every point within
// the reach in all three coordinates, in ascending order, and none far away in any one of them, for
// scattered points, a mark set up over and over at heights a step apart, and points on the cells' borders.
#include "PointGrid3D.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

struct Point {
    double e, n, h;
};

std::vector<Point> Layout(const std::string& kind, double reach) {
    std::vector<Point> points;
    std::mt19937 rng(23);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    if (kind == "scattered") {
        for (int i = 0; i < 1500; ++i)
            points.push_back({480000.0 + unit(rng) * 20 * reach, 4410000.0 + unit(rng) * 20 * reach, 900.0 + unit(rng) * 20 * reach});
    } else if (kind == "one mark at heights a step apart") {
        for (int i = 0; i < 1500; ++i) points.push_back({480000.0, 4410000.0, 900.0 + i * 0.6 * reach});
        std::shuffle(points.begin(), points.end(), rng);
    } else {  // on the borders: steps of exactly the reach
        for (int i = 0; i < 1000; ++i) points.push_back({(i % 10) * reach, (i / 10 % 10) * reach, (i / 100) * reach});
    }
    return points;
}

}  // namespace

TEST(PointGrid3D, NearPointsAreThoseWithinTheReachInAllThreeCoordinates) {
    for (const char* kind : {"scattered", "one mark at heights a step apart", "on the borders"}) {
        for (double reach : {0.001, 0.99}) {
            const std::vector<Point> points = Layout(kind, reach);
            PointGrid3D grid(reach);
            for (size_t i = 0; i < points.size(); ++i)
                ASSERT_TRUE(grid.Add(static_cast<int>(i), points[i].e, points[i].n, points[i].h));
            grid.Finish();
            std::vector<int> near;
            for (size_t i = 0; i < points.size(); ++i) {
                const Point& p = points[i];
                grid.Near(p.e, p.n, p.h, near);
                ASSERT_TRUE(std::is_sorted(near.begin(), near.end()));
                std::vector<int> within;
                for (size_t j = 0; j < points.size(); ++j) {
                    const Point& q = points[j];
                    const double d = std::max({std::fabs(p.e - q.e), std::fabs(p.n - q.n), std::fabs(p.h - q.h)});
                    if (d <= reach) within.push_back(static_cast<int>(j));
                    // The cells around a point reach no farther than two cells of 1.01 times the reach.
                    if (d > 2.03 * reach)
                        ASSERT_FALSE(std::binary_search(near.begin(), near.end(), static_cast<int>(j)))
                            << kind << " reach " << reach << " point " << i << " finds " << j;
                }
                ASSERT_TRUE(std::includes(near.begin(), near.end(), within.begin(), within.end()))
                    << kind << " reach " << reach << " point " << i;
            }
        }
    }
}

TEST(PointGrid3D, CoordinatesOutOfReachAreRefused) {
    PointGrid3D grid(0.001);
    EXPECT_FALSE(grid.Add(1, 480000.0, 4410000.0, std::nan("")));
    EXPECT_FALSE(grid.Add(2, 480000.0, 4410000.0, 1e300));
    EXPECT_FALSE(grid.Add(3, HUGE_VAL, 4410000.0, 900.0));
    EXPECT_TRUE(grid.Add(4, 480000.0, 4410000.0, 900.0));
    grid.Finish();
    std::vector<int> near{7};
    grid.Near(480000.0, 4410000.0, std::nan(""), near);
    EXPECT_TRUE(near.empty());
    grid.Near(480000.0, 4410000.0, 900.0005, near);
    EXPECT_EQ(near, std::vector<int>{4});
}
