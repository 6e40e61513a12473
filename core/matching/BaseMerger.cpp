#include "BaseMerger.h"
#include "CGPSBaseNokta.h"
#include "PointGrid3D.h"
#include <cmath>

namespace {

// Takes part at all: no pending correction and a position that can be compared.
bool Mergeable(const CGPSBaseNokta& p) {
    return !p.m_bModified && std::isfinite(p.m_dEasting) && std::isfinite(p.m_dNorthing) &&
           std::isfinite(p.m_fHeight);
}

// The rule for one ordered pair, with A mergeable and not merged.
void MergeIfSame(CGPSBaseNokta& a, CGPSBaseNokta& b) {
    if (a.m_nID == b.m_nID || b.m_bMerged || !Mergeable(b)) return;
    if (!(std::fabs(a.m_dEasting - b.m_dEasting) < kSameBaseLimit) ||
        !(std::fabs(a.m_dNorthing - b.m_dNorthing) < kSameBaseLimit) ||
        !(std::fabs(a.m_fHeight - b.m_fHeight) < static_cast<float>(kSameBaseLimit)))
        return;
    b.m_bMerged = true;
    b.m_nMergedIntoID = a.m_nID;
    a.m_rovers.insert(a.m_rovers.end(), b.m_rovers.begin(), b.m_rovers.end());
}

} // namespace

void MarkMergedBasesPairwise(const std::vector<CGPSBaseNokta*>& bases) {
    for (CGPSBaseNokta* a : bases) {
        if (a->m_bMerged || !Mergeable(*a)) continue;
        for (CGPSBaseNokta* b : bases) MergeIfSame(*a, *b);
    }
}

void MarkMergedBases(const std::vector<CGPSBaseNokta*>& bases) {
    PointGrid3D grid(kSameBaseLimit);
    for (size_t i = 0; i < bases.size(); ++i) {
        const CGPSBaseNokta& p = *bases[i];
        if (!Mergeable(p)) continue;
        if (!grid.Add(static_cast<int>(i), p.m_dEasting, p.m_dNorthing, p.m_fHeight)) {
            // Coordinates beyond the grid's reach (never met in practice): the rule itself.
            MarkMergedBasesPairwise(bases);
            return;
        }
    }
    grid.Finish();
    std::vector<int> near;
    for (CGPSBaseNokta* a : bases) {
        if (a->m_bMerged || !Mergeable(*a)) continue;
        grid.Near(a->m_dEasting, a->m_dNorthing, a->m_fHeight, near);  // in list order, as the rule walks B
        for (int j : near) MergeIfSame(*a, *bases[static_cast<size_t>(j)]);
    }
}
