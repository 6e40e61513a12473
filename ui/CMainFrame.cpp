/*
 * Builds the main window: a tab container whose first page is a splitter of the job,
 * reference-point and rover grids, followed by pages for drawing, map, matching, all points and
 * output, then the ribbon and a status-bar zoom control. OnUpdateCmd and OnCmdMsg answer for the
 * frame's own commands and give no answer for the rest. The frame remembers which jobs belong to
 * the last saved or opened project so it can propose a save path. It compares a fingerprint of the
 * document with the one taken at the last save to decide whether quitting or closing edited jobs
 * must offer to save. The splitter widths follow the grids' columns until the user moves a bar;
 * bars left by the user are saved with the window and restored only at the same frame width.
 */
#include "CMainFrame.h"
#include "CAppSettings.h"
#include "CBaseGridView.h"
#include "CCadView.h"
#include "CGoogleMapView.h"
#include "CCommandRouter.h"
#include "CEslestirAyarDlg.h"
#include "CGridCtrl.h"
#include "CIconFactory.h"
#include "CJobGridView.h"
#include "CMy3DTabViewContainer.h"
#include "CNumEdit.h"
#include "CPrintView.h"
#include "CRibbonBar.h"
#include "CRoverGridView.h"
#include "CSaveOfferPrompt.h"
#include "CSplashScreenEx.h"
#include "CUsefulSplitterWnd.h"
#include "CVemiraGNSSDoc.h"
#include "DialogRunner.h"
#include "CommandIds.h"
#include "FileDialogs.h"
#include "GridViewCommandTarget.h"
#include "JobEdits.h"
#include "MainFrameViews.h"
#include "UnsavedWork.h"
#include "UserPrompt.h"
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QScreen>
#include <QGuiApplication>
#include <algorithm>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The output formats of the output panel, by output format index.
const char* const kOutputFormats[] = {
    "Tüm Koordinat Tipleri",
    "Grid (NoktaNo Sağa Yukarı Elp_h)",
    "Coğrafi (NoktaNo Enlem Boylam Elp_h)",
    "Kartezyen (NoktaNo X Y Z)",
};

}  // namespace

CMainFrame::CMainFrame(CVemiraGNSSDoc& doc, CCommandRouter& router, IUserPrompt& prompt, IFileDialogs& dialogs,
                       const Options& options)
    : m_doc(doc), m_router(router), m_prompt(prompt), m_dialogs(dialogs), m_options(options),
      m_views(std::make_unique<MainFrameViews>(*this)) {
    setWindowTitle(QString::fromUtf8(kTitle));
    setWindowIcon(CIconFactory::Icon(ImageStrip::kAppButton, 0, 32));
    setAcceptDrops(true);
    // OnMatchOptions runs whatever callable is stored here; by default it is the match options
    // dialog using this frame's prompt.
    matchSettingsDialog = [this](QWidget* parent, MatchSettings& s) {
        return RunMatchOptionsDialog(parent, s, &m_prompt);
    };
    m_router.SetFrameTarget(this);
    // The document's questions reach the user as before; before it closes edited jobs, this frame offers
    // to save them.
    m_docPrompt = std::make_unique<CSaveOfferPrompt>(
        m_doc.Prompt(), [this](const std::vector<int>& jobIds) { return OfferSaveBeforeClosing(jobIds); });
    // The wrapper keeps the document's previous prompt as its User, which the destructor puts
    // back.
    m_doc.SetPrompt(m_docPrompt.get());

    // The client area first, then the splash, then the ribbon and the status bar.
    OnCreateClient();
    if (m_options.showSplash) {
        auto* splash = new CSplashScreenEx(this);
        // The splash is kept only when both its window and its bitmap could be made; otherwise it
        // is deleted at once.
        if (splash->CreateSplashWindow(this) && splash->LoadSplashBitmap()) {
            m_pSplash = splash;
            splash->ShowSplash();
        } else {
            delete splash;
        }
    }
    InitializeRibbon();
    CreateStatusBar();
    // The first start's size and place until RestoreWindowState says otherwise.
    QRect area(0, 0, 1280, 800);
    // The 1280 by 800 area is used only when there is no primary screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
    setGeometry(FirstStartGeometry(area));
    // Runs once everything exists, so the ribbon starts with the enabled states of the first page.
    m_router.UpdateAll();
}

