#include "CVemiraGNSSApp.h"
#include "CAboutDlg.h"
#include "CAppSettings.h"
#include "CCommandRouter.h"
#include "CDialogFolders.h"
#include "CMainFrame.h"
#include "CMessageBoxPrompt.h"
#include "CTitleFitter.h"
#include "CommandIds.h"
#include "DatumProblemDialogChooser.h"
#include "DesktopOpener.h"
#include "DialogRunner.h"
#include "FileDialogs.h"
#include "MainFrameViews.h"
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

CVemiraGNSSApp::CVemiraGNSSApp() : CVemiraGNSSApp(Options{}) {}

CVemiraGNSSApp::CVemiraGNSSApp(const Options& options) : m_options(options) {}

CVemiraGNSSApp::~CVemiraGNSSApp() { ExitInstance(); }

bool CVemiraGNSSApp::InstallQtTranslations() {
    if (m_qtTranslator) return true;
    auto translator = std::make_unique<QTranslator>();
    const QStringList folders = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                 QStringLiteral("/usr/share/qt6/translations")};
    for (const QString& folder : folders) {
        if (translator->load(QStringLiteral("qtbase_tr"), folder)) {
            QCoreApplication::installTranslator(translator.get());
            m_qtTranslator = std::move(translator);
            return true;
        }
    }
    return false;
}

bool CVemiraGNSSApp::InitInstance(const QStringList& files) {
    // The application speaks Turkish, Qt's own texts included.
    InstallQtTranslations();
    // Every dialog and message box shows its whole title.
    if (!m_titleFitter) {
        m_titleFitter = std::make_unique<CTitleFitter>();
        QCoreApplication::instance()->installEventFilter(m_titleFitter.get());
    }

    // Settings with the four recent files.
    m_settings = std::make_unique<CAppSettings>(m_options.settingsPath);

    // The user: message boxes unless a script answers.
    m_messageBoxes = std::make_unique<CMessageBoxPrompt>();
    m_pPrompt = m_options.prompt ? m_options.prompt : m_messageBoxes.get();
    IFileDialogs* dialogs = m_options.fileDialogs;
    if (!dialogs) {
        m_realDialogs = std::make_unique<CQtFileDialogs>();
        dialogs = m_realDialogs.get();
    }

    // The document first (its antenna table, its working folder), then the frame and its views.
    CVemiraGNSSDoc::Options docOptions = m_options.document;
    docOptions.prompt = m_pPrompt;
    m_doc = std::make_unique<CVemiraGNSSDoc>(docOptions);
    m_router = std::make_unique<CCommandRouter>();
    m_router->SetAppTarget(this);
    CMainFrame::Options frameOptions;
    frameOptions.showSplash = m_options.showSplash;
    m_frame = std::make_unique<CMainFrame>(*m_doc, *m_router, *m_pPrompt, *dialogs, frameOptions);
    m_frame->SetSettings(m_settings.get());
    m_messageBoxes->SetParent(m_frame.get());
    m_doc->SetViews(&m_frame->Views());
    m_datumChooser = std::make_unique<DatumProblemDialogChooser>(*m_doc, m_frame.get());
    m_doc->SetDatumChooser(m_datumChooser.get());
    // File dialogs start in the last folder used, else in the open work's folder.
    DialogFolders().SetSettings(m_settings.get());
    DialogFolders().SetWorkFolder([this] { return m_frame ? m_frame->WorkFolder() : QString(); });

    // The window comes back as the user left it.
    m_frame->RestoreWindowState();
    m_frame->show();

    // Files named on the command line are opened once the main window is up and shown.
    m_pendingFiles = files;
    if (!m_pendingFiles.isEmpty()) QTimer::singleShot(0, this, &CVemiraGNSSApp::OpenCommandLineFiles);
    return true;
}

void CVemiraGNSSApp::OpenCommandLineFiles() {
    const QStringList files = m_pendingFiles;
    m_pendingFiles.clear();
    if (!m_frame) return;
    for (const QString& file : files) m_frame->OpenFileByPath(file);
}

int CVemiraGNSSApp::ExitInstance() {
    if (m_settings) {
        DialogFolders().SetSettings(nullptr);
        DialogFolders().SetWorkFolder(nullptr);
    }
    if (m_doc) {
        m_doc->SetViews(nullptr);
        m_doc->SetDatumChooser(nullptr);
    }
    m_frame.reset();
    if (m_router) m_router->SetAppTarget(nullptr);
    m_datumChooser.reset();
    m_doc.reset();
    m_router.reset();
    // A spreadsheet program opened for a report stays open; only the wait for its opener ends here.
    EndDesktopOpeners();
    if (m_qtTranslator) {
        QCoreApplication::removeTranslator(m_qtTranslator.get());
        m_qtTranslator.reset();
    }
    if (m_titleFitter) {
        QCoreApplication::instance()->removeEventFilter(m_titleFitter.get());
        m_titleFitter.reset();
    }
    return 0;
}

void CVemiraGNSSApp::OnAppAbout() {
    CAboutDlg about(m_frame.get());
    DialogRunner().Exec(about);
}

bool CVemiraGNSSApp::OnCmdMsg(int id) {
    switch (id) {
    case Cmd::kAppAbout: OnAppAbout(); return true;
    case Cmd::kAppExit:
        if (m_frame) m_frame->close();
        return true;
    default: return false;
    }
}

std::optional<bool> CVemiraGNSSApp::OnUpdateCmd(int id) const {
    if (id == Cmd::kAppAbout || id == Cmd::kAppExit) return true;
    return std::nullopt;
}
