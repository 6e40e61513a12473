// Where the file dialogs start: in the folder the user last chose a file in (kept in the settings between
// runs), else in the folder of the work that is open (the main frame tells which), else in the home folder;
// never in the process's current folder. A dialog that proposes a file in a folder of its own starts there.
//
//   QFileDialog::getOpenFileName(parent, title, DialogFolders().StartFolder(), filter);
//   DialogFolders().Remember(chosenPath);
#pragma once
#include <QString>
#include <functional>

class CAppSettings;

class CDialogFolders {
public:
    // The settings that keep the last folder; nullptr keeps it for this run only.
    void SetSettings(CAppSettings* settings) { m_settings = settings; }
    // The folder of the open work; empty when there is none. Not set: no such folder.
    void SetWorkFolder(std::function<QString()> folder) { m_workFolder = std::move(folder); }

    // The first of last folder, work folder and home folder that exists.
    QString StartFolder() const;
    // The folder of a file the user chose becomes the last folder.
    void Remember(const QString& chosenFile);

private:
    CAppSettings* m_settings = nullptr;
    std::function<QString()> m_workFolder;
    QString m_lastFolder;  // without settings
};

// The folders of every file dialog of the program.
CDialogFolders& DialogFolders();