CMainFrame::~CMainFrame() {
    m_router.SetFrameTarget(nullptr);
    // The user prompt is put back only while the document still uses this frame's wrapper, so a
    // prompt set later by other code is left in place.
    if (&m_doc.Prompt() == m_docPrompt.get()) m_doc.SetPrompt(&m_docPrompt->User());
    if (m_pSplash) m_pSplash->close();
}

bool CMainFrame::OnCreateClient() {
    m_TabContainer = new CMy3DTabViewContainer(this);
    m_TabContainer->setObjectName("tabContainer");
    setCentralWidget(m_TabContainer);

    m_wndSplitter = new CUsefulSplitterWnd(1, 3, m_TabContainer);
    m_wndSplitter->setObjectName("jobSplitter");
    m_pJobView = new CJobGridView(m_doc);
    m_pBaseView = new CBaseGridView(m_doc);
    m_pRoverView = new CRoverGridView(m_doc);
    // These panes, 1 and 2 of row 0, are the ones CJobGridView falls back to when no peer views
    // are set.
    m_wndSplitter->SetPane(0, 0, m_pJobView);
    m_wndSplitter->SetPane(0, 1, m_pBaseView);
    m_wndSplitter->SetPane(0, 2, m_pRoverView);
    RegisterGridView(m_router, m_pJobView);
    RegisterGridView(m_router, m_pBaseView);
    RegisterGridView(m_router, m_pRoverView);

    // After the first failed insert the && chain skips every later InsertPage call; the function
    // then returns false before the layout is marked ready, so LayoutJobColumns does nothing.
    bool ok = m_TabContainer->InsertPage(m_TabContainer->GetPageCount(), m_wndSplitter,
                                         QStringLiteral("Vemira RW5 Dosya"), 0);
    auto* cadView = new CCadView(m_doc);
    m_router.RegisterView(cadView, cadView);
    ok = ok && m_TabContainer->InsertPage(m_TabContainer->GetPageCount(), cadView,
                                          QStringLiteral("Grafik Çizim"), 2);
    ok = ok && m_TabContainer->InsertPage(m_TabContainer->GetPageCount(), new CGoogleMapView,
                                          QStringLiteral("Harita"), 3);
    ok = ok && m_TabContainer->InsertPage(m_TabContainer->GetPageCount(), CreateMatchPage(),
                                          QStringLiteral("Nokta Eşleşmesi"), 4);
    ok = ok && m_TabContainer->InsertPage(m_TabContainer->GetPageCount(), CreateAllPointsPage(),
                                          QStringLiteral("Tüm Noktalar"), 7);
    auto* printView = new CPrintView(m_doc);
    RegisterGridView(m_router, printView);
    ok = ok && m_TabContainer->InsertPage(m_TabContainer->GetPageCount(), printView, QStringLiteral("Çıktı"), 8);
    if (!ok) return false;
    m_TabContainer->SetActivePageIndex(0);
    m_bLayoutReady = true;
    // Once the user drags a bar, automatic layout stops and any restored widths are dropped.
    connect(m_wndSplitter, &CUsefulSplitterWnd::BarMoved, this, [this] {
        m_bBarsMoved = true;
        m_restoredBars.clear();
    });
    // Column resizes in the job and reference grids schedule a new layout; the rover grid's
    // resizes do not.
    for (CGridViewBase* view : {static_cast<CGridViewBase*>(m_pJobView), static_cast<CGridViewBase*>(m_pBaseView)})
        connect(view->Grid()->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { ScheduleJobColumns(); });
    // The commands follow the page shown; on the job page the job grid is active first.
    m_router.FollowPages(m_TabContainer);
    m_router.SetActiveView(m_pJobView);
    return true;
}

