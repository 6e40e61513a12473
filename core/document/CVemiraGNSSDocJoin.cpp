// A job that was read whole joins the document: its "$CORS$" point, its rows in the rover and output
// lists, its repeated set-ups merged, its ids, its place in the job list, its stored configuration (while a
// project is opened), and the views. Whatever ends this part-way (out of memory, any error thrown) takes the
// job and all it brought back out before the user is told, so that the document is as if the file had never
// been read: the job, its rows, the points it filed as merged away, the id counters, and the working copy
// the import made (never one a project's open unpacked, nor a file that was there before).
//
// The way back allocates nothing, so it holds when memory has run out: the job's points stay owned by the
// import (m_staged) until the job has joined whole and are freed from there each once; the job's rows are the
// last of both lists and are cut off; the merged-away points it filed are the last filed and are handed
// back. Until the job has joined whole the views are not told of it, and the rows of the other jobs are
// changed in one exchange that cannot fail, after everything else. The views are told last; should that
// fail, the job goes too and the views are filled again without it (the other jobs' output rows stay in
// their own system, as the output panel was told already).
#include "CVemiraGNSSDoc.h"
#include "DocumentViews.h"
#include "NumberText.h"
#include "UserPrompt.h"
#include <algorithm>
#include <new>
#include <unistd.h>

std::string CVemiraGNSSDoc::ImportFailureText(const std::string& path) {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return FormatC("%s dosyası okunamadı: bellek yetmedi. Dosya alınmadı.", path.c_str());
    } catch (const std::exception& e) {
        return path + " dosyası okunamadı: " + e.what();
    } catch (...) {
        return FormatC("%s dosyası okunamadı. Dosya alınmadı.", path.c_str());
    }
}

bool CVemiraGNSSDoc::JoinJob(std::unique_ptr<CJobHeader> owned, const JobMeasure& measure, ImportState& saved,
                             const std::string& path, const std::string& madeCopy) {
    CJobHeader* job = owned.get();
    m_joining = {job, m_rovers.size(), m_outputPoints.size(), m_mergedBases.size()};
    try {
        JoinSteps(job, measure);
    } catch (...) {
        TakeJobBackOut(saved, madeCopy);
        owned.reset();
        Prompt().Error(ImportFailureText(path));
        return false;
    }
    // The document holds the job whole: now the views are told.
    try {
        ShowCurrentDatumZone();
        RefreshViewsAfterImport();
    } catch (...) {
        TakeJobBackOut(saved, madeCopy);
        owned.reset();
        m_bTakenBackFromViews = true;
        RefillViewsQuietly();
        Prompt().Error(ImportFailureText(path));
        return false;
    }
    m_joining = {};
    CommitStagedPoints(job);
    owned.release();  // the document's now (m_jobs)
    return true;
}

void CVemiraGNSSDoc::JoinSteps(CJobHeader* j, const JobMeasure& measure) {
    j->m_nFileBytes = measure.fileBytes;
    j->m_nCountedPoints = measure.points;
    AddCorsBase(j);
    ReprojectJobPoints(j);
    CollectJobRovers(j);
    if (j->m_nLinkType != LINK_NETWORK) MergeDuplicateBases(j);
    j->m_nID = ++m_nJobCounter;
    // The points were read before the job had its path and file names; they all share one copy of them.
    JobTexts texts;
    texts.AssignTexts(*j);
    for (CGPSBaseNokta* b : j->m_bases) {
        b->m_job.AssignTexts(texts);
        for (CGPSNokta* r : b->m_rovers) r->m_job.AssignTexts(texts);
    }
    m_jobs.push_back(j);
    if (m_bLoadingProject) ReadJobConfigXml(j);

    if (m_nSkippedRovers > 0)
        Prompt().Warning(FormatC("%s dosyasında referans noktasından önce ölçülmüş %d gezici nokta alınmadı.",
                                 j->m_strPath.c_str(), m_nSkippedRovers));
    if (m_nUnreducedRovers > 0)
        Prompt().Warning(FormatC("%s dosyasında %d noktanın anten yüksekliği indirgenemedi; ölçülen yükseklik "
                                 "kullanıldı.",
                                 j->m_strPath.c_str(), m_nUnreducedRovers));
    // The panel returns to the first job's system, so output points transformed before this import go
    // back to their source values too: the last step, in one exchange.
    ResetOutputToSourceWhole(m_joining.outputRows);
}

void CVemiraGNSSDoc::TakeJobBackOut(ImportState& saved, const std::string& madeCopy) noexcept {
    CJobHeader* job = m_joining.job;
    // Its rows are the last of both lists (the rows before them have not changed since it began to join).
    CutRowsFrom(m_joining.rows, m_joining.outputRows);
    if (const auto it = std::find(m_jobs.begin(), m_jobs.end(), job); it != m_jobs.end()) m_jobs.erase(it);
    // The points it merged away are still the import's: they are handed back, and freed with the others.
    m_mergedBases.TakeBackSince(m_joining.mergedBases);
    // The counters and the import's state as before it; every point of the job freed once.
    RestoreImportState(saved);
    if (!madeCopy.empty()) ::unlink(madeCopy.c_str());
    m_joining = {};
}

void CVemiraGNSSDoc::RefillViewsQuietly() noexcept {
    if (!m_pViews) return;
    try {
        ShowCurrentDatumZone();
        RefreshViewsAfterImport();
    } catch (...) {
        // The views show what they could; the document is whole, and the next refill shows it.
    }
}

void CVemiraGNSSDoc::CollectJoiningJobRows() {
    CutRowsFrom(m_joining.rows, m_joining.outputRows);
    CollectJobRovers(m_joining.job);
}

void CVemiraGNSSDoc::ResetOutputToSourceWhole(size_t count) {
    if (!m_bOutputTransformed) return;
    count = std::min(count, m_outputPoints.size());
    // The reset rows are made aside: a failure leaves every row as it was.
    size_t transformed = 0;
    for (size_t i = 0; i < count; ++i) transformed += m_outputPoints[i].IsTransformed() ? 1 : 0;
    std::vector<OutputPoint> reset;
    reset.reserve(transformed);
    for (size_t i = 0; i < count; ++i)
        if (m_outputPoints[i].IsTransformed()) {
            reset.push_back(m_outputPoints[i]);
            reset.back().ResetToRover();
        }
    // Nothing below can fail.
    size_t next = 0;
    for (size_t i = 0; i < count; ++i)
        if (m_outputPoints[i].IsTransformed()) m_outputPoints[i] = std::move(reset[next++]);
    m_bOutputTransformed = std::any_of(m_outputPoints.begin() + static_cast<std::ptrdiff_t>(count),
                                       m_outputPoints.end(), [](const OutputPoint& p) { return p.IsTransformed(); });
}
