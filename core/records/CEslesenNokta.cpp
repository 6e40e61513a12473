// A matched pair: the values it reads from its two rovers.
#include "CEslesenNokta.h"
#include <cmath>
#include <cstdlib>

namespace {
constexpr long long kMsPerWeek = 7LL * 24 * 3600 * 1000;
} // namespace

double OccupationHours(const CGPSNokta& a, const CGPSNokta& b) {
    // Each end becomes milliseconds in 64 bits across weeks: week 2000 at 604,799,000 ms and week
    // 2001 at 1,000 ms are 2,000 ms, about 0.000556 hours, apart.
    const long long ta = static_cast<long long>(a.m_nEndWeek) * kMsPerWeek + a.m_nEndMs;
    const long long tb = static_cast<long long>(b.m_nEndWeek) * kMsPerWeek + b.m_nEndMs;
    return static_cast<double>(std::llabs(ta - tb)) / 1000.0 / 3600.0;
}

double CEslesenNokta::Hours() const { return OccupationHours(*m_pFirst, *m_pSecond); }

double CEslesenNokta::MeanH() const {
    const float heightSum = m_pSecond->m_fHeight + m_pFirst->m_fHeight;
    return static_cast<double>(heightSum) / 2;
}