std::pair<int, int> CMainFrame::JobPaneWidths(int frameWidth) const {
    // Each of the first two panes gets at least a tenth of the frame, or its main columns' width
    // when that is larger.
    const int tenth = std::max(0, frameWidth / 10);
    int jobs = std::max(tenth, m_pJobView ? m_pJobView->MainColumnsWidth() : 0);
    int bases = std::max(tenth, m_pBaseView ? m_pBaseView->MainColumnsWidth() : 0);
    // The rover grid keeps at least four tenths for the main columns: on a narrow frame both panes give up
    // room in proportion.
    const int limit = frameWidth * 6 / 10;
    if (jobs + bases > limit) {
        // Worked case for a frame 1000 wide: tenth 100, limit 600; with main widths jobs 500 and
        // bases 300 the sum 800 exceeds it, so spare is 400 and wanted 600, giving jobs
        // 100+400*400/600=366 and bases 100+200*400/600=233. The long long product keeps a large
        // width times spare from overflowing int.
        const long long spare = std::max(0, limit - 2 * tenth);
        const long long wanted = jobs + bases - 2 * tenth;
        jobs = tenth + static_cast<int>((jobs - tenth) * spare / wanted);
        bases = tenth + static_cast<int>((bases - tenth) * spare / wanted);
        return {jobs, bases};
    }
    // Room to spare: the columns after the main ones, the reference grid's first. Its heights may take room
    // from the rover grid down to a third of the frame (the rover grid scrolls sideways anyway), so that a
    // screen 1600 pixels wide shows them whole; the job grid's further columns stay within the six tenths.
    const auto grow = [](int& pane, const CGridViewBase* view, int room) {
        // The pane grows to all its columns' width, but by no more than the room and never
        // shrinks. Frame 1600 with jobs 200 and bases 250: bases may take up to 1066-450=616, so
        // all columns at 700 give 700; jobs then has 960-900=60, so at most 260.
        pane += std::clamp((view ? view->AllColumnsWidth() : 0) - pane, 0, std::max(0, room));
    };
    grow(bases, m_pBaseView, frameWidth * 2 / 3 - jobs - bases);
    grow(jobs, m_pJobView, limit - jobs - bases);
    return {jobs, bases};
}

void CMainFrame::LayoutJobColumns(int frameWidth) {
    if (!m_bLayoutReady || !m_wndSplitter) return;
    // Restored bars apply only at the exact frame width they were saved at; m_bBarsMoved is then
    // set so later column resizes do not override them.
    if (!m_restoredBars.empty() && frameWidth == m_nRestoredBarsWidth) {
        // The bars where the user left them, at the width they were left at.
        for (int c = 0; c < 3; ++c) m_wndSplitter->SetColumnInfo(c, m_restoredBars[static_cast<size_t>(c)], 10);
        m_wndSplitter->RecalcLayout();
        m_bBarsMoved = true;
        return;
    }
    // Every other call computes fresh widths and clears m_bBarsMoved, so a resize of the frame
    // drops bars the user dragged.
    const auto [jobs, bases] = JobPaneWidths(frameWidth);
    m_wndSplitter->SetColumnInfo(0, jobs, 10);
    m_wndSplitter->SetColumnInfo(1, bases, 10);
    m_wndSplitter->SetColumnInfo(2, frameWidth, 10);
    m_wndSplitter->RecalcLayout();
    m_bBarsMoved = false;
}

void CMainFrame::ScheduleJobColumns() {
    // Several resizes during one fill give a single layout: later calls return while one is
    // pending, and the timer runs it after the current events are processed.
    if (m_bBarsMoved || m_bRelayoutPending) return;
    m_bRelayoutPending = true;
    // Once the fill that widened the columns is complete.
    QTimer::singleShot(0, this, [this] {
        m_bRelayoutPending = false;
        // The check is repeated because the user may move a bar before the timer fires.
        if (!m_bBarsMoved) LayoutJobColumns(width());
    });
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    LayoutJobColumns(width());
}

