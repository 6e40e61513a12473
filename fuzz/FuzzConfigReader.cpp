// The per-job configuration reader: any bytes as the configuration of a fixed job. It is applied whole or
// not at all: on refusal the job is exactly as imported. The scan that looks at a configuration before it is
// parsed judges a first part of the bytes (the project open looks at one still being inflated) as it judges
// the whole: a cut holds no fault, or the whole text's.
#include "ConfigTextScan.h"
#include "FuzzSupport.h"
#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

bool SameFault(const std::optional<ConfigValueFault>& a, const ConfigValueFault& b) {
    return a && a->line == b.line && a->text == b.text;
}

// Every cut of the first 512 bytes (a cut costs a scan of its bytes); past them, as many cuts as 512 KiB of
// scanning allows, spread over the input, each at a byte of markup ('<', '/', '?', '!', '>', a byte of the
// byte order mark) and the byte after it.
void CheckCuts(std::string_view text, unsigned long long points) {
    const std::optional<ConfigValueFault> whole = ConfigTextScan::FirstForeign(text, points);
    auto check = [&](size_t cut) {
        const std::optional<ConfigValueFault> part = ConfigTextScan::FirstForeign(text.substr(0, cut), points);
        if (part && !SameFault(whole, *part)) __builtin_trap();
    };
    constexpr size_t kEvery = 512, kBudget = size_t(512) << 10;
    for (size_t cut = 0; cut < std::min(text.size(), kEvery); ++cut) check(cut);
    if (text.size() <= kEvery) return;
    constexpr std::string_view kMarkup = "</?!>\xEF\xBB\xBF";
    const size_t spread = std::max<size_t>(kBudget / text.size() / 2, 1), step = (text.size() - kEvery) / spread + 1;
    for (size_t from = kEvery; from < text.size(); from += step) {
        const size_t at = std::min(text.find_first_of(kMarkup, from), text.size() - 1);
        check(at);
        check(at + 1);
    }
}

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
    CheckCuts(std::string_view(reinterpret_cast<const char*>(data), size),
              reference.doc->m_jobs.back()->m_nCountedPoints);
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
