// Simple circular curves at the intersection points of a road (tangent-length method).
#include "HorizontalAlignment.h"
#include "AngleConstants.h"
#include "RoadAzimuth.h"
#include "RoadMessages.h"
#include "RoadText.h"
#include <cmath>

namespace {

// Deflections this close to 0 are taken as exactly 0, so a point on a straight line gets no curve
// and its deflection text carries no sign.
constexpr double kSmallDeflection = 1e-7;   // grads: a straight-through point
// Tolerance for chainage comparisons, so a curve that just meets its neighbour or the end of the
// road is not refused over rounding.
constexpr double kOverlap = 1e-6;           // metres

bool AllFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

} // namespace

// Works in three passes. The first takes the legs between consecutive points. The second takes
// each inner point's curve in order, carrying the previous PT chainage and tangent forward. The
// third gives the end chainage. It returns at the first fault, with the elements filled only up to
// it.
std::string ComputeHorizontalAlignment(std::vector<CKurb>& elements, double startChainage, size_t* failedPoint) {
    // The message passes through unchanged; only failedPoint is set on the way.
    auto fail = [&](size_t index, std::string message) {
        if (failedPoint) *failedPoint = index;
        return message;
    };
    const size_t n = elements.size();
    if (n < 2) return RoadMessages::TooFewPoints();
    elements.front().m_point.m_bCurve = 0;
    elements.back().m_point.m_bCurve = 0;
    elements.front().m_point.m_dChainage = startChainage;

    // Point i receives the length and azimuth of the leg to point i+1; the end point receives
    // none.
    for (size_t i = 0; i + 1 < n; ++i) {
        CYolNokta& p = elements[i].m_point;
        const CYolNokta& q = elements[i + 1].m_point;
        const double dy = q.m_dY - p.m_dY, dx = q.m_dX - p.m_dX;
        p.m_dDistance = std::hypot(dy, dx);
        if (!(p.m_dDistance > 0)) return fail(i + 1, RoadMessages::SamePlace(p.m_strName, q.m_strName));
        p.m_dAzimuth = RoadAzimuth(dy, dx);
    }

    // The start point stands for a curve whose PT is the point itself at the start chainage.
    double prevPtChainage = startChainage;
    double prevTangent = 0;
    for (size_t i = 1; i + 1 < n; ++i) {
        CKurb& e = elements[i];
        CYolNokta& p = e.m_point;
        const CYolNokta& prev = elements[i - 1].m_point;
        // A radius or a deflection of 0 makes an angle point: T and L are 0, PC and PT are the point.
        const double R = p.m_dRadius;
        if (R < 0) return fail(i, RoadMessages::NegativeRadius(p.m_strName));
        const double azIn = prev.m_dAzimuth, azOut = p.m_dAzimuth;
        // Example: an incoming azimuth of 50 and an outgoing 150 give d = 100, a right turn; with
        // R = 100 that makes T = 100·tan(π/4) = 100 and L = 100·π/2 ≈ 157.08.
        double d = ReduceDeflection(azOut - azIn);
        if (std::fabs(d) <= kSmallDeflection) d = 0;  // a straight-through point
        if (d >= 200.0 - kSmallDeflection) return fail(i, RoadMessages::Reversal(p.m_strName));

        e.m_dDeflection = d;
        e.m_dPiAngle = 200.0 + d;
        // The centre lies square to the incoming tangent on the inside of the turn: to the right
        // for a positive deflection, to the left otherwise.
        e.m_dCentreAzimuth = d > 0 ? azIn + 100.0 : azIn - 100.0;
        e.m_dTangent = R * std::tan(std::fabs(d) * PI / 400.0);
        e.m_dArcLength = R * std::fabs(d) * PI / 200.0;
        // Degrees are grads times 0.9, and a right turn is written with a leading minus; d = 100
        // gives "-90.000000000000".
        e.m_strDeflection = (d > 0 ? "-" : "") + FormatDmsAngle(std::fabs(d) * 0.9);

        // The previous PT lies prevTangent along the leg from the previous point, so the rest of
        // that leg reaches this point. Example: start chainage 1000, a leg of 300 and no earlier
        // curve give 1300, and T = 100 then puts the PC at 1200.
        p.m_dChainage = prevPtChainage + prev.m_dDistance - prevTangent;
        e.m_dPcChainage = p.m_dChainage - e.m_dTangent;
        // The PC may not fall before the previous PT, or before the start point for the first
        // curve.
        if (e.m_dPcChainage < prevPtChainage - kOverlap) return fail(i, RoadMessages::TangentsOverlap(p.m_strName));
        e.m_dPtChainage = e.m_dPcChainage + e.m_dArcLength;

        // Dividing by RG turns grads back into radians; back points from the intersection point
        // back along the incoming leg, where the PC lies.
        const double back = (azIn - 200.0) / RG;
        e.m_dPcY = p.m_dY + e.m_dTangent * std::sin(back);
        e.m_dPcX = p.m_dX + e.m_dTangent * std::cos(back);
        e.m_dCentreY = e.m_dPcY + R * std::sin(e.m_dCentreAzimuth / RG);
        e.m_dCentreX = e.m_dPcX + R * std::cos(e.m_dCentreAzimuth / RG);
        e.m_dPtY = p.m_dY + e.m_dTangent * std::sin(azOut / RG);
        e.m_dPtX = p.m_dX + e.m_dTangent * std::cos(azOut / RG);
        // A very large radius or a deflection near 200 can make tan and the products overflow.
        if (!AllFinite({e.m_dTangent, e.m_dArcLength, e.m_dPcY, e.m_dPcX, e.m_dCentreY, e.m_dCentreX, e.m_dPtY,
                        e.m_dPtX, e.m_dPcChainage, e.m_dPtChainage}))
            return fail(i, RoadMessages::NotFinite(p.m_strName));
        prevPtChainage = e.m_dPtChainage;
        prevTangent = e.m_dTangent;
    }

    CYolNokta& last = elements.back().m_point;
    // What remains of the last leg after the last PT; with only two points it is the whole leg.
    const double lastLeg = elements[n - 2].m_point.m_dDistance - prevTangent;
    if (lastLeg < -kOverlap) return fail(n - 2, RoadMessages::TangentsOverlap(elements[n - 2].m_point.m_strName));
    // A shortfall within kOverlap is clamped to 0, so the end never lies before the last PT.
    last.m_dChainage = prevPtChainage + std::max(lastLeg, 0.0);
    if (!std::isfinite(last.m_dChainage)) return fail(n - 1, RoadMessages::NotFinite(last.m_strName));
    return {};
}