void CMainFrame::InitializeRibbon() {
    m_wndRibbonBar = new CRibbonBar(m_router, this);
    setMenuWidget(m_wndRibbonBar);
    m_wndRibbonBar->Build(RibbonLayoutTable());
    // The three output controls are looked up after the build, and each may be null;
    // SetOutputSettings and OnApplyOutput check them before use.
    m_pSourceEdit = m_wndRibbonBar->Edit(Cmd::kOutputSourceEdit);
    m_pTargetCombo = m_wndRibbonBar->Combo(Cmd::kOutputTargetCombo);
    m_pFormatCombo = m_wndRibbonBar->Combo(Cmd::kOutputFormatCombo);
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    m_pZoomPane = new QToolButton(bar);
    m_pZoomPane->setObjectName("zoomPane");
    m_pZoomPane->setText(QStringLiteral(" 100% "));
    m_pZoomPane->setAutoRaise(true);
    m_pZoomPane->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pZoomPane->setToolTip(QStringLiteral("Zoom Level"));
    m_pZoomPane->setStatusTip(CommandPrompt(Cmd::kZoomPane));
    // The status-bar button triggers the router's zoom action and follows its enabled state; the
    // slider group below follows the slider action in the same way.
    connect(m_pZoomPane, &QToolButton::clicked, this, [this] { m_router.Action(Cmd::kZoomPane)->trigger(); });
    QAction* paneAction = m_router.Action(Cmd::kZoomPane);
    m_pZoomPane->setEnabled(paneAction->isEnabled());
    connect(paneAction, &QAction::enabledChanged, m_pZoomPane, &QWidget::setEnabled);

    auto* zoom = new QWidget(bar);
    auto* row = new QHBoxLayout(zoom);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    auto* minus = new QToolButton(zoom);
    minus->setText(QStringLiteral("−"));
    minus->setAutoRaise(true);
    auto* plus = new QToolButton(zoom);
    plus->setText(QStringLiteral("+"));
    plus->setAutoRaise(true);
    m_pZoomSlider = new QSlider(Qt::Horizontal, zoom);
    m_pZoomSlider->setObjectName("zoomSlider");
    // Each button steps by 10, and QSlider clamps setValue to the range, so minus at 10 stays at
    // 10.
    m_pZoomSlider->setRange(10, 400);
    m_pZoomSlider->setValue(100);
    m_pZoomSlider->setFixedWidth(100);
    m_pZoomSlider->setToolTip(QStringLiteral("Zoom"));
    m_pZoomSlider->setStatusTip(CommandPrompt(Cmd::kZoomSlider));
    for (QToolButton* b : {minus, plus}) b->setFixedSize(20, 20);
    zoom->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(minus);
    row->addWidget(m_pZoomSlider);
    row->addWidget(plus);
    connect(minus, &QToolButton::clicked, this, [this] { m_pZoomSlider->setValue(m_pZoomSlider->value() - 10); });
    connect(plus, &QToolButton::clicked, this, [this] { m_pZoomSlider->setValue(m_pZoomSlider->value() + 10); });
    connect(m_pZoomSlider, &QSlider::valueChanged, this, &CMainFrame::OnZoomSliderChanged);
    QAction* sliderAction = m_router.Action(Cmd::kZoomSlider);
    zoom->setEnabled(sliderAction->isEnabled());
    connect(sliderAction, &QAction::enabledChanged, zoom, &QWidget::setEnabled);

    bar->addPermanentWidget(m_pZoomPane);
    bar->addPermanentWidget(zoom);
}

void CMainFrame::OnZoomSliderChanged(int value) {
    // Shows the value as a percentage, e.g. 150 as "150%", then runs the slider command through
    // the router.
    m_pZoomPane->setText(QStringLiteral("%1%").arg(value));
    m_router.Execute(Cmd::kZoomSlider);
}

void CMainFrame::SetOutputSettings(const DatumZone& zone) {
    m_outputSource = zone;
    if (m_pSourceEdit) m_pSourceEdit->setText(QString::fromStdString(zone.m_strName));
    if (m_pTargetCombo) {
        m_pTargetCombo->clear();
        for (size_t i = 0; i < m_doc.m_datumZones.size(); ++i) {
            // A document entry that is not valid is replaced by the built-in table's entry at the
            // same index, so row i of the combo always stands for zone index i.
            const DatumZone& z = m_doc.m_datumZones[i].IsValid() ? m_doc.m_datumZones[i] : DatumZoneTable()[i];
            m_pTargetCombo->addItem(QString::fromStdString(z.m_strName));
        }
        // The row is the zone's id minus one, so id 1 selects the first row.
        m_pTargetCombo->setCurrentIndex(zone.m_nID - 1);
    }
    if (m_pFormatCombo) {
        m_pFormatCombo->clear();
        for (const char* text : kOutputFormats) m_pFormatCombo->addItem(QString::fromUtf8(text));
        m_pFormatCombo->setCurrentIndex(0);
    }
}

// ---- Commands ----

std::optional<bool> CMainFrame::OnUpdateCmd(int id) const {
    // Every listed command is always enabled except apply, which follows m_bApplyEnabled; any
    // other id gets no answer, so the frame does not decide it.
    switch (id) {
    case Cmd::kPolygonMatch:
    case Cmd::kMatchOptions:
    case Cmd::kExportExcel:
    case Cmd::kExportKml:
    case Cmd::kOutputSourceEdit:
    case Cmd::kOutputTargetCombo:
    case Cmd::kOutputFormatCombo:
    case Cmd::kSaveProject:
    case Cmd::kOpenProject:
    case Cmd::kCloseAll:
    case Cmd::kOpenRw5:
    case Cmd::kXlsToLoc:
    case Cmd::kKtbToCl:
    case Cmd::kKseToSct:
    case Cmd::kDnsToLoc:
        return true;
    case Cmd::kApplyOutput:
        return m_bApplyEnabled;
    default:
        return std::nullopt;
    }
}

