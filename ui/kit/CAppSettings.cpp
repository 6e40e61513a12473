/*
 * Wraps one QSettings store, chosen at construction, and keeps the recent files, last folder and
 * window state under fixed keys. Every setter syncs at once, so another instance or a later run
 * reads the new value.
 */
#include "CAppSettings.h"
#include <QFileInfo>

CAppSettings::CAppSettings(const QString& iniPath) {
    // An empty path selects the native per-user store under the organisation and application
    // names; otherwise an INI file at that path is used.
    if (iniPath.isEmpty())
        m_settings = std::make_unique<QSettings>(QStringLiteral("Local AppWizard-Generated Applications"),
                                                 QStringLiteral("Vemira ZARI Viru Yazılımı"));
    else
        m_settings = std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
}

QStringList CAppSettings::RecentFiles() const {
    QStringList out;
    // The keys run File1 to File4. An empty or missing key is skipped, so gaps never appear as
    // blank entries.
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const QString f = m_settings->value(QStringLiteral("Recent File List/File%1").arg(i)).toString();
        if (!f.isEmpty()) out << f;
    }
    return out;
}

void CAppSettings::AddRecentFile(const QString& path) {
    // Absolute paths make the same file compare equal whether it was given as a relative or an
    // absolute path.
    const QString abs = QFileInfo(path).absoluteFilePath();
    QStringList list = RecentFiles();
    // Moves an existing entry to the front. With A, B, C, D stored, adding C gives C, A, B, D.
    // Adding a new E gives E, A, B, C, and D is dropped.
    list.removeAll(abs);
    list.prepend(abs);
    while (list.size() > kRecentFileCount) list.removeLast();
    // Every key is rewritten and keys past the list's end are removed, so the stored order always
    // matches the list.
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const QString key = QStringLiteral("Recent File List/File%1").arg(i);
        if (i <= list.size()) m_settings->setValue(key, list[i - 1]);
        else m_settings->remove(key);
    }
    m_settings->sync();
}

void CAppSettings::ClearRecentFiles() {
    m_settings->remove(QStringLiteral("Recent File List"));
    m_settings->sync();
}

QString CAppSettings::LastFolder() const { return m_settings->value(QStringLiteral("Settings/LastFolder")).toString(); }

void CAppSettings::SetLastFolder(const QString& folder) {
    m_settings->setValue(QStringLiteral("Settings/LastFolder"), folder);
    m_settings->sync();
}

QVariant CAppSettings::WindowState(const QString& key) const {
    return m_settings->value(QStringLiteral("Workspace/MainFrame/") + key);
}

void CAppSettings::SetWindowState(const QString& key, const QVariant& value) {
    const QString full = QStringLiteral("Workspace/MainFrame/") + key;
    if (value.isValid()) m_settings->setValue(full, value);
    else m_settings->remove(full);
    m_settings->sync();
}
