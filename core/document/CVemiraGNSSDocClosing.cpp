// Closing, reloading and deleting: jobs and rovers leave the document's lists, and the matches with them.
#include "CEslesenNokta.h"
#include "CVemiraGNSSDoc.h"
#include "DocumentViews.h"
#include "JobEdits.h"
#include "UserPrompt.h"
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Removes a file of the working folder; a missing file is no error. Never removes a folder.
void RemoveWorkingFile(const std::string& folder, const std::string& name) {
    if (folder.empty() || name.empty()) return;
    std::error_code ec;
    const fs::path p = fs::path(folder) / name;
    if (fs::is_directory(fs::symlink_status(p, ec))) return;
    fs::remove(p, ec);
}

} // namespace

void CVemiraGNSSDoc::ClearPointLists() {
    for (CGPSNokta* r : m_rovers) r->m_bMatched = false;
    m_rovers.clear();
    m_outputPoints.clear();
    m_matches.clear();
    if (m_pViews) m_pViews->ClearMatchViews();
}

bool CVemiraGNSSDoc::CloseJob(int jobId) {
    CJobHeader* closed = nullptr;
    auto it = std::find_if(m_jobs.begin(), m_jobs.end(), [jobId](const CJobHeader* j) { return j->m_nID == jobId; });
    if (it != m_jobs.end()) {
        if (!Prompt().AskYesNo((*it)->m_strName + " isimli iş kapatılacaktır!")) return false;
        // Unsaved work of the job is offered for saving first; the save may not change the job list.
        if (!Prompt().OfferSaveBeforeClosing({jobId})) return false;
        it = std::find_if(m_jobs.begin(), m_jobs.end(), [jobId](const CJobHeader* j) { return j->m_nID == jobId; });
        if (it == m_jobs.end()) return false;
        closed = *it;
        RemoveWorkingFile(m_strTempFolder, closed->m_strFileName);
        m_jobs.erase(it);
    }

    ClearPointLists();
    if (closed) {
        m_pCurBase = nullptr;
        m_pCurRover = nullptr;
        ReleaseJob(closed);
    }
    RebuildRoverLists();
    if (m_pViews) m_pViews->FillJobs();
    return closed != nullptr;
}

bool CVemiraGNSSDoc::CloseAllJobs() {
    if (m_jobs.empty()) return false;
    if (!Prompt().AskYesNo("Açık tüm işler kapatılacak!")) return false;
    std::vector<int> ids;
    for (const CJobHeader* j : m_jobs) ids.push_back(j->m_nID);
    // Unsaved work is offered for saving first; cancelling keeps every job.
    if (!Prompt().OfferSaveBeforeClosing(ids)) return false;

    std::vector<CJobHeader*> closed;
    closed.swap(m_jobs);
    ClearPointLists();
    m_pCurBase = nullptr;
    m_pCurRover = nullptr;
    for (CJobHeader* j : closed) ReleaseJob(j);

    if (m_pViews) {
        m_pViews->ClearJobViews();
        m_pViews->ClearAllPoints();
        m_pViews->ClearOutput();
        // With no job open there is nothing to apply, and no source system to show.
        m_pViews->SetApplyEnabled(false);
        m_pViews->SetOutputSettings(DatumZone{});
    }
    return true;
}

bool CVemiraGNSSDoc::ReloadJob(int jobId) {
    auto it = std::find_if(m_jobs.begin(), m_jobs.end(), [jobId](const CJobHeader* j) { return j->m_nID == jobId; });
    if (it == m_jobs.end()) return false;
    CJobHeader* old = *it;
    const size_t position = static_cast<size_t>(it - m_jobs.begin());
    std::string copyPath, oldConfig;
    try {
        // Reloading throws away the job's corrections, zone change and rover edits: asked first when it has
        // any.
        if (JobHasEdits(*old) &&
            !Prompt().AskYesNo(old->m_strName + " isimli işin düzeltmeleri ve değişiklikleri silinecek; iş, "
                                                "dosyasındaki ilk değerleriyle yeniden yüklenecek!"))
            return false;
        copyPath = m_strTempFolder + old->m_strFileName;
        oldConfig = m_strTempFolder + old->m_strXmlName;
    } catch (...) {
        // Nothing has changed.
        Prompt().ErrorQuietly([&] { return ImportFailureText(m_strTempFolder + old->m_strFileName); });
        return false;
    }

    // The old job steps out of the job list while its file is imported again (so the fresh job takes its
    // file names); its records stay alive and listed until the import has succeeded.
    m_jobs.erase(it);
    m_bLoadingProject = 0;
    const size_t jobsBefore = m_jobs.size();
    bool imported = false;
    try {
        imported = !m_strTempFolder.empty() && OnOpenDocument(copyPath) && m_jobs.size() > jobsBefore;
    } catch (...) {
        // A failure the import could not even report: it has left the document as it was all the same.
    }
    if (!imported) {
        // A failed reload leaves the job, its edits, the lists and the matches as they were (an import that
        // ended part-way took the fresh job back out whole). The job list never grew since the old job
        // stepped out, so putting it back cannot fail.
        m_jobs.insert(m_jobs.begin() + static_cast<std::ptrdiff_t>(position), old);
        // Views that were filled again without it show it again.
        if (m_bTakenBackFromViews) RefillViewsQuietly();
        return false;
    }

    // The fresh job is in (the last, its rows the last); the old one goes, with its configuration, its rows
    // and the pairs (which may name its rovers). The lists stay whole whatever fails from here: only the
    // freeing of its records and the views can, and they come after.
    if (!oldConfig.empty()) ::unlink(oldConfig.c_str());
    for (CGPSNokta* r : m_rovers) r->m_bMatched = false;
    m_matches.clear();
    DropJobRows(old);
    m_pCurBase = nullptr;
    m_pCurRover = nullptr;
    try {
        ReleaseJob(old);
    } catch (...) {
        // Out of memory: its records stay allocated, in no list.
    }
    if (m_pViews) {
        try {
            m_pViews->ClearMatchViews();
        } catch (...) {
        }
        RefillViewsQuietly();
    }
    return true;
}

CGPSBaseNokta* CVemiraGNSSDoc::DeleteRover(int baseId, int roverId) {
    CGPSBaseNokta* base = FindBaseById(baseId);
    if (!base) return nullptr;
    for (CGPSNokta* r : base->m_rovers)
        if (r->m_nID == roverId) {
            r->m_bDeleted = true;
            break;
        }
    if (m_pViews) m_pViews->FillRoverRows(base);
    DiscardMatches();
    RebuildRoverLists();
    if (m_pViews) m_pViews->ClearMatchViews();
    return base;
}
