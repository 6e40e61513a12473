/*
 * Reaches the main frame's page views to fill, clear or redraw them, and passes the page switch
 * and the output-panel settings on to the frame. Each view call first looks up its page in the
 * frame's tab container and checks the page's type. A missing container, a missing page or a page
 * of another type makes the call do nothing. Filling or clearing the job views ends in
 * ForgetClosedJobs, which updates the frame, the drawing and the document's map jobs.
 */
#include "MainFrameViews.h"
#include "CEslenenNoktaView.h"
#include "CEslesmeView.h"
#include "CCadView.h"
#include "CGoogleMapView.h"
#include "CJobGridView.h"
#include "CVemiraGNSSDoc.h"
#include "CMainFrame.h"
#include "CMy3DTabViewContainer.h"
#include "CPrintView.h"
#include "CRoverGridView.h"
#include "CTekKalanNoktaView.h"
#include "CTumNoktaView.h"
#include "CUsefulSplitterWnd.h"

// Gives nullptr while the frame has no tab container.
QWidget* MainFrameViews::Page(int page) const {
    CMy3DTabViewContainer* tabs = m_frame.TabContainer();
    return tabs ? tabs->GetPage(page) : nullptr;
}

namespace {
// The job page is a splitter whose views sit in row 0: the job grid in column 0 and the rover grid
// in column 2. A page that is not a splitter, or a pane of another type, gives nullptr.
template <class View>
View* PaneOf(QWidget* page, int column) {
    auto* splitter = qobject_cast<CUsefulSplitterWnd*>(page);
    return splitter ? qobject_cast<View*>(splitter->pane(0, column)) : nullptr;
}
}  // namespace

void MainFrameViews::FillJobs() {
    if (auto* view = PaneOf<CJobGridView>(Page(PAGE_JOBS), 0)) view->FillJobs();
    // This runs even when the job grid is absent, so the frame, the drawing and the map still drop
    // the closed jobs.
    ForgetClosedJobs();
}

void MainFrameViews::ClearJobViews() {
    if (auto* view = PaneOf<CJobGridView>(Page(PAGE_JOBS), 0)) view->ClearJobViews();
    ForgetClosedJobs();
}

// The job list changed: the drawing and the map drop the jobs that were closed, the frame the closed
// jobs of the project it remembers.
void MainFrameViews::ForgetClosedJobs() {
    m_frame.OnJobsChanged();
    if (auto* cad = qobject_cast<CCadView*>(Page(PAGE_CAD))) cad->ForgetClosedJobs();
    m_frame.Doc().ForgetClosedMapJobs();
}

void MainFrameViews::DrawJobsInCad(const std::vector<int>& jobIds) {
    if (auto* cad = qobject_cast<CCadView*>(Page(PAGE_CAD))) cad->DrawJobs(jobIds);
}

void MainFrameViews::ShowMapPage(const std::string& pagePath) {
    if (auto* map = qobject_cast<CGoogleMapView*>(Page(PAGE_MAP))) map->ShowMapPage(QString::fromStdString(pagePath));
}

void MainFrameViews::FillRoverRows(const CGPSBaseNokta* base) {
    if (auto* view = PaneOf<CRoverGridView>(Page(PAGE_JOBS), 2)) view->FillRows(base);
}

void MainFrameViews::FillAllMatches() {
    // Each matching fill goes through one of the matching page's own sub-views, so it needs the
    // page to be a CEslesmeView.
    if (auto* page = qobject_cast<CEslesmeView*>(Page(PAGE_MATCHING))) page->AllMatchesView()->FillAllMatches();
}

void MainFrameViews::FillMatchesBeyondTolerance() {
    if (auto* page = qobject_cast<CEslesmeView*>(Page(PAGE_MATCHING)))
        page->BeyondLimitsView()->FillMatchesBeyondTolerance();
}

void MainFrameViews::FillUnmatchedPoints() {
    if (auto* page = qobject_cast<CEslesmeView*>(Page(PAGE_MATCHING))) page->UnmatchedView()->FillGrid();
}

void MainFrameViews::ClearMatchViews() {
    if (auto* page = qobject_cast<CEslesmeView*>(Page(PAGE_MATCHING))) page->ClearAll();
}

void MainFrameViews::FillAllPoints() {
    if (auto* view = qobject_cast<CTumNoktaView*>(Page(PAGE_ALL_POINTS))) view->FillGrid();
}

void MainFrameViews::ClearAllPoints() {
    if (auto* view = qobject_cast<CTumNoktaView*>(Page(PAGE_ALL_POINTS))) {
        view->ClearGrid();
        view->UpdateFlags();
    }
}

// The page switches only when the tab container exists. The page index is passed on unchecked.
void MainFrameViews::SelectPage(int page) {
    if (CMy3DTabViewContainer* tabs = m_frame.TabContainer()) tabs->SetActivePageIndex(page);
}

// The output-panel calls go straight to the frame, with no page lookup.
void MainFrameViews::SetOutputSettings(const DatumZone& sourceZone) { m_frame.SetOutputSettings(sourceZone); }

void MainFrameViews::SetApplyEnabled(bool enabled) { m_frame.SetApplyEnabled(enabled); }

bool MainFrameViews::IsApplyEnabled() const { return m_frame.IsApplyEnabled(); }

void MainFrameViews::FillOutput(int formatIndex) {
    if (auto* view = qobject_cast<CPrintView*>(Page(PAGE_OUTPUT))) view->FillGrid(formatIndex);
}

void MainFrameViews::ClearOutput() {
    if (auto* view = qobject_cast<CPrintView*>(Page(PAGE_OUTPUT))) view->ClearOutput();
}
