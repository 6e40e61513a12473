// The main window: the ribbon above, the tab container with its six pages in the middle, the status bar
// with the zoom pane and slider below. It keeps the output panel's state, runs the frame's own commands and
// is the document's route to its views (MainFrameViews).
#pragma once
#include "CCmdTarget.h"
#include "DatumZone.h"
#include "CSplashScreenEx.h"
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CAppSettings;
class CBaseGridView;
class CCommandRouter;
class CEslesmeView;
class CTumNoktaView;
class CJobGridView;
class CMy3DTabViewContainer;
class CRibbonBar;
class CRoverGridView;
class CSaveOfferPrompt;
class CSplashScreenEx;
class CUsefulSplitterWnd;
class CVemiraGNSSDoc;
class IFileDialogs;
class IUserPrompt;
class MainFrameViews;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QToolButton;
struct RibbonLayout;

// The five matching settings as the settings dialog edits them.
struct MatchSettings {
    double maxDE = 0.07;
    double maxDN = 0.07;
    float maxDH = 0.07f;
    float minHours = 1.0f;
    double tolerance = 0.99;
};

class CMainFrame : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Vemira ZARI Viru Yazılımı";

    struct Options {
        bool showSplash = true;
    };

    CMainFrame(CVemiraGNSSDoc& doc, CCommandRouter& router, IUserPrompt& prompt, IFileDialogs& dialogs,
               const Options& options);
    CMainFrame(CVemiraGNSSDoc& doc, CCommandRouter& router, IUserPrompt& prompt, IFileDialogs& dialogs)
        : CMainFrame(doc, router, prompt, dialogs, Options{}) {}
    ~CMainFrame() override;

    CVemiraGNSSDoc& Doc() const { return m_doc; }
    CCommandRouter& Router() const { return m_router; }
    MainFrameViews& Views() const { return *m_views; }
    void SetSettings(CAppSettings* settings) { m_settings = settings; }

    // ---- Pages ----
    CMy3DTabViewContainer* TabContainer() const { return m_TabContainer; }
    CUsefulSplitterWnd* JobSplitter() const { return m_wndSplitter; }
    CJobGridView* JobView() const { return m_pJobView; }
    CBaseGridView* BaseView() const { return m_pBaseView; }
    CRoverGridView* RoverView() const { return m_pRoverView; }
    CEslesmeView* MatchView() const { return m_pMatchView; }
    CTumNoktaView* AllPointsView() const { return m_pAllPointsView; }
    // The job page's column layout for a frame of the given width: the job and reference-point panes get
    // one tenth each, or the width that shows their main columns whole when that is more, and the rover
    // grid the rest, keeping at least four tenths. Room left within those six tenths goes to the reference
    // grid's further columns (the heights), then to the job grid's, up to showing all of them whole.
    // Every resize of the frame lays the columns out again;
    // so does a change of the main columns' widths (a fill) until the user drags a bar.
    void LayoutJobColumns(int frameWidth);
    // The widths LayoutJobColumns gives the job and reference-point panes.
    std::pair<int, int> JobPaneWidths(int frameWidth) const;

    // ---- Ribbon, output panel, status bar ----
    CRibbonBar* RibbonBar() const { return m_wndRibbonBar; }
    static RibbonLayout RibbonLayoutTable();
    // The prompt of a command (the text of the string table); empty when it has none.
    static QString CommandPrompt(int id);
    QLineEdit* SourceEdit() const { return m_pSourceEdit; }
    QComboBox* TargetCombo() const { return m_pTargetCombo; }
    QComboBox* FormatCombo() const { return m_pFormatCombo; }
    QSlider* ZoomSlider() const { return m_pZoomSlider; }
    QToolButton* ZoomPane() const { return m_pZoomPane; }
    // Fills the output panel for the source coordinate system.
    void SetOutputSettings(const DatumZone& zone);
    const DatumZone& OutputSource() const { return m_outputSource; }
    void SetApplyEnabled(bool enabled) { m_bApplyEnabled = enabled; }
    bool IsApplyEnabled() const { return m_bApplyEnabled; }
    // The splash window while it is up.
    CSplashScreenEx* Splash() const { return m_pSplash; }

    // ---- Opening files by path (command line, desktop, drop) ----
    // A project (".vemira" or a ZIP archive) opens as a project, anything else as a job file. True when
    // the document took the file.
    bool OpenFileByPath(const QString& path);
    void OpenProjectFile(const QString& path);
    static bool IsProjectFile(const QString& path);
    // Files dropped on the window, in the order of the drop.
    void OpenDroppedFiles(const QStringList& files);

    // ---- Work not saved in a project ----
    bool HasUnsavedWork() const;
    void MarkWorkSaved();
    // With unsaved work, asks "Kaydet" / "Kaydetme" / "Vazgeç"; true when the caller may go on (saved,
    // or the user chose not to save).
    bool ResolveUnsavedWork();
    // The document is about to close these jobs (closing one job or all, opening a project): when one of
    // them carries edits and the work is unsaved, the same offer as before quitting. True to go on.
    bool OfferSaveBeforeClosing(const std::vector<int>& jobIds);
    // The save dialog and the project save; true when the project was written. The dialog proposes
    // ProposedProjectPath.
    bool SaveProjectAs();
    // Where a project save starts: the project file last opened or saved while any of its jobs is still
    // open (also when reloaded); otherwise the first job's name (its file's name when it has none) with
    // ".vemira", in the folder of its job file (never in the working folder: a job read from there goes
    // beside the last project, or the name is proposed alone). Empty without jobs.
    QString ProposedProjectPath() const;
    // The document's job list changed: the remembered project keeps the jobs of its own still open, a
    // job reloaded from its working copy in place of one of them included.
    void OnJobsChanged();

    // The settings dialog of command 112; tests replace it. Returns true on OK with the edited values.
    std::function<bool(QWidget* parent, MatchSettings& settings)> matchSettingsDialog;

    // ---- The window as the user left it ----
    // Restores the size, position, maximised state and the job page's bars saved by SaveWindowState.
    // Without a saved state (the first start) the window shows maximised, with FirstStartGeometry as the
    // size and place it takes when the user un-maximises it; so does a saved size that covers the whole
    // screen (its title bar would lie above the screen). Called before the window is shown.
    void RestoreWindowState();
    // Nine tenths of the available screen area, at most 1280 x 800, centred, with room above it for the
    // window manager's title bar (kTitleBarRoom pixels at least), so that the window can be dragged.
    static QRect FirstStartGeometry(const QRect& area);
    // Where a window saved at `saved` comes back within a screen's available area: where it was when it lies
    // wholly on the screen; otherwise moved (and made smaller where it does not fit) into the area, with room
    // above it for the title bar as at the first start, so that the user can still drag it.
    static QRect PlaceOnScreen(const QRect& saved, const QRect& area);
    static constexpr int kTitleBarRoom = 48;
    // Keeps them in the settings; the bars only when the user placed them (otherwise the next start lays
    // them out for the columns of that moment). Called when the window closes.
    void SaveWindowState() const;
    // The folder of the open work, where file dialogs start when no folder was chosen yet: the open
    // project's folder, else the folder of the first job's file outside the working folder; empty when
    // there is none.
    QString WorkFolder() const;

    // ---- Commands ----
    bool OnCmdMsg(int id) override;
    std::optional<bool> OnUpdateCmd(int id) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool OnCreateClient();
    void InitializeRibbon();
    void CreateStatusBar();
    void MakeJobViewActive();

    void OnPolygonMatch();
    void OnMatchOptions();
    void OnApplyOutput();
    void OnSaveProject();
    void OnOpenProject();
    void OnCloseAll();
    void OnOpenRw5();
    // The conversion tools (MainFrameLocTools.cpp, MainFrameRoadTools.cpp).
    void OnDnsToLoc();
    void OnXlsToLoc();
    void OnKtbToCl();
    void OnKseToSct();
    void OnZoomSliderChanged(int value);
    // The matching page and the all-points page (MainFrameMatchPages.cpp).
    QWidget* CreateMatchPage();
    QWidget* CreateAllPointsPage();

    CVemiraGNSSDoc& m_doc;
    CCommandRouter& m_router;
    IUserPrompt& m_prompt;
    IFileDialogs& m_dialogs;
    Options m_options;
    CAppSettings* m_settings = nullptr;
    std::unique_ptr<MainFrameViews> m_views;
    std::unique_ptr<CSaveOfferPrompt> m_docPrompt;

    CMy3DTabViewContainer* m_TabContainer = nullptr;
    CUsefulSplitterWnd* m_wndSplitter = nullptr;
    bool m_bLayoutReady = false;
    bool m_bBarsMoved = false;        // the user dragged a bar of the job page since the last layout
    // The bars restored from the settings and the frame width they were left at: a layout for that width
    // puts them back (until the user drags a bar).
    std::vector<int> m_restoredBars;
    int m_nRestoredBarsWidth = 0;
    bool m_bRelayoutPending = false;
    void ScheduleJobColumns();
    CJobGridView* m_pJobView = nullptr;
    CBaseGridView* m_pBaseView = nullptr;
    CRoverGridView* m_pRoverView = nullptr;
    CEslesmeView* m_pMatchView = nullptr;
    CTumNoktaView* m_pAllPointsView = nullptr;

    CRibbonBar* m_wndRibbonBar = nullptr;
    QLineEdit* m_pSourceEdit = nullptr;
    QComboBox* m_pTargetCombo = nullptr;
    QComboBox* m_pFormatCombo = nullptr;
    QToolButton* m_pZoomPane = nullptr;
    QSlider* m_pZoomSlider = nullptr;
    bool m_bApplyEnabled = false;
    DatumZone m_outputSource;
    QPointer<CSplashScreenEx> m_pSplash;
    std::uint64_t m_savedFingerprint = 0;
    // The project file last opened or saved, and the ids and working-copy names of the jobs it held then.
    QString m_strProjectPath;
    std::vector<int> m_projectJobIds;
    std::vector<std::string> m_projectJobFiles;
    bool InWorkingFolder(const std::string& path) const;
    void RememberProject(const QString& path);
};
