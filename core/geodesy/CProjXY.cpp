#include "CProjXY.h"
#include "AngleConstants.h"
#include <cmath>

namespace {
constexpr double kFalseEasting = 500000.0;
constexpr int kMaxIterations = 50;
} // namespace

CProjXY::CProjXY(const DatumZone& zone) {
    m_dZoneWidth = zone.m_nZoneWidth;
    m_dA = zone.m_dA;
    m_dInvF = zone.m_dInvF;
    m_dCentralMeridian = zone.m_fCentralMeridian;
    m_dF = 1.0 / m_dInvF;
    m_dE2 = 2.0 * m_dF - m_dF * m_dF;
    if (!(m_dA > 0) || !std::isfinite(m_dF)) m_bValid = false;
}

void CProjXY::ComputeSecondEccentricity() {
    m_dB = std::sqrt(m_dA * m_dA - m_dE2 * m_dA * m_dA);
    m_dE2Prime = (m_dA * m_dA - m_dB * m_dB) / (m_dB * m_dB);
}

CProjXY CProjXY::FromGrid(double easting, double northing, const DatumZone& zone) {
    CProjXY p(zone);
    p.m_dEasting = easting - kFalseEasting;
    p.m_dNorthing = northing;
    if (!std::isfinite(easting) || !std::isfinite(northing)) p.m_bValid = false;
    if (p.m_bValid) p.GridToGeodetic();
    return p;
}

CProjXY CProjXY::FromGeodetic(double latDeg, double lonDeg, double h, const DatumZone& zone) {
    CProjXY p(zone);
    p.ComputeSecondEccentricity();
    p.m_dLat = latDeg / RO;
    p.m_dLon = lonDeg / RO;
    p.m_dH = h;
    if (!std::isfinite(latDeg) || !std::isfinite(lonDeg) || !std::isfinite(h)) p.m_bValid = false;
    if (p.m_bValid) {
        p.GeodeticToCartesian();
        p.GeodeticToGrid();
    }
    return p;
}

CProjXY CProjXY::FromGridHeight(double easting, double northing, double h, const DatumZone& zone) {
    CProjXY p = FromGrid(easting, northing, zone);
    p.m_dH = h;
    if (!std::isfinite(h)) p.m_bValid = false;
    if (p.m_bValid) p.GeodeticToCartesian();
    return p;
}

CProjXY CProjXY::FromCartesian(double x, double y, double z, const DatumZone& zone) {
    CProjXY p(zone);
    p.ComputeSecondEccentricity();
    p.m_dX = x;
    p.m_dY = y;
    p.m_dZ = z;
    p.m_dP = std::sqrt(y * y + x * x);
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) p.m_bValid = false;
    if (p.m_bValid) p.CartesianToGeodetic();
    return p;
}

double CProjXY::LatDeg() const { return m_dLat * RO; }
double CProjXY::LonDeg() const { return m_dLon * RO; }

void CProjXY::GeodeticToCartesian() {
    const double s = std::sin(m_dLat);
    const double nr = m_dA / std::sqrt(1.0 - m_dE2 * s * s);
    m_dX = (nr + m_dH) * std::cos(m_dLat) * std::cos(m_dLon);
    m_dY = (nr + m_dH) * std::cos(m_dLat) * std::sin(m_dLon);
    m_dZ = (nr * (1.0 - m_dE2) + m_dH) * s;
}

// Helmert's series of the meridian arc in the third flattening n.
double CProjXY::MeridianArc() const {
    const double n = m_dN, n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n;
    const double phi = m_dLat;
    return ((m_dA + m_dB) / 2.0) * (1.0 + n2 / 4.0 + n4 / 64.0) *
           (phi + (-3.0 * n / 2.0 + 9.0 * n3 / 16.0 - 3.0 * n5 / 32.0) * std::sin(2.0 * phi) +
            (15.0 * n2 / 16.0 - 15.0 * n4 / 32.0) * std::sin(4.0 * phi) +
            (-35.0 * n3 / 48.0 + 105.0 * n5 / 256.0) * std::sin(6.0 * phi) +
            (315.0 * n4 / 512.0) * std::sin(8.0 * phi));
}

