// The per-job configuration reader: any bytes as the configuration of a fixed job. It is applied whole or
// not at all: on refusal the job is exactly as imported.
#include "FuzzSupport.h"
#include <cstring>

namespace {

bool SameJob(const CJobHeader& a, const CJobHeader& b) {
    if (a.m_bases.size() != b.m_bases.size() || a.m_datumZone.m_nID != b.m_datumZone.m_nID) return false;
    for (size_t i = 0; i < a.m_bases.size(); ++i) {
        const CGPSBaseNokta &p = *a.m_bases[i], &q = *b.m_bases[i];
        if (p.m_strName != q.m_strName || p.m_dEasting != q.m_dEasting || p.m_fHeight != q.m_fHeight ||
            p.m_rovers.size() != q.m_rovers.size() || p.m_bProcessed != q.m_bProcessed)
            return false;
        for (size_t k = 0; k < p.m_rovers.size(); ++k) {
            const CGPSNokta &r = *p.m_rovers[k], &s = *q.m_rovers[k];
            if (r.m_strName != s.m_strName || r.m_dEasting != s.m_dEasting || r.m_fHeight != s.m_fHeight ||
                r.m_bDeleted != s.m_bDeleted || r.m_fAntennaHeight != s.m_fAntennaHeight)
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Doc reference("config-ref");
    static const bool imported = reference.doc->OnOpenDocument(VEMIRA_TEST_FIXTURES "/project/radio-two-bases.rw5");
    if (!imported) std::abort();
    fuzz::Doc d("config");
    if (!d.doc->OnOpenDocument(VEMIRA_TEST_FIXTURES "/project/radio-two-bases.rw5")) std::abort();
    CJobHeader* job = d.doc->m_jobs.back();
    fuzz::WriteBytes("unused", data, 0);
    std::FILE* f = std::fopen((d.doc->m_strTempFolder + job->m_strXmlName).c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    const bool applied = d.doc->ReadJobConfigXml(job);
    if (!applied && !SameJob(*job, *reference.doc->m_jobs.back())) std::abort();
    return 0;
}
