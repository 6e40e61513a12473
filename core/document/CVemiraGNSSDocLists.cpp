// The document's derived point lists, its lookups, and the refresh of its views.
#include "CVemiraGNSSDoc.h"
#include "DocumentViews.h"
#include <algorithm>

namespace {

// The reference points whose rovers a job lists: every one of a radio job; the "$CORS$" point of a network
// job. A job whose link could not be determined is collected like a radio job.
std::vector<CGPSBaseNokta*> CollectedBases(const CJobHeader* job) {
    if (job->m_nLinkType != LINK_NETWORK) return job->m_bases;
    for (CGPSBaseNokta* b : job->m_bases)
        if (b->m_bCors) return {b};
    return {};
}

// The job's live rovers in the order they were measured. A reference point that repeated set-ups were
// merged into lists the later set-ups' rovers after its own; each rover still names its own set-up, and
// set-ups are numbered as the import reads them, so ordering the rows by set-up (stable within one) puts
// them back where the import collected them: they stay there whenever the lists are collected again (an
// edit, a closed job, a reopened project).
std::vector<CGPSNokta*> JobRows(const CJobHeader* job) {
    std::vector<CGPSNokta*> rows;
    bool merged = false;
    for (const CGPSBaseNokta* b : CollectedBases(job))
        for (CGPSNokta* r : b->m_rovers) {
            if (r->m_bDeleted) continue;
            rows.push_back(r);
            merged = merged || (!b->m_bCors && r->m_nBaseID != b->m_nID);
        }
    if (merged)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const CGPSNokta* a, const CGPSNokta* b) { return a->m_nBaseID < b->m_nBaseID; });
    return rows;
}

} // namespace

std::vector<JobMeasure> CVemiraGNSSDoc::JobMeasures() const {
    std::vector<JobMeasure> measures;
    measures.reserve(m_jobs.size());
    for (const CJobHeader* job : m_jobs) measures.push_back({job->m_strFileName, job->m_nFileBytes, job->m_nCountedPoints});
    return measures;
}

size_t CVemiraGNSSDoc::PointCount() const {
    size_t points = 0;
    for (const CJobHeader* job : m_jobs) points += job->m_nCountedPoints;
    return points;
}

void CVemiraGNSSDoc::CollectJobRovers(CJobHeader* job) {
    const std::vector<CGPSNokta*> rows = JobRows(job);
    // Exact for the first job (a large job needs no slack), geometric after it (many small jobs).
    auto grow = [](auto& list, size_t more) {
        const size_t needed = list.size() + more;
        if (needed > list.capacity()) list.reserve(std::max(needed, list.capacity() + list.capacity() / 2));
    };
    grow(m_rovers, rows.size());
    grow(m_outputPoints, rows.size());
    for (CGPSNokta* r : rows) {
        m_rovers.push_back(r);
        r->m_strSrcName = r->m_strName;
        r->m_dSrcLat = r->m_dLat;
        r->m_dSrcLon = r->m_dLon;
        r->m_fSrcHeight = r->m_fHeight;
        r->m_dSrcEasting = r->m_dEasting;
        r->m_dSrcNorthing = r->m_dNorthing;
        r->m_dSrcX = r->m_dX;
        r->m_dSrcY = r->m_dY;
        r->m_dSrcZ = r->m_dZ;
        m_outputPoints.emplace_back(*r, job);
    }
}

void CVemiraGNSSDoc::RebuildRoverLists() {
    m_rovers.clear();
    m_outputPoints.clear();
    for (CJobHeader* job : m_jobs) CollectJobRovers(job);
    // The output list now holds fresh copies in the jobs' own systems: the output panel goes back to the
    // source system, so the panel and the list always agree.
    ShowCurrentDatumZone();
    if (m_pViews) {
        m_pViews->FillAllPoints();
        m_pViews->FillOutput(0);
    }
}

void CVemiraGNSSDoc::RecollectJobRovers(CJobHeader* job) {
    if (m_jobs.empty() || m_jobs.back() != job || m_outputPoints.size() != m_rovers.size()) {
        RebuildRoverLists();
        return;
    }
    // The last job's rows are the last of both lists (a job's rows are collected together): only they are
    // taken again. The other rows are what a rebuild would make of them once any transformed one is back
    // on its rover's values, for their rovers have not changed since they were collected (every edit
    // rebuilds the lists).
    size_t from = m_outputPoints.size();
    while (from > 0 && m_outputPoints[from - 1].Job() == job) --from;
    ResetOutputToSource(from);
    CutRowsFrom(from, from);
    CollectJobRovers(job);
    ShowCurrentDatumZone();
    if (m_pViews) {
        m_pViews->FillAllPoints();
        m_pViews->FillOutput(0);
    }
}

