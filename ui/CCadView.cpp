/*
 * Owns the drawing of the chosen jobs and the canvas that shows it, and links the canvas to a
 * right-click menu, the status bar and the ribbon's commands. DrawJobs fills the drawing through
 * JobDrawer and keeps the ids it returns, and ForgetClosedJobs redraws from those ids. OnCmdMsg
 * and OnUpdateCmd route the zoom, measure and DXF commands, and SaveDxf writes the drawing through
 * DxfWriter. The canvas only points at m_drawing, so it must not outlive this view.
 */
#include "CCadView.h"
#include "CCadCanvas.h"
#include "CVemiraGNSSDoc.h"
#include "CommandIds.h"
#include "DialogRunner.h"
#include "DxfWriter.h"
#include "JobDrawer.h"
#include "UserPrompt.h"
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

CCadView::CCadView(CVemiraGNSSDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc) {
    setObjectName(QStringLiteral("cadPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_canvas = new CCadCanvas(this);
    // The canvas keeps this pointer and does not own the drawing; every later redraw changes
    // m_drawing in place, so the pointer stays valid.
    m_canvas->SetDrawing(&m_drawing);
    layout->addWidget(m_canvas);

    m_menu = new QMenu(this);
    QAction* all = m_menu->addAction(QStringLiteral("Tüm Çizim"));
    all->setData(kZoomAll);
    // The menu actions go through OnCmdMsg, so a right click and the ribbon run the same code.
    connect(all, &QAction::triggered, this, [this] { OnCmdMsg(kZoomAll); });
    QAction* measure = m_menu->addAction(QStringLiteral("Mesafe Ölç"));
    measure->setData(kMeasureDistance);
    connect(measure, &QAction::triggered, this, [this] { OnCmdMsg(kMeasureDistance); });
    // The canvas only reports where the right click happened; the view owns and shows the menu.
    connect(m_canvas, &CCadCanvas::contextMenuAt, this, [this](const QPoint& at) { m_menu->popup(at); });
    connect(m_canvas, &CCadCanvas::statusText, this, &CCadView::ShowStatus);
}

void CCadView::DrawJobs(const std::vector<int>& jobIds) {
    // Keeps the ids JobDrawer returns rather than the requested ones; ForgetClosedJobs later
    // redraws from them.
    m_jobIds = JobDrawer::Draw(m_doc, jobIds, m_drawing);
    m_bDrawn = true;
    // Picks made on the old drawing mean nothing on the new one, so measuring stops; Refresh drops
    // the canvas's cached symbol and repaints.
    m_canvas->CancelMeasure();
    m_canvas->Refresh();
    // Deferred until the next paint, because right after a draw the canvas may not have its final
    // size yet.
    m_canvas->ZoomAllWhenShown();
}

void CCadView::ForgetClosedJobs() {
    // any_of stops at the first closed job, so the common case of nothing closed does no redraw
    // and leaves the view as it was.
    const bool gone = std::any_of(m_jobIds.begin(), m_jobIds.end(),
                                  [this](int id) { return m_doc.FindJobById(id) == nullptr; });
    if (!gone) return;
    std::vector<int> open;
    for (int id : m_jobIds)
        if (m_doc.FindJobById(id)) open.push_back(id);
    // Zoom and pan are left as they are, so removing one job does not move the view; m_bDrawn also
    // stays as it was.
    m_jobIds = JobDrawer::Draw(m_doc, open, m_drawing);
    m_canvas->CancelMeasure();
    m_canvas->Refresh();
}

bool CCadView::SaveDxf(const QString& path) {
    std::string reason;
    if (DxfWriter::Write(m_drawing, path.toStdString(), reason)) return true;
    // The path is quoted and the writer's reason is added, so the user sees which file failed and
    // why.
    m_doc.Prompt().Error("\"" + path.toStdString() + "\" dosyası yazılamadı!\n" + reason);
    return false;
}

void CCadView::OnExportDxf() {
    // Export does nothing until DrawJobs has run at least once; an empty path means the save
    // dialog was cancelled.
    if (!m_bDrawn) return;
    const QString path = DialogRunner().GetSaveFileName(this, QStringLiteral("Grafik Objeleri Dxf Olarak Kaydet"),
                                                        QStringLiteral("Dxf Dosyası (*.dxf);;All Files (*)"),
                                                        QStringLiteral("dxf"));
    if (path.isEmpty()) return;
    SaveDxf(path);
}

// Returns true for the commands this view handles, and false so that other targets can take the
// rest.
bool CCadView::OnCmdMsg(int id) {
    switch (id) {
    case kZoomAll: m_canvas->ZoomAll(); return true;
    case kMeasureDistance: m_canvas->StartMeasure(); return true;
    case Cmd::kExportDxf: OnExportDxf(); return true;
    default: return false;
    }
}

// nullopt marks a command this view does not handle; DXF export is enabled only once jobs were
// drawn.
std::optional<bool> CCadView::OnUpdateCmd(int id) const {
    switch (id) {
    case kZoomAll:
    case kMeasureDistance:
        return true;
    case Cmd::kExportDxf:
        return m_bDrawn;
    default:
        return std::nullopt;
    }
}

void CCadView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The canvas takes the keyboard when its page is shown: Escape ends a measurement at once.
    m_canvas->setFocus();
}

void CCadView::ShowStatus(const QString& text) {
    // The text reaches the status bar only when the top-level window is a QMainWindow; otherwise
    // it is dropped.
    if (auto* frame = qobject_cast<QMainWindow*>(window())) frame->statusBar()->showMessage(text);
}
