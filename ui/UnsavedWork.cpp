#include "UnsavedWork.h"
#include "CVemiraGNSSDoc.h"
#include <cstring>
#include <string>

namespace {

// FNV-1a over the values that a project stores.
class Hasher {
public:
    template <class T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) Mix(b);
    }
    void Add(const std::string& text) {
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

bool RoverEdited(const CGPSNokta& r) {
    return r.m_bDeleted || r.m_strName != r.m_strOrigName || r.m_fAntennaHeight != r.m_fOrigAntennaHeight ||
           r.m_fTransducerHeight != 0.0f;
}

}  // namespace

bool HasUserEdits(const CVemiraGNSSDoc& doc) {
    for (const CJobHeader* job : doc.m_jobs) {
        if (job->m_bZoneChangePending) return true;
        for (const CGPSBaseNokta* base : job->m_bases) {
            if (base->m_bModified || base->m_bProcessed || base->m_bMerged) return true;
            if (!(base->m_datumZone == base->m_origDatumZone) && base->m_origDatumZone.IsValid()) return true;
            for (const CGPSNokta* rover : base->m_rovers)
                if (RoverEdited(*rover)) return true;
        }
    }
    return false;
}

std::uint64_t EditFingerprint(const CVemiraGNSSDoc& doc) {
    Hasher h;
    for (const CJobHeader* job : doc.m_jobs) {
        h.Add(job->m_nID);
        h.Add(job->m_bZoneChangePending);
        h.Add(job->m_datumZone.m_nID);
        h.Add(job->m_targetDatumZone.m_nID);
        for (const CGPSBaseNokta* base : job->m_bases) {
            h.Add(base->m_nID);
            h.Add(base->m_strName);
            h.Add(base->m_bModified);
            h.Add(base->m_bProcessed);
            h.Add(base->m_dEasting);
            h.Add(base->m_dNorthing);
            h.Add(base->m_fHeight);
            h.Add(base->m_fAntennaHeight);
            h.Add(base->m_strCorrName);
            h.Add(base->m_dCorrEasting);
            h.Add(base->m_dCorrNorthing);
            h.Add(base->m_fCorrHeight);
            h.Add(base->m_fCorrAntennaHeight);
            for (const CGPSNokta* rover : base->m_rovers) {
                h.Add(rover->m_nID);
                h.Add(rover->m_strName);
                h.Add(rover->m_bDeleted);
                h.Add(rover->m_fAntennaHeight);
                h.Add(rover->m_fTransducerHeight);
                h.Add(rover->m_datumZone.m_nID);
            }
        }
    }
    return h.Value();
}
