// Shared set-up of the grid view tests: a document over the sample jobs with a scripted prompt, the job
// page's three views in a splitter as the main frame builds it, the document's refreshes forwarded to
// them, and a dialog runner that answers every dialog from a script instead of waiting for the user.
#pragma once
#include "CBaseGridView.h"
#include "CGridCtrl.h"
#include "CJobGridView.h"
#include "CRoverGridView.h"
#include "CUsefulSplitterWnd.h"
#include "CVemiraGNSSDoc.h"
#include "DialogRunner.h"
#include "ScriptedDoubles.h"
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMimeData>
#include <QRegularExpression>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace gridtest {

namespace fs = std::filesystem;

inline std::string SampleJob(const std::string& name) { return std::string(VEMIRA_SOURCE_RES) + "/samples/" + name; }
inline std::string AntennaTable() { return std::string(VEMIRA_SOURCE_RES) + "/AntenTip.txt"; }

// Answers dialogs in order. Each step gets the dialog, already filled by its OnInitDialog, and returns
// QDialog::Accepted or QDialog::Rejected; an empty script rejects. The dialogs seen are recorded.
class ScriptedDialogRunner : public IDialogRunner {
public:
    using Step = std::function<int(QDialog&)>;
    ScriptedDialogRunner() { SetDialogRunner(this); }
    ~ScriptedDialogRunner() override { SetDialogRunner(nullptr); }
    void Clear() {
        steps.clear();
        savePaths.clear();
        seen.clear();
    }

    int Exec(QDialog& dialog) override {
        seen.push_back(dialog.objectName().toStdString());
        if (steps.empty()) return QDialog::Rejected;
        Step step = std::move(steps.front());
        steps.pop_front();
        return step(dialog);
    }
    QString GetSaveFileName(QWidget*, const QString& caption, const QString&, const QString&) override {
        seen.push_back("save:" + caption.toStdString());
        if (savePaths.empty()) return {};
        QString path = savePaths.front();
        savePaths.pop_front();
        return path;
    }

    // A step that presses OK through the dialog's own accept() (which may refuse and keep it open).
    template <class Dialog>
    void Then(std::function<void(Dialog&)> fill) {
        steps.push_back([fill](QDialog& d) {
            auto* dialog = dynamic_cast<Dialog*>(&d);
            if (!dialog) return static_cast<int>(QDialog::Rejected);
            fill(*dialog);
            dialog->accept();
            return dialog->result();
        });
    }
    void ThenCancel() { steps.push_back([](QDialog&) { return static_cast<int>(QDialog::Rejected); }); }

    std::deque<Step> steps;
    std::deque<QString> savePaths;
    std::vector<std::string> seen;
};

// The one runner of the test program, shared by every page a test builds.
inline ScriptedDialogRunner& SharedRunner() {
    static ScriptedDialogRunner runner;
    return runner;
}

// The document's view refreshes reach the three views of the job page; the others are recorded.
class ForwardingViews : public RecordingViews {
public:
    CJobGridView* jobView = nullptr;
    CRoverGridView* roverView = nullptr;
    void FillJobs() override {
        RecordingViews::FillJobs();
        if (jobView) jobView->FillJobs();
    }
    void ClearJobViews() override {
        RecordingViews::ClearJobViews();
        if (jobView) jobView->ClearJobViews();
    }
    void FillRoverRows(const CGPSBaseNokta* base) override {
        RecordingViews::FillRoverRows(base);
        if (roverView) roverView->FillRows(base);
    }
};