bool CMainFrame::OnCmdMsg(int id) {
    switch (id) {
    case Cmd::kPolygonMatch: OnPolygonMatch(); return true;
    case Cmd::kMatchOptions: OnMatchOptions(); return true;
    case Cmd::kExportExcel:
    case Cmd::kExportKml:
    case Cmd::kOutputSourceEdit:
    case Cmd::kOutputTargetCombo:
    case Cmd::kOutputFormatCombo:
        return true;  // kept enabled; the drop-down items and the KML export belong to the views
    case Cmd::kApplyOutput: OnApplyOutput(); return true;
    case Cmd::kSaveProject: OnSaveProject(); return true;
    case Cmd::kOpenProject: OnOpenProject(); return true;
    case Cmd::kCloseAll: OnCloseAll(); return true;
    case Cmd::kOpenRw5: OnOpenRw5(); return true;
    case Cmd::kXlsToLoc: OnXlsToLoc(); return true;
    case Cmd::kDnsToLoc: OnDnsToLoc(); return true;
    case Cmd::kKtbToCl: OnKtbToCl(); return true;
    case Cmd::kKseToSct: OnKseToSct(); return true;
    default:
        return false;
    }
}

void CMainFrame::MakeJobViewActive() {
    if (m_pJobView) m_router.SetActiveView(m_pJobView);
}

void CMainFrame::OnPolygonMatch() {
    MakeJobViewActive();
    m_doc.MatchPoints();
}

void CMainFrame::OnMatchOptions() {
    MakeJobViewActive();
    // The document's current limits are copied in; the dialog edits the copy, and the values are
    // written back only when it returns true. Without a stored dialog nothing changes.
    MatchSettings s{m_doc.m_dMatchMaxDE, m_doc.m_dMatchMaxDN, m_doc.m_fMatchMaxDH, m_doc.m_fMatchMinHours,
                    m_doc.m_dMatchTolerance};
    if (!matchSettingsDialog || !matchSettingsDialog(this, s)) return;
    m_doc.m_dMatchMaxDE = s.maxDE;
    m_doc.m_dMatchMaxDN = s.maxDN;
    m_doc.m_fMatchMaxDH = s.maxDH;
    m_doc.m_fMatchMinHours = s.minHours;
    m_doc.m_dMatchTolerance = s.tolerance;
    // The pair grids are marked again with the new limits.
    m_views->FillAllMatches();
    m_views->FillMatchesBeyondTolerance();
}

void CMainFrame::OnApplyOutput() {
    if (!m_bApplyEnabled) return;
    const int target = m_pTargetCombo ? m_pTargetCombo->currentIndex() : -1;
    const int format = m_pFormatCombo ? m_pFormatCombo->currentIndex() : 0;
    // The target is -1 when there is no combo and is passed on as it is; a negative format index
    // is sent as 0.
    m_doc.ApplyOutputDatumZone(m_outputSource, target, format < 0 ? 0 : format);
}

void CMainFrame::OnSaveProject() { SaveProjectAs(); }

bool CMainFrame::SaveProjectAs() {
    // With no jobs there is nothing to save. Only a successful save marks the work saved and
    // records the project, so a cancelled or failed save returns false, which ResolveUnsavedWork
    // passes on to stop the close.
    if (m_doc.m_jobs.empty()) return false;
    const QString path = m_dialogs.GetSaveFileName(this, QStringLiteral("Vemira Geoveran Proje Dosyası olarak Kaydet"),
                                                   QStringLiteral("Vemira Geoveran Proje Dosyaları (*.vemira)"),
                                                   QStringLiteral("vemira"), ProposedProjectPath());
    if (path.isEmpty()) return false;
    if (!m_doc.SaveProject(path.toStdString())) return false;
    MarkWorkSaved();
    RememberProject(path);
    if (m_settings) m_settings->AddRecentFile(path);
    return true;
}

void CMainFrame::RememberProject(const QString& path) {
    m_strProjectPath = QFileInfo(path).absoluteFilePath();
    // The ids and file names are kept in two parallel vectors, with entries at the same index
    // belonging together.
    m_projectJobIds.clear();
    m_projectJobFiles.clear();
    for (const CJobHeader* job : m_doc.m_jobs) {
        m_projectJobIds.push_back(job->m_nID);
        m_projectJobFiles.push_back(job->m_strFileName);
    }
}

