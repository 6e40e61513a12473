/*
 * Reduces the antenna height stored on a point, using the point's antenna constants. It picks the
 * vertical or the slant formula by the point's measure kind.
 */
#include "AntennaHeight.h"
#include "CGPSNokta.h"
#include <cmath>

std::optional<float> ReduceAntennaHeight(const CGPSNokta& point) {
    const float ag = point.m_fAntennaHeight;
    const CAnten& a = point.m_anten;
    if (!std::isfinite(ag) || ag < 0.0f) return std::nullopt;
    if (point.m_nAntennaMeasure == MEASURE_VERTICAL) return ag + a.m_fPhaseOffset;
    // This case is needed because the root below would reject a zero height whenever the radius is
    // positive.
    if (ag == 0.0f) return a.m_fPhaseOffset - a.m_fSlantOffset;
    const float d = ag * ag - a.m_fRadius * a.m_fRadius;
    if (d < 0.0f) return std::nullopt;
    const float root = static_cast<float>(std::sqrt(static_cast<double>(d)));
    return root - a.m_fSlantOffset + a.m_fPhaseOffset;
}
