// Transverse Mercator, geographic and earth-centred coordinates for one DatumZone.
//
// Forward projection: the classical series in (Δλ cos φ) to the 8th order with Helmert's meridian arc in
// the third flattening n; inverse: the footpoint-latitude series (Snyder, "Map Projections: A Working
// Manual", USGS PP 1395, 1987, eq. 8-18 to 8-25). Measured against PROJ's exact tmerc over latitudes
// 35.75..42.25 N (tests/core/ProjOracleTest.cpp): the forward agrees to 0.0001 mm in 3-degree zones and
// 0.0043 mm at the edge of 6-degree zones; the inverse to 0.10 mm and 0.34 mm. About 0.1 mm of the
// inverse's difference is there on the central meridian too: the footpoint series' rectifying radius,
// a(1 - e²/4 - 3e⁴/64 - 5e⁶/256), stops before the e⁸ term and is 0.14 mm too long, so the latitude is
// off by northing x 2.2e-11 (0.086 mm at 36 N, 0.101 mm at 42 N). Outside the zone the inverse passes
// 1 mm at about 3.5 degrees from the central meridian. Geocentric to geographic iterates on latitude to
// 1e-12 rad.
//
// How it is evaluated: the sines of 2φ, 4φ, 6φ, 8φ (meridian arc) and 2μ..8μ (footpoint latitude) come
// from one sine and cosine of the angle by the multiple-angle identities, and are added in the series'
// own order; tan φ comes from the same sine and cosine; (1 - e² sin²φ)^1.5 is w·sqrt(w); the powers of
// Δλ cos φ and D are taken in Horner's form; the zone's constants (b, e'², n and the series'
// coefficients) are worked out once per ellipsoid and scale factor and kept. The results are those of the
// term-by-term evaluation to rounding: within 1e-9 m in grid and one unit in the last place of latitude
// and longitude (tests/core/ProjXYTest.cpp, SummedSeriesMatchTermByTerm).
//
// A CProjXY does one conversion in its creation function; callers read the results from its members.
#pragma once
#include "DatumZone.h"

class CProjXY {
public:
    // Grid to geographic: reads m_dLat, m_dLon (radians).
    static CProjXY FromGrid(double easting, double northing, const DatumZone& zone);
    // Geographic (degrees) and height to geocentric and grid: m_dX, m_dY, m_dZ, m_dNorthing, m_dEasting.
    static CProjXY FromGeodetic(double latDeg, double lonDeg, double h, const DatumZone& zone);
    // Grid and height to geographic and geocentric: m_dLat, m_dLon, m_dX, m_dY, m_dZ.
    static CProjXY FromGridHeight(double easting, double northing, double h, const DatumZone& zone);
    // Geocentric to geographic and grid: m_dLat, m_dLon, m_dH, m_dNorthing, m_dEasting.
    static CProjXY FromCartesian(double x, double y, double z, const DatumZone& zone);

    virtual ~CProjXY() = default;

    void GeodeticToGrid();
    double MeridianArc() const;
    void GridToGeodetic();
    void CartesianToGeodetic();

    // False when an input was not finite or the geocentric iteration did not settle.
    bool IsValid() const { return m_bValid; }
    double LatDeg() const;
    double LonDeg() const;

    double m_dX = 0, m_dY = 0, m_dZ = 0;
    double m_dH = 0;
    double m_dP = 0;
    double m_dLat = 0, m_dLon = 0;          // radians
    double m_dCentralMeridian = 0;          // degrees
    double m_dF = 0;
    double m_dB = 0;
    double m_dE2Prime = 0;
    double m_dE2 = 0;
    double m_dN = 0;
    double m_dNorthing = 0;
    double m_dEasting = 0;
    double m_dZoneWidth = 0;
    double m_dA = 0;
    double m_dInvF = 0;

    // The constants of one ellipsoid and scale factor that the series use.
    struct SeriesConstants {
        double a = 0, invF = 0, k0 = 0;        // what they were worked out for
        double f = 0, e2 = 0, b = 0, e2Prime = 0, n = 0;
        double arcScale = 0;                   // (a + b)/2 · (1 + n²/4 + n⁴/64)
        double arc[4] = {};                    // coefficients of sin 2φ .. sin 8φ in the meridian arc
        double nuScale = 0;                    // a² / b
        double muScale = 0;                    // 1 / (k0 · a(1 - e²/4 - 3e⁴/64 - 5e⁶/256))
        double foot[4] = {};                   // coefficients of sin 2μ .. sin 8μ in the footpoint latitude
        double ep2 = 0;                        // e² / (1 - e²), as the inverse computes it
    };

private:
    explicit CProjXY(const DatumZone& zone);
    void GeodeticToCartesian();
    double ScaleFactor() const { return m_dZoneWidth == 3.0 ? 1.0 : 0.9996; }
    double MeridianArc(double sinLat, double cosLat) const;
    void GridFromLatitude(double sinLat, double cosLat);

    const SeriesConstants* m_pSeries = nullptr;
    bool m_bValid = true;
};
