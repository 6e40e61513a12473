// Handing a saved file to the desktop's program for its type (a workbook to the spreadsheet program), as
// the user would by double-clicking it. The program in use is replaceable: tests install a recording
// opener, so no test ever starts a spreadsheet program.
//
//   OpenSavedFile(path, doc.Prompt(), this);   // opens it, or tells the user the file was written but not opened
//
// Whether the desktop found a program is known only once its opener (xdg-open) has ended, which may take a
// moment: the answer comes back through a callback from the event loop, and the user interface goes on
// meanwhile.
#pragma once
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

class IUserPrompt;
class QObject;

class IDesktopOpener {
public:
    virtual ~IDesktopOpener() = default;
    // Asks the desktop to open the file with its program. `done` is called once, with false when nothing
    // could open it: at once, or later from the event loop. A call still waiting is dropped when `context`
    // (if given) is destroyed.
    virtual void Open(const QString& path, QObject* context, std::function<void(bool opened)> done) = 0;
};

// The desktop's opener run as a process: `program path` ("xdg-open" unless another program is named).
// It counts as a failure when the opener cannot be started or ends with a non-zero exit code within the
// answer window; an opener still running then (xdg-open waits for the program it started on a desktop
// without its own opener) counts as opened. Under the offscreen platform the desktop's xdg-open starts
// nothing and answers false at once.
// The openers still running are let go, without waiting for them and without an answer, when this opener
// is destroyed or the application ends (EndDesktopOpeners): the opener and the program it started keep
// running.
class CXdgOpener : public IDesktopOpener {
public:
    explicit CXdgOpener(QString program = QStringLiteral("xdg-open"), int answerWindowMs = 10000)
        : m_program(std::move(program)), m_answerWindowMs(answerWindowMs) {}
    ~CXdgOpener() override;
    CXdgOpener(const CXdgOpener&) = delete;
    CXdgOpener& operator=(const CXdgOpener&) = delete;
    void Open(const QString& path, QObject* context, std::function<void(bool opened)> done) override;

private:
    QString m_program;
    int m_answerWindowMs;
    QPointer<QObject> m_running;  // parent of the processes still waiting for their opener
};

// Lets go of every opener still running, as CXdgOpener's destructor does; the application calls it as it
// ends (it also runs when the Qt application object is destroyed).
void EndDesktopOpeners();

// Records every path it is asked to open and answers with `result` at once.
class CRecordingOpener : public IDesktopOpener {
public:
    void Open(const QString& path, QObject*, std::function<void(bool opened)> done) override {
        opened << path;
        if (done) done(result);
    }
    QStringList opened;
    bool result = true;
};

// The opener in use: the one installed with SetDesktopOpener, else the desktop's own.
IDesktopOpener& DesktopOpener();
// nullptr restores the desktop's own opener.
void SetDesktopOpener(IDesktopOpener* opener);

// The text shown when a written file could not be opened.
std::string NotOpenedText(const QString& path);

// Hands the saved file to the opener in use. When nothing opens it, a message tells the user that the file
// was written, names it and says it could not be opened (NotOpenedText). The prompt must outlive
// `context`, whose destruction drops an answer still waiting.
void OpenSavedFile(const QString& path, IUserPrompt& prompt, QObject* context = nullptr);
