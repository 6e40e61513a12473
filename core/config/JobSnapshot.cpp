/*
 * Keeps the job's zone and by-value copies of its merged-away and own reference points and rovers,
 * each beside its address; Restore writes every copy back through that address. Null reference
 * points and rovers are skipped, and every recorded record must still be alive when Restore runs.
 */
#include "JobSnapshot.h"

JobSnapshot::JobSnapshot(const CJobHeader& job, const std::vector<CGPSBaseNokta*>& merged) : zone(job.m_datumZone) {
    size_t count = 0;
    // Rover lists are reserved once; for example, reference points with 3 and 2 rovers reserve 5.
    for (const CGPSBaseNokta* b : job.m_bases) count += b ? b->m_rovers.size() : 0;
    bases.reserve(merged.size() + job.m_bases.size());
    for (CGPSBaseNokta* m : merged) bases.emplace_back(m, *m);
    rovers.reserve(count);
    deleted.reserve(count);
    for (CGPSBaseNokta* b : job.m_bases) {
        if (!b) continue;
        bases.emplace_back(b, *b);
        for (CGPSNokta* r : b->m_rovers) {
            if (!r) continue;
            rovers.emplace_back(r, *r);
            deleted.emplace_back(r, r->m_bDeleted);
        }
    }
}

void JobSnapshot::Restore(CJobHeader& job) const {
    job.m_datumZone = zone;
    for (const auto& [p, copy] : bases) *p = copy;
    for (const auto& [p, copy] : rovers) {
        // The assignment keeps the depth values; they are restored too.
        *p = copy;
        p->m_fRawDepth = copy.m_fRawDepth;
        p->m_fTransducerHeight = copy.m_fTransducerHeight;
        p->m_fWaterSurfaceHeight = copy.m_fWaterSurfaceHeight;
        p->m_fBottomHeight = copy.m_fBottomHeight;
        p->m_fDepth = copy.m_fDepth;
    }
    // Deleted flags are written last, after the rover copies, so the captured flags are what
    // remain.
    for (const auto& [p, flag] : deleted) p->m_bDeleted = flag;
}
