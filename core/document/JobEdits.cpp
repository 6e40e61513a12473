/*
 * Judges the open jobs against what a project file stores. JobHasEdits walks each job's bases and
 * their rovers, skipping null entries, and stops at the first edit it finds. DocumentHasEdits and
 * DocumentHasUnstorableWork apply their tests to every job. StoredWorkFingerprint hashes only the
 * stored values, in job, base and rover order, so two fingerprints differ when stored work
 * changed.
 */
#include "JobEdits.h"
#include "CVemiraGNSSDoc.h"
#include <cstring>
#include <string>

namespace {

// FNV-1a over the values that a project stores.
class Hasher {
public:
    // Hashes the value's raw bytes, so a float 0.0 and -0.0 give different fingerprints.
    template <class T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) Mix(b);
    }
    void Add(const std::string& text) {
        // The length goes in first, so "ab" then "c" hashes apart from "a" then "bc".
        Add(text.size());
        for (char c : text) Mix(static_cast<unsigned char>(c));
    }
    std::uint64_t Value() const { return m_h; }

private:
    void Mix(unsigned char b) {
        m_h ^= b;
        m_h *= 1099511628211ull;
    }
    std::uint64_t m_h = 1469598103934665603ull;
};

// Any transducer height other than 0 counts as an edit, because it is compared with 0 and not with
// an original value.
bool RoverEdited(const CGPSNokta& r) {
    return r.m_bDeleted || r.m_bModified || r.m_strName != r.m_strOrigName ||
           r.m_fAntennaHeight != r.m_fOrigAntennaHeight || r.m_fTransducerHeight != 0.0f;
}

}  // namespace

bool JobHasEdits(const CJobHeader& job) {
    if (job.m_bZoneChangePending) return true;
    // A zero imported zone ID skips this comparison, so such a job is judged only by its pending
    // flag and its points.
    if (job.m_nImportedZoneID != 0 && job.m_datumZone.m_nID != job.m_nImportedZoneID) return true;
    for (const CGPSBaseNokta* base : job.m_bases) {
        if (!base) continue;
        if (base->m_bModified || base->m_bProcessed) return true;
        for (const CGPSNokta* rover : base->m_rovers) {
            if (!rover) continue;
            if (RoverEdited(*rover)) return true;
            // Rovers of a reference point merged into this one by the user.
            if (rover->m_nBaseID != base->m_nID && !base->m_bCors && rover->m_bProcessed) return true;
        }
    }
    return false;
}

bool DocumentHasEdits(const CVemiraGNSSDoc& doc) {
    for (const CJobHeader* job : doc.m_jobs)
        if (job && JobHasEdits(*job)) return true;
    return false;
}

bool DocumentHasUnstorableWork(const CVemiraGNSSDoc& doc) {
    for (const CJobHeader* job : doc.m_jobs) {
        if (!job) continue;
        if (job->m_bZoneChangePending) return true;
        for (const CGPSBaseNokta* base : job->m_bases)
            if (base && base->m_bModified) return true;
    }
    return false;
}

std::uint64_t StoredWorkFingerprint(const CVemiraGNSSDoc& doc) {
    Hasher h;
    // Each count is hashed before its list and includes null entries that are then skipped, so the
    // same values grouped differently among jobs or bases give another fingerprint. m_bModified
    // and m_bZoneChangePending are not hashed: pending work leaves the fingerprint as it was, and
    // DocumentHasUnstorableWork reports it instead.
    h.Add(doc.m_jobs.size());
    for (const CJobHeader* job : doc.m_jobs) {
        if (!job) continue;
        h.Add(job->m_nID);
        h.Add(job->m_datumZone.m_nID);
        h.Add(job->m_bases.size());
        for (const CGPSBaseNokta* base : job->m_bases) {
            if (!base) continue;
            h.Add(base->m_nID);
            h.Add(base->m_strName);
            h.Add(base->m_bProcessed);
            h.Add(base->m_dEasting);
            h.Add(base->m_dNorthing);
            h.Add(base->m_fHeight);
            h.Add(base->m_fAntennaHeight);
            h.Add(base->m_nAntennaMeasure);
            h.Add(base->m_anten.m_nID);
            h.Add(base->m_rovers.size());
            for (const CGPSNokta* rover : base->m_rovers) {
                if (!rover) continue;
                h.Add(rover->m_nID);
                h.Add(rover->m_strName);
                h.Add(rover->m_bDeleted);
                h.Add(rover->m_fAntennaHeight);
                h.Add(rover->m_dEasting);
                h.Add(rover->m_dNorthing);
                h.Add(rover->m_fHeight);
                h.Add(rover->m_fTransducerHeight);
                h.Add(rover->m_fDepth);
            }
        }
    }
    return h.Value();
}
