// The document's side of the CAD page and the web map: the page switch and the map's data files.
#include "CVemiraGNSSDoc.h"
#include "DocumentViews.h"
#include "MapDataFiles.h"
#include "UserDataFolder.h"
#include "UserPrompt.h"

void CVemiraGNSSDoc::DrawJobsInCadView(const std::vector<int>& jobIds) {
    if (!m_pViews) return;
    m_pViews->SelectPage(PAGE_CAD);
    m_pViews->DrawJobsInCad(jobIds);
}

// Returns the set folder with a slash added when it lacks one, else the user data folder's
// "harita/"; it is empty when neither exists, which WriteMapData treats as a failure.
std::string CVemiraGNSSDoc::MapFolder() const {
    if (!m_strMapFolder.empty())
        return m_strMapFolder.back() == '/' ? m_strMapFolder : m_strMapFolder + "/";
    const std::string data = UserDataFolder();
    return data.empty() ? std::string() : data + "harita/";
}

bool CVemiraGNSSDoc::WriteMapDataFiles(const std::vector<int>& jobIds) {
    // On failure WriteMapData has already told the user and emptied the map page, so the page is
    // not switched.
    if (!WriteMapData(jobIds)) return false;
    if (m_pViews) m_pViews->SelectPage(PAGE_MAP);
    return true;
}

void CVemiraGNSSDoc::ForgetClosedMapJobs() {
    std::vector<int> open;
    // Keeps the ids whose jobs are still open; for example, {3, 5, 8} with job 5 closed rewrites
    // the files for {3, 8}.
    for (int id : m_mapJobIds)
        if (FindJobById(id)) open.push_back(id);
    if (open.size() == m_mapJobIds.size()) return;
    if (open.empty()) {
        m_mapJobIds.clear();
        if (m_pViews) m_pViews->ShowMapPage({});
        return;
    }
    WriteMapData(open);
}

bool CVemiraGNSSDoc::WriteMapData(const std::vector<int>& jobIds) {
    // Cleared first, so a failed write leaves no job recorded as shown.
    m_mapJobIds.clear();
    const std::string folder = MapFolder();
    std::string failedFile, reason;
    bool ok = !folder.empty();
    if (!ok) {
        failedFile = "harita";
        reason = "kullanıcı veri klasörü bulunamadı";
    }
    // Each step runs only while the earlier ones succeeded, so failedFile and reason name the
    // first failure.
    ok = ok && InstallMapPage(folder, failedFile, reason);
    ok = ok && ::WriteMapDataFiles(FindJobsByIds(jobIds), folder, failedFile, reason);
    if (!ok) {
        if (m_pViews) m_pViews->ShowMapPage({});
        Prompt().Error("\"" + failedFile + "\" dosyası yazılamadı!\n" + reason);
        return false;
    }
    for (int id : jobIds)
        if (FindJobById(id)) m_mapJobIds.push_back(id);
    if (m_pViews) m_pViews->ShowMapPage(folder + "vemiramap.htm");
    return true;
}
