/*
 * Picks a start folder from a fallback chain and records the folder of each chosen file, in the
 * settings when they are attached and in memory otherwise. One shared instance serves every
 * dialog.
 */
#include "CDialogFolders.h"
#include "CAppSettings.h"
#include <QDir>
#include <QFileInfo>

namespace {

// Relative paths are rejected, so the start folder never depends on the process's current folder.
bool IsFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isAbsolute() && QFileInfo(path).isDir(); }

}  // namespace

QString CDialogFolders::StartFolder() const {
    const QString last = m_settings ? m_settings->LastFolder() : m_lastFolder;
    if (IsFolder(last)) return last;
    if (m_workFolder) {
        const QString work = m_workFolder();
        if (IsFolder(work)) return work;
    }
    return QDir::homePath();
}

void CDialogFolders::Remember(const QString& chosenFile) {
    // An empty path, as a cancelled file dialog returns, leaves the last folder unchanged.
    if (chosenFile.isEmpty()) return;
    const QString folder = QFileInfo(chosenFile).absolutePath();
    if (m_settings) m_settings->SetLastFolder(folder);
    else m_lastFolder = folder;
}

CDialogFolders& DialogFolders() {
    static CDialogFolders folders;
    return folders;
}
