// Reference point merging: repeated setups on one mark in a radio job become one reference point.
#include "CVemiraGNSSDoc.h"
#include <cmath>

void CVemiraGNSSDoc::MergeDuplicateBases(CJobHeader* job) {
    std::vector<CGPSBaseNokta*>& bases = job->m_bases;
    for (CGPSBaseNokta* a : bases) {
        for (CGPSBaseNokta* b : bases) {
            if (a->m_nID == b->m_nID || a->m_bMerged || b->m_bMerged || a->m_bModified || b->m_bModified) continue;
            if (std::fabs(a->m_dEasting - b->m_dEasting) >= 0.001 || std::fabs(a->m_dNorthing - b->m_dNorthing) >= 0.001)
                continue;
            if (std::fabs(a->m_fHeight - b->m_fHeight) >= 0.001f) continue;
            b->m_bMerged = true;
            b->m_nMergedIntoID = a->m_nID;
            a->m_rovers.insert(a->m_rovers.end(), b->m_rovers.begin(), b->m_rovers.end());
        }
    }
    std::vector<CGPSBaseNokta*> kept;
    for (CGPSBaseNokta* b : bases) {
        if (b->m_bMerged)
            m_mergedBases.emplace_back(b);  // the document keeps it; it takes no further part
        else
            kept.push_back(b);
    }
    bases.swap(kept);
}