// A document with the job page's views, as the main frame arranges them.
class JobPage {
public:
    JobPage() {
        runner.Clear();
        static int n = 0;
        root = fs::temp_directory_path() / ("gridtest_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        fs::create_directories(root);
        CVemiraGNSSDoc::Options o;
        o.antennaTablePath = AntennaTable();
        o.workRoot = root.string();
        o.prompt = &prompt;
        doc = std::make_unique<CVemiraGNSSDoc>(o);
        doc->SetDatumChooser(&chooser);
        splitter = std::make_unique<CUsefulSplitterWnd>(1, 3);
        jobs = new CJobGridView(*doc);
        bases = new CBaseGridView(*doc);
        rovers = new CRoverGridView(*doc);
        splitter->SetPane(0, 0, jobs);
        splitter->SetPane(0, 1, bases);
        splitter->SetPane(0, 2, rovers);
        views.jobView = jobs;
        views.roverView = rovers;
        doc->SetViews(&views);
        splitter->resize(1200, 400);
    }
    ~JobPage() {
        doc->SetViews(nullptr);
        splitter.reset();
        doc.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    JobPage(const JobPage&) = delete;
    JobPage& operator=(const JobPage&) = delete;

    bool Open(const std::string& path) { return doc->OnOpenDocument(path); }
    CGridCtrl& JobGrid() const { return *jobs->Grid(); }
    CGridCtrl& BaseGrid() const { return *bases->Grid(); }
    CGridCtrl& RoverGrid() const { return *rovers->Grid(); }
    // Selects the job row of the job with that id, as a click does.
    void SelectJob(int jobId) { JobGrid().SelectSingleRow(JobGrid().FindRowById(jobId)); }
    void SelectBase(int baseId) { BaseGrid().SelectSingleRow(BaseGrid().FindRowById(baseId)); }
    std::vector<std::string> Questions() const {
        std::vector<std::string> q;
        for (const auto& s : prompt.shown)
            if (s.buttons == PromptButtons::YesNo) q.push_back(s.text);
        return q;
    }

    fs::path root;
    ScriptedPrompt prompt;
    ScriptedDatumChooser chooser;
    ForwardingViews views;
    ScriptedDialogRunner& runner = SharedRunner();
    std::unique_ptr<CVemiraGNSSDoc> doc;
    std::unique_ptr<CUsefulSplitterWnd> splitter;
    CJobGridView* jobs = nullptr;
    CBaseGridView* bases = nullptr;
    CRoverGridView* rovers = nullptr;
};

// One cell of an HTML table as the clipboard holds it: its text (without markup), its style attribute,
// its bgcolor attribute and the colour of a font element around its text.
struct HtmlCell {
    std::string text;
    std::string style;
    std::string bgcolor;
    std::string fontColor;
};

// The rows of the clipboard's HTML table, header row first.
inline std::vector<std::vector<HtmlCell>> ClipboardHtmlRows() {
    const QString html = QApplication::clipboard()->mimeData()->html();
    std::vector<std::vector<HtmlCell>> rows;
    static const QRegularExpression tr(QStringLiteral("<tr>(.*?)</tr>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(QStringLiteral("<t([hd])((?: [a-z]+=\"[^\"]*\")*)>(.*?)</t\\1>"));
    static const QRegularExpression attribute(QStringLiteral(" ([a-z]+)=\"([^\"]*)\""));
    static const QRegularExpression font(QStringLiteral("^<font color=\"([^\"]*)\">(.*)</font>$"));
    for (auto row = tr.globalMatch(html); row.hasNext();) {
        std::vector<HtmlCell> cells;
        for (auto c = cell.globalMatch(row.next().captured(1)); c.hasNext();) {
            const auto m = c.next();
            HtmlCell out;
            out.text = m.captured(3).toStdString();
            for (auto a = attribute.globalMatch(m.captured(2)); a.hasNext();) {
                const auto at = a.next();
                if (at.captured(1) == QStringLiteral("style")) out.style = at.captured(2).toStdString();
                if (at.captured(1) == QStringLiteral("bgcolor")) out.bgcolor = at.captured(2).toStdString();
            }
            if (const auto f = font.match(m.captured(3)); f.hasMatch()) {
                out.fontColor = f.captured(1).toStdString();
                out.text = f.captured(2).toStdString();
            }
            cells.push_back(out);
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

}  // namespace gridtest
