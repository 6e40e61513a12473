#include "CProjXY.h"
#include "AngleConstants.h"
#include <cmath>
#include <deque>
#include <mutex>

namespace {
constexpr double kFalseEasting = 500000.0;
constexpr int kMaxIterations = 50;

CProjXY::SeriesConstants WorkOut(double a, double invF, double k0) {
    CProjXY::SeriesConstants s;
    s.a = a;
    s.invF = invF;
    s.k0 = k0;
    s.f = 1.0 / invF;
    s.e2 = 2.0 * s.f - s.f * s.f;
    s.b = std::sqrt(a * a - s.e2 * a * a);
    s.e2Prime = (a * a - s.b * s.b) / (s.b * s.b);
    const double n = (a - s.b) / (s.b + a), n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n;
    s.n = n;
    s.arcScale = ((a + s.b) / 2.0) * (1.0 + n2 / 4.0 + n4 / 64.0);
    s.arc[0] = -3.0 * n / 2.0 + 9.0 * n3 / 16.0 - 3.0 * n5 / 32.0;
    s.arc[1] = 15.0 * n2 / 16.0 - 15.0 * n4 / 32.0;
    s.arc[2] = -35.0 * n3 / 48.0 + 105.0 * n5 / 256.0;
    s.arc[3] = 315.0 * n4 / 512.0;
    s.nuScale = a * a / s.b;
    const double e2 = s.e2, e4 = e2 * e2, e6 = e4 * e2;
    s.muScale = 1.0 / (k0 * (a * (1.0 - e2 / 4.0 - 3.0 * e4 / 64.0 - 5.0 * e6 / 256.0)));
    const double r = std::sqrt(1.0 - e2);
    const double e1 = (1.0 - r) / (1.0 + r), e1_2 = e1 * e1, e1_3 = e1_2 * e1, e1_4 = e1_3 * e1;
    s.foot[0] = 3.0 * e1 / 2.0 - 27.0 * e1_3 / 32.0;
    s.foot[1] = 21.0 * e1_2 / 16.0 - 55.0 * e1_4 / 32.0;
    s.foot[2] = 151.0 * e1_3 / 96.0;
    s.foot[3] = 1097.0 * e1_4 / 512.0;
    s.ep2 = e2 / (1.0 - e2);
    return s;
}

// The constants of every ellipsoid and scale factor met so far; entries never move or go away, so a
// CProjXY can point at its own. The last one found is kept per thread, so the lock is taken only when
// the zone's ellipsoid or width changes.
const CProjXY::SeriesConstants* SeriesFor(double a, double invF, double k0) {
    thread_local const CProjXY::SeriesConstants* last = nullptr;
    if (last && last->a == a && last->invF == invF && last->k0 == k0) return last;
    static std::mutex lock;
    static std::deque<CProjXY::SeriesConstants> known;
    std::lock_guard<std::mutex> guard(lock);
    for (const auto& s : known)
        if (s.a == a && s.invF == invF && s.k0 == k0) return last = &s;
    known.push_back(WorkOut(a, invF, k0));
    return last = &known.back();
}

// c[0] sin 2x + c[1] sin 4x + c[2] sin 6x + c[3] sin 8x added to x in that order, as the series are
// written, with the sines of the multiple angles from sin x and cos x by the double- and sum-angle
// identities: one sine and one cosine in place of four sines, and the same additions in the same order,
// so the sum rounds as the term-by-term series do.
inline double PlusSineSeries(double x, const double (&c)[4], double sinX, double cosX) {
    const double s2 = 2.0 * sinX * cosX, c2 = (cosX - sinX) * (cosX + sinX);
    const double s4 = 2.0 * s2 * c2, c4 = (c2 - s2) * (c2 + s2);
    const double s6 = s4 * c2 + c4 * s2;
    const double s8 = 2.0 * s4 * c4;
    return x + c[0] * s2 + c[1] * s4 + c[2] * s6 + c[3] * s8;
}
} // namespace