bool CVemiraGNSSDoc::JobRowsFollowItsBases(const CJobHeader* job) const {
    if (m_jobs.empty() || m_jobs.back() != job || m_outputPoints.size() != m_rovers.size()) return false;
    size_t from = m_outputPoints.size();
    while (from > 0 && m_outputPoints[from - 1].Job() == job) --from;
    size_t row = from;
    for (const CGPSNokta* r : JobRows(job)) {
        if (row == m_rovers.size() || m_rovers[row] != r) return false;
        ++row;
    }
    return row == m_rovers.size();
}

void CVemiraGNSSDoc::CutRowsFrom(size_t rows, size_t outputRows) noexcept {
    if (m_rovers.size() > rows) m_rovers.erase(m_rovers.begin() + static_cast<std::ptrdiff_t>(rows), m_rovers.end());
    if (m_outputPoints.size() > outputRows)
        m_outputPoints.erase(m_outputPoints.begin() + static_cast<std::ptrdiff_t>(outputRows), m_outputPoints.end());
}

void CVemiraGNSSDoc::ResetOutputToSource(size_t count) {
    // A row that was never transformed shows its rover's values already.
    if (!m_bOutputTransformed) return;
    count = std::min(count, m_outputPoints.size());
    for (size_t i = 0; i < count; ++i)
        if (m_outputPoints[i].IsTransformed()) m_outputPoints[i].ResetToRover();
    m_bOutputTransformed = std::any_of(m_outputPoints.begin() + static_cast<std::ptrdiff_t>(count),
                                       m_outputPoints.end(), [](const OutputPoint& p) { return p.IsTransformed(); });
}

void CVemiraGNSSDoc::ShowCurrentDatumZone() {
    if (!m_pViews) return;
    m_pViews->SetApplyEnabled(!m_jobs.empty());
    if (!m_jobs.empty()) m_pViews->SetOutputSettings(m_jobs.front()->m_datumZone);
}

void CVemiraGNSSDoc::RefreshViewsAfterImport() {
    if (!m_pViews) return;
    m_pViews->FillJobs();
    m_pViews->FillAllPoints();
    m_pViews->FillOutput(0);
}

CJobHeader* CVemiraGNSSDoc::FindJobById(int jobId) const {
    for (CJobHeader* job : m_jobs)
        if (job->m_nID == jobId) return job;
    return nullptr;
}

std::vector<const CJobHeader*> CVemiraGNSSDoc::FindJobsByIds(const std::vector<int>& jobIds) const {
    std::vector<const CJobHeader*> jobs;
    for (int id : jobIds)
        if (const CJobHeader* job = FindJobById(id)) jobs.push_back(job);
    return jobs;
}

CGPSBaseNokta* CVemiraGNSSDoc::FindBaseById(int baseId) const {
    for (CJobHeader* job : m_jobs)
        for (CGPSBaseNokta* b : job->m_bases)
            if (b->m_nID == baseId) return b;
    return nullptr;
}

CJobHeader* CVemiraGNSSDoc::FindJobOfBase(int baseId) const {
    for (CJobHeader* job : m_jobs)
        for (const CGPSBaseNokta* b : job->m_bases)
            if (b->m_nID == baseId) return job;
    return nullptr;
}

CGPSBaseNokta* CVemiraGNSSDoc::FindBaseByName(const CJobHeader* job, const std::string& name) const {
    if (!job) return nullptr;
    for (CGPSBaseNokta* b : job->m_bases)
        if (b->m_strName == name) return b;
    return nullptr;
}

CGPSNokta* CVemiraGNSSDoc::FindRoverInBase(int baseId, const std::string& name) const {
    const CGPSBaseNokta* b = FindBaseById(baseId);
    if (!b) return nullptr;
    for (CGPSNokta* r : b->m_rovers)
        if (r->m_strName == name) return r;
    return nullptr;
}
