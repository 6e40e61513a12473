#include "AngleConstants.h"
#include "CProjXY.h"
#include <cmath>
#include <gtest/gtest.h>

TEST(CProjXY, WorkedNumbers) {
    struct Case {
        int zone;
        double e, n;
    } cases[] = {{3, 629022.975, 4375088.526}, {14, 628971.366, 4373338.490}};
    for (const auto& c : cases) {
        const CProjXY p = CProjXY::FromGeodetic(39.5, 34.5, 0, *FindDatumZoneById(c.zone));
        EXPECT_NEAR(p.m_dEasting, c.e, 0.0005) << c.zone;
        EXPECT_NEAR(p.m_dNorthing, c.n, 0.0005) << c.zone;
    }
}

TEST(CProjXY, CentralMeridianAndEquator) {
    const DatumZone& z = *FindDatumZoneById(3);
    const CProjXY p = CProjXY::FromGeodetic(0, 33, 0, z);
    EXPECT_EQ(p.m_dEasting, 500000.0);
    EXPECT_NEAR(p.m_dNorthing, 0.0, 1e-9);
    const CProjXY s = CProjXY::FromGeodetic(-1, 33.5, 0, z);
    EXPECT_LT(s.m_dNorthing, 0);
}

TEST(CProjXY, Geocentric) {
    const DatumZone& z = *FindDatumZoneById(3);
    const CProjXY f = CProjXY::FromGeodetic(39.5, 34.5, 1000, z);
    EXPECT_NEAR(f.m_dX, 4062099.455, 0.0005);
    EXPECT_NEAR(f.m_dY, 2791803.608, 0.0005);
    EXPECT_NEAR(f.m_dZ, 4035939.598, 0.0005);
    const CProjXY b = CProjXY::FromCartesian(f.m_dX, f.m_dY, f.m_dZ, z);
    ASSERT_TRUE(b.IsValid());
    EXPECT_NEAR(b.LatDeg(), 39.5, 1e-9);
    EXPECT_NEAR(b.LonDeg(), 34.5, 1e-9);
    EXPECT_NEAR(b.m_dH, 1000.0, 0.001);
    EXPECT_NEAR(b.m_dEasting, f.m_dEasting, 1e-4);
}

TEST(CProjXY, RoundTripBothWidths) {
    for (int id : {3, 14, 19, 25, 29}) {
        const DatumZone& z = *FindDatumZoneById(id);
        const double half = z.m_nZoneWidth / 2.0;
        for (double lat : {36.0, 39.5, 42.0}) {
            for (double dl = -half; dl <= half + 1e-9; dl += half / 2) {
                const double lon = z.m_fCentralMeridian + dl;
                const CProjXY f = CProjXY::FromGeodetic(lat, lon, 0, z);
                const CProjXY i = CProjXY::FromGrid(f.m_dEasting, f.m_dNorthing, z);
                EXPECT_NEAR((i.LatDeg() - lat) * 111000.0, 0.0, 0.001) << id << " " << lat << " " << lon;
                EXPECT_NEAR((i.LonDeg() - lon) * 111000.0 * std::cos(lat / RO), 0.0, 0.001) << id << " " << lat << " " << lon;
            }
        }
    }
}

TEST(CProjXY, GeocentricEdgeCases) {
    const DatumZone& z = *FindDatumZoneById(3);
    const CProjXY pole = CProjXY::FromCartesian(0, 0, 6356752.314140347 + 10.0, z);
    ASSERT_TRUE(pole.IsValid());
    EXPECT_NEAR(pole.LatDeg(), 90.0, 1e-12);
    EXPECT_NEAR(pole.m_dH, 10.0, 1e-6);
    EXPECT_FALSE(CProjXY::FromCartesian(NAN, 1, 1, z).IsValid());
    EXPECT_FALSE(CProjXY::FromCartesian(INFINITY, 1, 1, z).IsValid());
    EXPECT_FALSE(CProjXY::FromGeodetic(NAN, 33, 0, z).IsValid());
    EXPECT_FALSE(CProjXY::FromGrid(500000, NAN, z).IsValid());
}