bool CMainFrame::InWorkingFolder(const std::string& path) const {
    // A prefix match on the working folder path; an empty working folder path matches nothing.
    return !m_doc.m_strTempFolder.empty() && path.rfind(m_doc.m_strTempFolder, 0) == 0;
}

void CMainFrame::OnJobsChanged() {
    // With no remembered project there is nothing to keep in step.
    if (m_projectJobIds.empty()) return;
    auto open = [this](int id) {
        return std::any_of(m_doc.m_jobs.begin(), m_doc.m_jobs.end(), [id](const CJobHeader* j) { return j->m_nID == id; });
    };
    std::vector<int> ids;
    std::vector<std::string> files, gone;
    for (size_t i = 0; i < m_projectJobIds.size(); ++i) {
        if (open(m_projectJobIds[i])) {
            ids.push_back(m_projectJobIds[i]);
            files.push_back(m_projectJobFiles[i]);
        } else {
            gone.push_back(m_projectJobFiles[i]);
        }
    }
    // A reload takes a job out and reads its working copy again as a new job (a new id, the same name).
    for (const CJobHeader* job : m_doc.m_jobs) {
        // Only a new job in the working folder can take a lost job's place, and each lost file
        // name is used once: with a project of ids 3 and 4 on files a and b, reloading 4 as id 7
        // from file b leaves ids 3 and 7.
        if (std::find(ids.begin(), ids.end(), job->m_nID) != ids.end() || !InWorkingFolder(job->m_strPath)) continue;
        const auto name = std::find(gone.begin(), gone.end(), job->m_strFileName);
        if (name == gone.end()) continue;
        ids.push_back(job->m_nID);
        files.push_back(job->m_strFileName);
        gone.erase(name);
    }
    m_projectJobIds = std::move(ids);
    m_projectJobFiles = std::move(files);
}

QString CMainFrame::ProposedProjectPath() const {
    if (m_doc.m_jobs.empty()) return {};
    // Job ids are never reused: a job of the remembered project that is still open is one of its own.
    for (const CJobHeader* job : m_doc.m_jobs)
        if (std::find(m_projectJobIds.begin(), m_projectJobIds.end(), job->m_nID) != m_projectJobIds.end())
            return m_strProjectPath;
    const CJobHeader& first = *m_doc.m_jobs.front();
    const QFileInfo file(QString::fromStdString(first.m_strPath));
    QString name = QString::fromStdString(first.m_strName).trimmed();
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c.unicode() < 32) c = u'_';
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        name = file.completeBaseName();
    if (name.isEmpty()) return {};
    name += QStringLiteral(".vemira");
    // The working folder is removed at exit: never a place to propose.
    if (!InWorkingFolder(first.m_strPath)) return QDir(file.absolutePath()).filePath(name);
    // For a job in the working folder, the proposal goes beside the last project when there is
    // one, otherwise it is the bare name.
    if (!m_strProjectPath.isEmpty()) return QDir(QFileInfo(m_strProjectPath).absolutePath()).filePath(name);
    return name;
}

bool CMainFrame::OfferSaveBeforeClosing(const std::vector<int>& jobIds) {
    const bool edited = std::any_of(jobIds.begin(), jobIds.end(), [this](int id) {
        const CJobHeader* job = m_doc.FindJobById(id);
        return job && JobHasEdits(*job);
    });
    // Closing goes ahead when none of the jobs has edits or when the user has dealt with the
    // unsaved work.
    return !edited || ResolveUnsavedWork();
}

bool CMainFrame::ResolveUnsavedWork() {
    if (!HasUnsavedWork()) return true;
    switch (m_prompt.Show(UnsavedWorkQuestion(m_doc), PromptIcon::Question, PromptButtons::SaveDiscardCancel)) {
    // Yes closes only if the save succeeds, No discards, and any other answer cancels.
    case PromptAnswer::Yes: return SaveProjectAs();
    case PromptAnswer::No: return true;
    default: return false;
    }
}

void CMainFrame::OnOpenProject() {
    // The flag is set around the file dialog and cleared on both paths; OpenProjectFile clears it
    // as well.
    m_doc.m_bLoadingProject = 1;
    const QString path = m_dialogs.GetOpenFileName(this, QStringLiteral("Vemira Proje Dosyası Aç"),
                                                   QStringLiteral("Vemira Proje Dosyası (*.vemira)"));
    if (!path.isEmpty()) OpenProjectFile(path);
    m_doc.m_bLoadingProject = 0;
}

