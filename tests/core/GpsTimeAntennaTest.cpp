#include "AntennaHeight.h"
#include "CGPSNokta.h"
#include "GpsTime.h"
#include <cmath>
#include <gtest/gtest.h>

struct GpsCase {
    int week;
    double seconds;
    const char* text;
};

TEST(GpsTime, Table) {
    const GpsCase cases[] = {
        {0, 0, "1980-01-06  00:00:00"},
        {2000, 90061.5, "2018-05-07  01:01:01"},
        {0, 11, "1980-01-06  00:00:11"},
        {0, 61, "1980-01-06  00:01:01"},
        {0, 86400 * 2 + 5, "1980-01-08  00:00:05"},
        // 1980 is a leap year: day 60 is 29 February, day 366 is 31 December.
        {0, 54 * 86400.0, "1980-02-29  00:00:00"},
        {51, 3 * 86400.0, "1980-12-31  00:00:00"},
        // 1981: day 60 is 1 March.
        {60, 0, "1981-03-01  00:00:00"},
        {-1, 0, ""},
        {0, -5, ""},
        {0, NAN, ""},
        {2147483647, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatGpsDateTime(GpsWeekToDateTime(c.week, c.seconds)), c.text) << c.week << " " << c.seconds;
    }
    const GpsDateTime t = GpsWeekToDateTime(2000, 90061.5);
    EXPECT_EQ(t.second, 1);
    EXPECT_EQ(GpsWeekMsToText(2000, 90061500), "2018-05-07  01:01:01");
}

struct AntennaCase {
    int measure;
    float ag, radius, slant, phase;
    bool ok;
    float expected;
};

TEST(ReduceAntennaHeight, Table) {
    const AntennaCase cases[] = {
        {MEASURE_VERTICAL, 1.5f, 0.1f, 0.02f, 0.06f, true, 1.56f},
        {MEASURE_SLANT, 0.0f, 0.1f, 0.02f, 0.06f, true, 0.04f},
        {MEASURE_SLANT, 0.1f, 0.1f, 0.02f, 0.06f, true, 0.04f},
        {MEASURE_SLANT, 1.5f, 0.1f, 0.02f, 0.06f, true, 1.536663f},
        {MEASURE_SLANT, 0.05f, 0.1f, 0.02f, 0.06f, false, 0},
        {MEASURE_VERTICAL, -0.5f, 0.1f, 0.02f, 0.06f, false, 0},
        {MEASURE_SLANT, -0.5f, 0.1f, 0.02f, 0.06f, false, 0},
    };
    for (const auto& c : cases) {
        CGPSNokta p;
        p.m_nAntennaMeasure = c.measure;
        p.m_fAntennaHeight = c.ag;
        p.m_anten.m_fRadius = c.radius;
        p.m_anten.m_fSlantOffset = c.slant;
        p.m_anten.m_fPhaseOffset = c.phase;
        const auto r = ReduceAntennaHeight(p);
        ASSERT_EQ(r.has_value(), c.ok) << c.ag;
        if (c.ok) EXPECT_NEAR(*r, c.expected, 1e-6) << c.ag;
    }
}
