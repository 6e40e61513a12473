/*
 * Checks GPS week-and-seconds conversion to calendar text, the date-time text against printf for
 * fields at and beyond their edges, and antenna-height reduction for vertical and slant measures.
 * Each test runs a table of cases through the function under test.
 */
#include "AntennaHeight.h"
#include "CGPSNokta.h"
#include "GpsTime.h"
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

// A GPS week, seconds into it and the expected text; an empty text marks input the conversion
// refuses.
struct GpsCase {
    int week;
    double seconds;
    const char* text;
};

TEST(GpsTime, Table) {
    // Week 2000 plus 90061.5 s is one day, one hour, one minute and 1.5 s past that week's start;
    // the half second is dropped, as the second-field check shows.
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
    // The millisecond form of the same instant gives the same text.
    EXPECT_EQ(GpsWeekMsToText(2000, 90061500), "2018-05-07  01:01:01");
}

TEST(GpsTime, DateTimeTextIsThePrintfFormatForEveryField) {
    // The text is written without printf for the usual four-digit years; every field at and beyond its
    // edges gives what "%d-%02d-%02d  %02d:%02d:%02d" gives.
    const GpsDateTime cases[] = {
        {0, 0, 0, 1, 1, 1000},     {59, 59, 23, 31, 12, 9999}, {9, 8, 7, 6, 5, 2024},  {99, 99, 99, 99, 99, 2024},
        {100, 0, 0, 1, 1, 2024},   {0, 100, 0, 1, 1, 2024},    {0, 0, 100, 1, 1, 2024}, {0, 0, 0, 100, 1, 2024},
        {0, 0, 0, 1, 100, 2024},   {-1, 0, 0, 1, 1, 2024},     {0, 0, -3, 1, 1, 2024},  {0, 0, 0, 1, 1, 999},
        {0, 0, 0, 1, 1, 10000},    {0, 0, 0, 1, 1, -2024},     {5, 5, 5, 5, 5, 1},
    };
    for (const GpsDateTime& t : cases) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%d-%02d-%02d  %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                      t.minute, t.second);
        EXPECT_EQ(FormatGpsDateTime(t), expected);
    }
    // A default-constructed value gives empty text rather than a printf line.
    EXPECT_EQ(FormatGpsDateTime(GpsDateTime{}), "");
}

// One measurement: kind, antenna height, the antenna's radius, slant offset and phase offset, then
// whether reduction succeeds and the height it should give.
struct AntennaCase {
    int measure;
    float ag, radius, slant, phase;
    bool ok;
    float expected;
};

TEST(ReduceAntennaHeight, Table) {
    // A slant of 1.5 gives √(1.5² − 0.1²) = 1.496663, minus 0.02 plus 0.06: 1.536663; a vertical
    // 1.5 just adds the phase offset; slants shorter than the radius and negative heights are
    // refused.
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