void CMainFrame::OpenProjectFile(const QString& path) {
    // The open jobs are closed once the project has been read: the document asks then, and offers to save
    // unsaved work (OfferSaveBeforeClosing).
    const bool opened = m_doc.OpenProject(path.toStdString());
    m_doc.m_bLoadingProject = 0;
    if (opened) {
        // A freshly opened project counts as saved, so quitting right away asks nothing.
        MarkWorkSaved();
        RememberProject(path);
        if (m_settings) m_settings->AddRecentFile(path);
    }
}

void CMainFrame::OnCloseAll() { m_doc.CloseAllJobs(); }

void CMainFrame::OnOpenRw5() {
    m_doc.m_bLoadingProject = 0;
    const QStringList files = m_dialogs.GetOpenFileNames(this, QStringLiteral("RW5 Dosyası Aç"),
                                                         QStringLiteral("RW5 Dosyası (*.rw5)"));
    for (const QString& file : files) {
        if (file.isEmpty()) continue;
        // Each chosen file is opened on its own by its absolute path; empty names are skipped.
        m_doc.OnOpenDocument(QFileInfo(file).absoluteFilePath().toStdString());
    }
}

// ---- Files by path ----

bool CMainFrame::IsProjectFile(const QString& path) {
    if (path.endsWith(QStringLiteral(".vemira"), Qt::CaseInsensitive)) return true;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // Without the extension, a file counts as a project when it starts with the four-byte ZIP
    // local file header signature; an unreadable file does not.
    return f.read(4) == QByteArray("PK\x03\x04", 4);
}

bool CMainFrame::OpenFileByPath(const QString& path) {
    const QString abs = QFileInfo(path).absoluteFilePath();
    if (IsProjectFile(abs)) {
        m_doc.m_bLoadingProject = 1;
        const size_t before = m_doc.m_jobs.size();
        OpenProjectFile(abs);
        // Counts as opened when the job count changed or any job is open, so a project that
        // replaces the same number of jobs is still reported as opened.
        return m_doc.m_jobs.size() != before || !m_doc.m_jobs.empty();
    }
    m_doc.m_bLoadingProject = 0;
    const bool ok = m_doc.OnOpenDocument(abs.toStdString());
    // The file is added to the recent list only when it opened.
    if (ok && m_settings) m_settings->AddRecentFile(abs);
    m_router.UpdateAll();
    return ok;
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // The drop is accepted even when no URL is a local file; non-local URLs are ignored.
    event->acceptProposedAction();
    QStringList files;
    for (const QUrl& url : urls)
        if (url.isLocalFile()) files << url.toLocalFile();
    // Opened once the drop has ended: an import may ask questions, and the program the files were dragged
    // from waits until the drop is finished.
    if (!files.isEmpty()) QTimer::singleShot(0, this, [this, files] { OpenDroppedFiles(files); });
}

void CMainFrame::OpenDroppedFiles(const QStringList& files) {
    for (const QString& file : files) OpenFileByPath(file);
}

// ---- Quitting ----

bool CMainFrame::HasUnsavedWork() const { return ::HasUnsavedWork(m_doc, m_savedFingerprint); }

void CMainFrame::MarkWorkSaved() { m_savedFingerprint = SavedWorkFingerprint(m_doc); }

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Cancelling the save question keeps the window open, and the window state is saved only when
    // closing goes ahead.
    if (!ResolveUnsavedWork()) {
        event->ignore();
        return;
    }
    SaveWindowState();
    event->accept();
}

// ---- The window as the user left it ----