CProjXY::CProjXY(const DatumZone& zone) {
    m_dZoneWidth = zone.m_nZoneWidth;
    m_dA = zone.m_dA;
    m_dInvF = zone.m_dInvF;
    m_dCentralMeridian = zone.m_fCentralMeridian;
    m_dF = 1.0 / m_dInvF;
    m_dE2 = 2.0 * m_dF - m_dF * m_dF;
    if (!(m_dA > 0) || !std::isfinite(m_dF)) {
        m_bValid = false;
        return;
    }
    m_pSeries = SeriesFor(m_dA, m_dInvF, ScaleFactor());
    m_dB = m_pSeries->b;
    m_dE2Prime = m_pSeries->e2Prime;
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
    p.m_dLat = latDeg / RO;
    p.m_dLon = lonDeg / RO;
    p.m_dH = h;
    if (!std::isfinite(latDeg) || !std::isfinite(lonDeg) || !std::isfinite(h)) p.m_bValid = false;
    if (p.m_bValid) {
        const double s = std::sin(p.m_dLat), c = std::cos(p.m_dLat);
        const double nr = p.m_dA / std::sqrt(1.0 - p.m_dE2 * s * s);
        p.m_dX = (nr + h) * c * std::cos(p.m_dLon);
        p.m_dY = (nr + h) * c * std::sin(p.m_dLon);
        p.m_dZ = (nr * (1.0 - p.m_dE2) + h) * s;
        p.GridFromLatitude(s, c);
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
    const double s = std::sin(m_dLat), c = std::cos(m_dLat);
    const double nr = m_dA / std::sqrt(1.0 - m_dE2 * s * s);
    m_dX = (nr + m_dH) * c * std::cos(m_dLon);
    m_dY = (nr + m_dH) * c * std::sin(m_dLon);
    m_dZ = (nr * (1.0 - m_dE2) + m_dH) * s;
}

// Helmert's series of the meridian arc in the third flattening n.
double CProjXY::MeridianArc() const {
    if (!m_pSeries) return std::nan("");
    return MeridianArc(std::sin(m_dLat), std::cos(m_dLat));
}

double CProjXY::MeridianArc(double sinLat, double cosLat) const {
    const SeriesConstants& k = *m_pSeries;
    return k.arcScale * PlusSineSeries(m_dLat, k.arc, sinLat, cosLat);
}

void CProjXY::GeodeticToGrid() {
    if (!m_pSeries) {
        m_bValid = false;
        return;
    }
    GridFromLatitude(std::sin(m_dLat), std::cos(m_dLat));
}

void CProjXY::GridFromLatitude(double sinLat, double cosLat) {
    const SeriesConstants& k = *m_pSeries;
    m_dN = k.n;
    const double dl = (m_dLon * RO - m_dCentralMeridian) / RO;
    const double c = cosLat, t = sinLat / cosLat;
    const double eta2 = k.e2Prime * c * c, eta4 = eta2 * eta2;
    const double nu = k.nuScale / std::sqrt(1.0 + eta2);
    const double t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
    const double l1 = c * dl, l2 = l1 * l1;

    // The same polynomials as the term-by-term series, in Horner's form in l².
    double north = MeridianArc(sinLat, cosLat) +
                   nu * t * l2 *
                       (1.0 / 2.0 +
                        l2 * ((5.0 - t2 + 9.0 * eta2 + 4.0 * eta4) / 24.0 +
                              l2 * ((61.0 - 58.0 * t2 + t4 + 270.0 * eta2 - 330.0 * t2 * eta2) / 720.0 +
                                    l2 * (1385.0 - 3111.0 * t2 + 543.0 * t4 - t6) / 40320.0)));
    double east = nu * l1 *
                  (1.0 + l2 * ((1.0 - t2 + eta2) / 6.0 +
                               l2 * ((5.0 - 18.0 * t2 + t4 + 14.0 * eta2 - 58.0 * t2 * eta2) / 120.0 +
                                     l2 * (61.0 - 479.0 * t2 + 179.0 * t4 - t6) / 5040.0)));
    if (m_dZoneWidth != 3.0) {
        north *= 0.9996;
        east *= 0.9996;
    }
    m_dNorthing = north;
    m_dEasting = east + kFalseEasting;
}

void CProjXY::GridToGeodetic() {
    if (!m_pSeries) {
        m_bValid = false;
        return;
    }
    const SeriesConstants& k = *m_pSeries;
    const double k0 = k.k0;
    const double e2 = m_dE2;
    const double mu = m_dNorthing * k.muScale;
    const double smu = std::sin(mu), cmu = std::cos(mu);
    const double phi1 = PlusSineSeries(mu, k.foot, smu, cmu);
    const double ep2 = k.ep2;
    const double s1 = std::sin(phi1), c1 = std::cos(phi1), tn1 = s1 / c1;
    const double C1 = ep2 * c1 * c1, T1 = tn1 * tn1;
    const double w = 1.0 - e2 * s1 * s1;
    const double sw = std::sqrt(w);
    const double N1 = m_dA / sw;
    const double R1 = m_dA * (1.0 - e2) / (w * sw);
    const double D = m_dEasting / (N1 * k0);
    const double D2 = D * D;

    m_dLat = phi1 - (N1 * tn1 / R1) * D2 *
                        (1.0 / 2.0 -
                         D2 * ((5.0 + 3.0 * T1 + 10.0 * C1 - 4.0 * C1 * C1 - 9.0 * ep2) / 24.0 -
                               D2 * (61.0 + 90.0 * T1 + 298.0 * C1 + 45.0 * T1 * T1 - 252.0 * ep2 - 3.0 * C1 * C1) /
                                   720.0));
    m_dLon = D * (1.0 - D2 * ((1.0 + 2.0 * T1 + C1) / 6.0 -
                              D2 * (5.0 - 2.0 * C1 + 28.0 * T1 - 3.0 * C1 * C1 + 8.0 * ep2 + 24.0 * T1 * T1) / 120.0)) /
                 c1 +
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