void CProjXY::GeodeticToGrid() {
    m_dN = (m_dA - m_dB) / (m_dB + m_dA);
    const double dl = (m_dLon * RO - m_dCentralMeridian) / RO;
    const double c = std::cos(m_dLat), t = std::tan(m_dLat);
    const double eta2 = m_dE2Prime * c * c, eta4 = eta2 * eta2;
    const double nu = m_dA * m_dA / (m_dB * std::sqrt(1.0 + eta2));
    const double t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
    const double l1 = c * dl, l2 = l1 * l1, l3 = l2 * l1, l4 = l2 * l2, l5 = l4 * l1, l6 = l4 * l2,
                 l7 = l6 * l1, l8 = l4 * l4;

    double north = MeridianArc() +
                   nu * t *
                       (l2 / 2.0 + l4 * (5.0 - t2 + 9.0 * eta2 + 4.0 * eta4) / 24.0 +
                        l6 * (61.0 - 58.0 * t2 + t4 + 270.0 * eta2 - 330.0 * t2 * eta2) / 720.0 +
                        l8 * (1385.0 - 3111.0 * t2 + 543.0 * t4 - t6) / 40320.0);
    double east = nu * (l1 + l3 * (1.0 - t2 + eta2) / 6.0 +
                        l5 * (5.0 - 18.0 * t2 + t4 + 14.0 * eta2 - 58.0 * t2 * eta2) / 120.0 +
                        l7 * (61.0 - 479.0 * t2 + 179.0 * t4 - t6) / 5040.0);
    if (m_dZoneWidth != 3.0) {
        north *= 0.9996;
        east *= 0.9996;
    }
    m_dNorthing = north;
    m_dEasting = east + kFalseEasting;
}

void CProjXY::GridToGeodetic() {
    const double k0 = ScaleFactor();
    const double e2 = m_dE2, e4 = e2 * e2, e6 = e4 * e2;
    const double r = std::sqrt(1.0 - e2);
    const double e1 = (1.0 - r) / (1.0 + r);
    const double e1_2 = e1 * e1, e1_3 = e1_2 * e1, e1_4 = e1_3 * e1;
    const double mu = (m_dNorthing / k0) / (m_dA * (1.0 - e2 / 4.0 - 3.0 * e4 / 64.0 - 5.0 * e6 / 256.0));
    const double phi1 = mu + (3.0 * e1 / 2.0 - 27.0 * e1_3 / 32.0) * std::sin(2.0 * mu) +
                        (21.0 * e1_2 / 16.0 - 55.0 * e1_4 / 32.0) * std::sin(4.0 * mu) +
                        (151.0 * e1_3 / 96.0) * std::sin(6.0 * mu) + (1097.0 * e1_4 / 512.0) * std::sin(8.0 * mu);
    const double ep2 = e2 / (1.0 - e2);
    const double s1 = std::sin(phi1), c1 = std::cos(phi1), tn1 = std::tan(phi1);
    const double C1 = ep2 * c1 * c1, T1 = tn1 * tn1;
    const double w = 1.0 - e2 * s1 * s1;
    const double N1 = m_dA / std::sqrt(w);
    const double R1 = m_dA * (1.0 - e2) / std::pow(w, 1.5);
    const double D = m_dEasting / (N1 * k0);
    const double D2 = D * D, D3 = D2 * D, D4 = D2 * D2, D5 = D4 * D, D6 = D4 * D2;

    m_dLat = phi1 - (N1 * tn1 / R1) *
                        (D2 / 2.0 - (5.0 + 3.0 * T1 + 10.0 * C1 - 4.0 * C1 * C1 - 9.0 * ep2) * D4 / 24.0 +
                         (61.0 + 90.0 * T1 + 298.0 * C1 + 45.0 * T1 * T1 - 252.0 * ep2 - 3.0 * C1 * C1) * D6 / 720.0);
    m_dLon = (D - (1.0 + 2.0 * T1 + C1) * D3 / 6.0 +
              (5.0 - 2.0 * C1 + 28.0 * T1 - 3.0 * C1 * C1 + 8.0 * ep2 + 24.0 * T1 * T1) * D5 / 120.0) / c1 +
             m_dCentralMeridian / RO;
}

// Iteration on latitude. Departs from the plain iteration in three places: it starts from
// atan2(Z, p(1 - e²)), which is within a few millimetres of the answer near the ellipsoid; it stops after
// a fixed number of steps (the result is then marked invalid); and a point on the polar axis (p = 0) is
// answered directly. The longitude uses atan2, which equals the principal value of atan(Y/X) for X > 0.
void CProjXY::CartesianToGeodetic() {
    const double p = m_dP;
    if (p == 0.0) {
        m_dLat = m_dZ >= 0 ? PI / 2.0 : -PI / 2.0;
        m_dLon = 0.0;
        m_dH = std::fabs(m_dZ) - m_dB;
    } else {
        double phi = std::atan2(m_dZ, p * (1.0 - m_dE2));
        bool settled = false;
        for (int i = 0; i < kMaxIterations; ++i) {
            const double old = phi;
            const double s = std::sin(old);
            const double nr = m_dA / std::sqrt(1.0 - m_dE2 * s * s);
            const double w = p / std::cos(old);
            phi = std::atan(m_dZ * w / (p * (w - m_dE2 * nr)));
            if (!std::isfinite(phi)) break;
            if (std::fabs(phi - old) <= 1e-12) {
                settled = true;
                break;
            }
        }
        if (!settled) {
            m_bValid = false;
            return;
        }
        m_dLat = phi;
        m_dLon = std::atan2(m_dY, m_dX);
        const double s = std::sin(phi);
        m_dH = p / std::cos(phi) - m_dA / std::sqrt(1.0 - m_dE2 * s * s);
    }
    GeodeticToGrid();
}
