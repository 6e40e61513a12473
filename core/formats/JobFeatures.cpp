/*
 * Walks a job's points in drawing order and hands each one to the visitor's callbacks. A callback
 * left empty is skipped.
 */
#include "JobFeatures.h"
#include "CGPSBaseNokta.h"
#include "CGPSNokta.h"
#include "CJobHeader.h"
#include <unordered_set>
#include <vector>

void VisitJobFeatures(const CJobHeader& job, const JobFeatureVisitor& visit) {
    if (job.m_nLinkType != LINK_NETWORK) {
        for (const CGPSBaseNokta* b : job.m_bases) {
            if (!b) continue;
            if (visit.reference) visit.reference(*b);
            for (const CGPSNokta* r : b->m_rovers)
                if (r && !r->m_bDeleted && visit.rover) visit.rover(*r, b);
        }
        return;
    }
    // A network job's rovers are listed under the "$CORS$" point and again under the point each was
    // measured from.
    std::vector<const CGPSBaseNokta*> lists;
    for (const CGPSBaseNokta* b : job.m_bases)
        if (b && b->m_bCors) {
            lists.push_back(b);
            // Only the first point flagged m_bCors is walked; without one, every reference point's
            // list is walked instead.
            break;
        }
    if (lists.empty()) lists.assign(job.m_bases.begin(), job.m_bases.end());
    std::unordered_set<const CGPSNokta*> shown;
    for (const CGPSBaseNokta* b : lists) {
        if (!b) continue;
        for (const CGPSNokta* r : b->m_rovers) {
            // A rover listed under several points is reported once, because insert fails for a
            // pointer already seen.
            if (!r || r->m_bDeleted || !shown.insert(r).second) continue;
            if (visit.rover) visit.rover(*r, nullptr);
        }
    }
}
