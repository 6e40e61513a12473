// Reference point merging: repeated setups on one mark in a radio job become one reference point (the rule
// and its indexed search are BaseMerger's).
#include "BaseMerger.h"
#include "CVemiraGNSSDoc.h"

void CVemiraGNSSDoc::MergeDuplicateBases(CJobHeader* job) {
    std::vector<CGPSBaseNokta*>& bases = job->m_bases;
    MarkMergedBases(bases);
    std::vector<CGPSBaseNokta*> kept;
    kept.reserve(bases.size());
    for (CGPSBaseNokta* b : bases) {
        if (b->m_bMerged)
            m_mergedBases.Add(b);  // the document keeps it; it takes no further part
        else
            kept.push_back(b);
    }
    bases.swap(kept);
}
