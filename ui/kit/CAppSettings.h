// The program's settings in QSettings: the organisation "Local AppWizard-Generated Applications", the
// application "Vemira ZARI Viru Yazılımı", and a recent-file list of four entries.
#pragma once
#include <QSettings>
#include <QStringList>
#include <memory>

class CAppSettings {
public:
    static constexpr int kRecentFileCount = 4;
    // Settings in the user's configuration; a file path instead (tests) keeps them in that file.
    explicit CAppSettings(const QString& iniPath = QString());

    // Most recent first; at most four, no repeats (compared as absolute paths).
    QStringList RecentFiles() const;
    void AddRecentFile(const QString& path);
    void ClearRecentFiles();

    QSettings& Settings() { return *m_settings; }

private:
    std::unique_ptr<QSettings> m_settings;
};
