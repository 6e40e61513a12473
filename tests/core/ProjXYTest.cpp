/*
 * Checks CProjXY against fixed expected values and against itself: forward grid values in two
 * zones, the false easting at the central meridian, earth-centred conversion there and back, grid
 * round trips across whole zone widths, refusal of non-finite input, and agreement with
 * TermByTerm, a textbook series evaluation built here from each zone's ellipsoid. TermByTerm's
 * Forward calls its Arc for the meridian distance, while its Inverse starts from a separate series
 * in e2, so the forward and inverse checks do not share one formula.
 */
#include "AngleConstants.h"
#include "CProjXY.h"
#include <cmath>
#include <gtest/gtest.h>

// The same latitude and longitude, projected in two zones of the table, must give different
// expected grid values, each held to half a millimetre.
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

// Exact equality holds because the test takes 33 to be zone 3's central meridian, where the
// easting is only the 500000 false easting. One degree south, the northing goes negative, so no
// false northing is added south of the equator.
TEST(CProjXY, CentralMeridianAndEquator) {
    const DatumZone& z = *FindDatumZoneById(3);
    const CProjXY p = CProjXY::FromGeodetic(0, 33, 0, z);
    EXPECT_EQ(p.m_dEasting, 500000.0);
    EXPECT_NEAR(p.m_dNorthing, 0.0, 1e-9);
    const CProjXY s = CProjXY::FromGeodetic(-1, 33.5, 0, z);
    EXPECT_LT(s.m_dNorthing, 0);
}

// Besides the earth-centred round trip, the last check shows that FromCartesian also fills the
// grid easting, matching the forward value to 0.1 mm.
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

// Longitudes step by a quarter of the zone width from edge to edge; the 1e-9 slack lets the summed
// steps reach the far edge. In a 6-degree zone, dl runs -3, -1.5, 0, 1.5, 3. Degree errors become
// metres at about 111000 m per degree, with longitude scaled by cos(lat).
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

// On the Z axis, longitude has no single value, yet a valid result with latitude 90 is expected;
// any NaN or infinite input must leave the result invalid.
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

