// Handing a saved file to the desktop's program for its type (a workbook to the spreadsheet program), as
// the user would by double-clicking it. The program in use is replaceable: tests install a recording
// opener, so no test ever starts a spreadsheet program.
//
//   OpenSavedFile(path, doc.Prompt());   // opens it, or tells the user where the file was saved
#pragma once
#include <QString>
#include <QStringList>

class IUserPrompt;

class IDesktopOpener {
public:
    virtual ~IDesktopOpener() = default;
    // Asks the desktop to open the file with its program; false when nothing could open it.
    virtual bool Open(const QString& path) = 0;
};

// The desktop's own association (QDesktopServices, xdg-open on Linux). Without a desktop (the offscreen
// platform) it opens nothing and returns false.
class CDesktopServicesOpener : public IDesktopOpener {
public:
    bool Open(const QString& path) override;
};

// Records every path it is asked to open and answers with `result`.
class CRecordingOpener : public IDesktopOpener {
public:
    bool Open(const QString& path) override {
        opened << path;
        return result;
    }
    QStringList opened;
    bool result = true;
};

// The opener in use: the one installed with SetDesktopOpener, else the desktop's own.
IDesktopOpener& DesktopOpener();
// nullptr restores the desktop's own opener.
void SetDesktopOpener(IDesktopOpener* opener);

// Hands the saved file to the opener in use. When nothing opens it, an information message tells the
// user where the file was saved: "Dosya kaydedildi, ancak onu açacak bir program bulunamadı:\n<path>".
// True when it was opened.
bool OpenSavedFile(const QString& path, IUserPrompt& prompt);
