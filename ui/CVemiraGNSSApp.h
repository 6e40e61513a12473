// The application object: brings the program up (settings, the document, the main frame, the command line),
// owns them, runs the application's own commands (About, exit) and cleans up at exit.
#pragma once
#include "CCmdTarget.h"
#include "CVemiraGNSSDoc.h"
#include <QObject>
#include <QStringList>
#include <memory>

class CAppSettings;
class CCommandRouter;
class CMainFrame;
class CMessageBoxPrompt;
class CTitleFitter;
class DatumProblemDialogChooser;
class IFileDialogs;
class IUserPrompt;
class QTranslator;

class CVemiraGNSSApp : public QObject, public CCmdTarget {
    Q_OBJECT
public:
    struct Options {
        CVemiraGNSSDoc::Options document;  // empty texts: the defaults
        QString settingsPath;              // empty: the user's settings; a file path keeps them there
        IUserPrompt* prompt = nullptr;     // nullptr: message boxes
        IFileDialogs* fileDialogs = nullptr;  // nullptr: the real dialogs
        bool showSplash = true;
    };

    CVemiraGNSSApp();
    explicit CVemiraGNSSApp(const Options& options);
    ~CVemiraGNSSApp() override;

    // Creates the document and the main frame and shows the frame; the files named on the command line
    // are opened once the event loop runs (or by OpenCommandLineFiles). False when the program cannot run.
    bool InitInstance(const QStringList& files);
    // Opens the files still waiting from the command line, in order: a project as a project, anything else
    // as a job file. A file that is refused leaves the program running.
    void OpenCommandLineFiles();
    int ExitInstance();

    void OnAppAbout();
    // Loads Qt's own Turkish texts (qtbase_tr: standard buttons, file dialogs), whatever the user's locale;
    // InitInstance calls it first. False when the translation file is not installed.
    bool InstallQtTranslations();

    CVemiraGNSSDoc* Document() const { return m_doc.get(); }
    CMainFrame* MainFrame() const { return m_frame.get(); }
    CCommandRouter* Router() const { return m_router.get(); }
    CAppSettings* Settings() const { return m_settings.get(); }
    IUserPrompt& Prompt() const { return *m_pPrompt; }

    bool OnCmdMsg(int id) override;
    std::optional<bool> OnUpdateCmd(int id) const override;

private:
    Options m_options;
    std::unique_ptr<QTranslator> m_qtTranslator;
    std::unique_ptr<CTitleFitter> m_titleFitter;
    std::unique_ptr<CAppSettings> m_settings;
    std::unique_ptr<CMessageBoxPrompt> m_messageBoxes;
    IUserPrompt* m_pPrompt = nullptr;
    std::unique_ptr<IFileDialogs> m_realDialogs;
    std::unique_ptr<CVemiraGNSSDoc> m_doc;
    std::unique_ptr<CCommandRouter> m_router;
    std::unique_ptr<DatumProblemDialogChooser> m_datumChooser;
    std::unique_ptr<CMainFrame> m_frame;
    QStringList m_pendingFiles;
};
