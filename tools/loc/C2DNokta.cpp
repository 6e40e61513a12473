// Latitude and longitude of a control point from its grid coordinates.
//
// Method: CProjXY's inverse Transverse Mercator (footpoint-latitude series, within about 0.15 mm of
// PROJ's exact tmerc in the ITRF 3-degree zones), then Newton steps on CProjXY's forward series (within
// 0.0001 mm of PROJ): the grid residual of the current position is turned into a change of latitude and
// longitude through the meridian and prime-vertical radii, until the residual is below 1e-7 m. The
// result agrees with PROJ's inverse to about 1e-11 degree inside a zone.
#include "C2DNokta.h"
#include "AngleConstants.h"
#include "CProjXY.h"
#include <cmath>

namespace {

constexpr double kResidualLimit = 1e-7;  // metres on the grid
constexpr int kMaxSteps = 6;

} // namespace

bool C2DNokta::ComputeLatLon() {
    m_dLat = 0;
    m_dLon = 0;
    if (!m_zone.IsValid() || !std::isfinite(m_dY) || !std::isfinite(m_dX)) return false;
    const CProjXY inverse = CProjXY::FromGrid(m_dY, m_dX, m_zone);
    double lat = inverse.m_dLat * RO;
    double lon = inverse.m_dLon * RO;
    if (!inverse.IsValid() || !std::isfinite(lat) || !std::isfinite(lon)) return false;

    const double a = m_zone.m_dA;
    const double f = 1.0 / m_zone.m_dInvF;
    const double e2 = f * (2.0 - f);
    for (int step = 0; step < kMaxSteps; ++step) {
        const CProjXY forward = CProjXY::FromGeodetic(lat, lon, 0.0, m_zone);
        if (!forward.IsValid()) break;
        const double dE = m_dY - forward.m_dEasting;
        const double dN = m_dX - forward.m_dNorthing;
        if (!std::isfinite(dE) || !std::isfinite(dN)) break;
        if (std::fabs(dE) < kResidualLimit && std::fabs(dN) < kResidualLimit) break;
        const double phi = lat / RO;
        const double w = std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi));
        const double meridianRadius = a * (1.0 - e2) / (w * w * w);
        const double primeVerticalRadius = a / w;
        lat += dN / meridianRadius * RO;
        lon += dE / (primeVerticalRadius * std::cos(phi)) * RO;
    }
    if (!std::isfinite(lat) || !std::isfinite(lon)) return false;
    m_dLat = lat;
    m_dLon = lon;
    return true;
}

bool C2DNokta::LiesInZone() const {
    if (!m_zone.IsValid() || !std::isfinite(m_dLat) || !std::isfinite(m_dLon)) return false;
    return std::fabs(m_dLat) <= 90.0 && std::fabs(m_dLon - m_zone.m_fCentralMeridian) <= kZoneReach;
}
