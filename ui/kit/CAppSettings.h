// The program's settings in QSettings: the organisation "Local AppWizard-Generated Applications", the
// application "Vemira ZARI Viru Yazılımı", a recent-file list of four entries, the folder the file dialogs
// last chose a file in, and the main window's saved state (the window kit's "Workspace" section).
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

    // The folder of the file last chosen in a file dialog; empty when none was chosen yet.
    QString LastFolder() const;
    void SetLastFolder(const QString& folder);

    // A value of the main window's saved state (geometry, bars); an invalid value when none was saved.
    QVariant WindowState(const QString& key) const;
    // An invalid value removes the entry.
    void SetWindowState(const QString& key, const QVariant& value);

    QSettings& Settings() { return *m_settings; }

private:
    std::unique_ptr<QSettings> m_settings;
};