namespace {
// The series written out term by term, as the textbooks give them: the oracle of the summed evaluation.
struct TermByTerm {
    // k0 is 1.0 for 3-degree zones and 0.9996 otherwise. cm is in degrees, so Forward converts lam
    // to degrees, subtracts cm and converts back.
    double a, e2, b, ep2, n, k0, cm;
    explicit TermByTerm(const DatumZone& z)
        : a(z.m_dA), k0(z.m_nZoneWidth == 3 ? 1.0 : 0.9996), cm(z.m_fCentralMeridian) {
        const double f = 1.0 / z.m_dInvF;
        e2 = 2 * f - f * f;
        b = std::sqrt(a * a - e2 * a * a);
        ep2 = (a * a - b * b) / (b * b);
        n = (a - b) / (b + a);
    }
    // Meridian distance from the equator to phi, as a series in n up to n^5 with terms up to sin(8
    // phi).
    double Arc(double phi) const {
        const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n;
        return ((a + b) / 2) * (1 + n2 / 4 + n4 / 64) *
               (phi + (-3 * n / 2 + 9 * n3 / 16 - 3 * n5 / 32) * std::sin(2 * phi) +
                (15 * n2 / 16 - 15 * n4 / 32) * std::sin(4 * phi) + (-35 * n3 / 48 + 105 * n5 / 256) * std::sin(6 * phi) +
                (315 * n4 / 512) * std::sin(8 * phi));
    }
    // Uses l = cos(phi) * dl, with north carried to l^8 and east to l^7; both are scaled by k0 and
    // only the easting is offset by 500000.
    void Forward(double phi, double lam, double& east, double& north) const {
        const double dl = (lam * RO - cm) / RO, c = std::cos(phi), t = std::tan(phi);
        const double eta2 = ep2 * c * c, eta4 = eta2 * eta2, nu = a * a / (b * std::sqrt(1 + eta2));
        const double t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
        const double l = c * dl;
        north = Arc(phi) + nu * t *
                               (std::pow(l, 2) / 2 + std::pow(l, 4) * (5 - t2 + 9 * eta2 + 4 * eta4) / 24 +
                                std::pow(l, 6) * (61 - 58 * t2 + t4 + 270 * eta2 - 330 * t2 * eta2) / 720 +
                                std::pow(l, 8) * (1385 - 3111 * t2 + 543 * t4 - t6) / 40320);
        east = nu * (l + std::pow(l, 3) * (1 - t2 + eta2) / 6 +
                     std::pow(l, 5) * (5 - 18 * t2 + t4 + 14 * eta2 - 58 * t2 * eta2) / 120 +
                     std::pow(l, 7) * (61 - 479 * t2 + 179 * t4 - t6) / 5040);
        north *= k0;
        east = east * k0 + 500000;
    }
    // Finds the footpoint latitude p1 from mu through the e1 series, then corrects it with powers
    // of D, the distance from the central meridian divided by N1 * k0.
    void Inverse(double east, double north, double& phi, double& lam) const {
        const double e4 = e2 * e2, e6 = e4 * e2, r = std::sqrt(1 - e2), e1 = (1 - r) / (1 + r);
        const double mu = (north / k0) / (a * (1 - e2 / 4 - 3 * e4 / 64 - 5 * e6 / 256));
        const double p1 = mu + (3 * e1 / 2 - 27 * std::pow(e1, 3) / 32) * std::sin(2 * mu) +
                          (21 * e1 * e1 / 16 - 55 * std::pow(e1, 4) / 32) * std::sin(4 * mu) +
                          (151 * std::pow(e1, 3) / 96) * std::sin(6 * mu) + (1097 * std::pow(e1, 4) / 512) * std::sin(8 * mu);
        const double q2 = e2 / (1 - e2), s1 = std::sin(p1), c1 = std::cos(p1), tn = std::tan(p1);
        const double C1 = q2 * c1 * c1, T1 = tn * tn, w = 1 - e2 * s1 * s1;
        const double N1 = a / std::sqrt(w), R1 = a * (1 - e2) / std::pow(w, 1.5), D = (east - 500000) / (N1 * k0);
        phi = p1 - (N1 * tn / R1) * (std::pow(D, 2) / 2 - (5 + 3 * T1 + 10 * C1 - 4 * C1 * C1 - 9 * q2) * std::pow(D, 4) / 24 +
                                     (61 + 90 * T1 + 298 * C1 + 45 * T1 * T1 - 252 * q2 - 3 * C1 * C1) * std::pow(D, 6) / 720);
        lam = (D - (1 + 2 * T1 + C1) * std::pow(D, 3) / 6 +
               (5 - 2 * C1 + 28 * T1 - 3 * C1 * C1 + 8 * q2 + 24 * T1 * T1) * std::pow(D, 5) / 120) / c1 + cm / RO;
    }
};
} // namespace

// The quick evaluation (one sine and cosine, constants kept per zone, Horner's form) gives what the
// term-by-term series give: within 1e-9 m in grid, and within one unit in the last place of the latitude
// and longitude (2.3e-16 rad, 1.5e-9 m on the ground), in every zone of the table, across and a little
// beyond its width, south of the equator too.
TEST(CProjXY, SummedSeriesMatchTermByTerm) {
    // Runs 30 latitudes from -10 to 69.75 and 9 longitudes reaching half a degree past each zone
    // edge. The inverse is fed the oracle's own grid values, so a forward difference cannot leak
    // into the inverse comparison; ASSERT stops at the first miss.
    for (const DatumZone& z : DatumZoneTable()) {
        const TermByTerm oracle(z);
        const double half = z.m_nZoneWidth / 2.0 + 0.5;
        for (double lat = -10.0; lat <= 72.0; lat += 2.75) {
            for (double dl = -half; dl <= half + 1e-9; dl += half / 4) {
                const double lon = z.m_fCentralMeridian + dl;
                double e, n;
                oracle.Forward(lat / RO, lon / RO, e, n);
                const CProjXY f = CProjXY::FromGeodetic(lat, lon, 0, z);
                ASSERT_NEAR(f.m_dEasting, e, 1e-9) << z.m_nID << " " << lat << " " << lon;
                ASSERT_NEAR(f.m_dNorthing, n, 1e-9) << z.m_nID << " " << lat << " " << lon;
                ASSERT_NEAR(f.MeridianArc(), oracle.Arc(lat / RO), 1e-9);
                double phi, lam;
                oracle.Inverse(e, n, phi, lam);
                const CProjXY i = CProjXY::FromGrid(e, n, z);
                ASSERT_NEAR(i.m_dLat, phi, 2.3e-16) << z.m_nID << " " << lat << " " << lon;
                ASSERT_NEAR(i.m_dLon, lam, 2.3e-16) << z.m_nID << " " << lat << " " << lon;
            }
        }
    }
}