void CMainFrame::RestoreWindowState() {
    QRect area(0, 0, 1280, 800);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
    const QRect saved = m_settings ? m_settings->WindowState(QStringLiteral("NormalGeometry")).toRect() : QRect();
    // A saved rectangle that covers the whole available area is treated like the first start.
    if (saved.isValid() && !saved.isEmpty() && !saved.contains(area)) {
        // As it was left, on the screen it was on (or the main screen, when that one is gone).
        if (const QScreen* screen = QGuiApplication::screenAt(saved.center())) area = screen->availableGeometry();
        setGeometry(PlaceOnScreen(saved, area));
        if (m_settings->WindowState(QStringLiteral("Maximized")).toBool())
            setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        // The first start: maximised; un-maximised it is smaller than the screen, centred, its title bar on
        // the screen (a desktop without a window manager keeps this size). A saved size covering the whole
        // screen would put the title bar above it: the same place instead, maximised as it was left.
        setGeometry(FirstStartGeometry(area));
        if (!saved.isValid() || m_settings->WindowState(QStringLiteral("Maximized")).toBool())
            setWindowState(windowState() | Qt::WindowMaximized);
    }
    m_restoredBars.clear();
    m_nRestoredBarsWidth = 0;
    if (!m_settings) return;
    const QVariantList bars = m_settings->WindowState(QStringLiteral("JobBars")).toList();
    const int width = m_settings->WindowState(QStringLiteral("JobBarsFrameWidth")).toInt();
    // Bars are restored only as exactly three integers, each between 0 and the saved frame width;
    // one bad value drops them all.
    if (bars.size() != 3 || width <= 0) return;
    for (const QVariant& bar : bars) {
        bool ok = false;
        const int w = bar.toInt(&ok);
        if (!ok || w < 0 || w > width) {
            m_restoredBars.clear();
            return;
        }
        m_restoredBars.push_back(w);
    }
    m_nRestoredBarsWidth = width;
}

QRect CMainFrame::FirstStartGeometry(const QRect& area) {
    const int width = std::min(1280, area.width() * 9 / 10);
    // On a 1920 by 1080 area at the origin the width is min(1280,1728)=1280; the height is 800
    // whenever 1080-2*kTitleBarRoom is at least that, and the window is placed at 320, 140.
    const int height = std::max(1, std::min({800, area.height() * 9 / 10, area.height() - 2 * kTitleBarRoom}));
    return QRect(area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2, width, height);
}

QRect CMainFrame::PlaceOnScreen(const QRect& saved, const QRect& area) {
    // A rectangle that already fits is returned as it is; otherwise it is shrunk to the area's
    // width and its height less the title bar room, then moved inside.
    if (area.contains(saved)) return saved;
    const QSize size = saved.size().boundedTo(QSize(area.width(), std::max(1, area.height() - kTitleBarRoom)));
    QRect rect(saved.topLeft(), size);
    rect.moveLeft(std::clamp(rect.left(), area.left(), area.right() + 1 - rect.width()));
    // The top stays at least kTitleBarRoom below the area's top (or area height minus one on a
    // very short area), so a window saved at -20 comes back with its title bar visible.
    rect.moveTop(std::clamp(rect.top(), area.top() + std::min(kTitleBarRoom, area.height() - 1),
                            area.bottom() + 1 - rect.height()));
    return rect;
}

void CMainFrame::SaveWindowState() const {
    if (!m_settings) return;
    // The size and place it has when not maximised, and whether it is. Without a window manager the
    // maximised state is a mere flag: a window that does not fill its screen is kept as it is shown.
    bool maximized = isMaximized();
    if (maximized && screen()) {
        const QRect area = screen()->availableGeometry();
        const QRect shown = frameGeometry();
        // Counted as maximised only when the frame is within 16 pixels of the available area both
        // ways: on a 1920 by 1040 area, a 1910 by 1030 frame counts as maximised.
        maximized = shown.width() >= area.width() - 16 && shown.height() >= area.height() - 16;
    }
    m_settings->SetWindowState(QStringLiteral("NormalGeometry"), maximized ? normalGeometry() : geometry());
    m_settings->SetWindowState(QStringLiteral("Maximized"), maximized);
    QVariant bars, barsWidth;
    // Bars are stored only after the user moved them; otherwise both keys get null values, and
    // RestoreWindowState then finds no list of three.
    if (m_bBarsMoved && m_wndSplitter) {
        QVariantList widths;
        for (int w : m_wndSplitter->ColumnWidths()) widths << w;
        bars = widths;
        barsWidth = width();
    }
    m_settings->SetWindowState(QStringLiteral("JobBars"), bars);
    m_settings->SetWindowState(QStringLiteral("JobBarsFrameWidth"), barsWidth);
}

QString CMainFrame::WorkFolder() const {
    // The project's folder comes first while it still has jobs, then the folder of the first job
    // with a path outside the working folder; with neither, the result is empty.
    if (!m_strProjectPath.isEmpty() && !m_projectJobIds.empty()) return QFileInfo(m_strProjectPath).absolutePath();
    for (const CJobHeader* job : m_doc.m_jobs)
        if (!job->m_strPath.empty() && !InWorkingFolder(job->m_strPath))
            return QFileInfo(QString::fromStdString(job->m_strPath)).absolutePath();
    return {};
}
