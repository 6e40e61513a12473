// The document's views as the main frame shows them: the fill and clear operations reach the page views
// through the frame's tab container (page 0 the job splitter with its three panes), the page switch and the
// output panel reach the frame. Pages whose views are not built yet hold an empty grid and ignore fills.
#pragma once
#include "DocumentViews.h"

class CMainFrame;
class QWidget;

class MainFrameViews : public IDocumentViews {
public:
    explicit MainFrameViews(CMainFrame& frame) : m_frame(frame) {}

    void FillJobs() override;
    void ClearJobViews() override;
    void FillRoverRows(const CGPSBaseNokta* base) override;

    void FillAllMatches() override;
    void FillMatchesBeyondTolerance() override;
    void FillUnmatchedPoints() override;
    void ClearMatchViews() override;

    void FillAllPoints() override;
    void ClearAllPoints() override;
    void FillOutput(int formatIndex) override { (void)formatIndex; }
    void ClearOutput() override {}

    void DrawJobsInCad(const std::vector<int>& jobIds) override;
    void ShowMapPage(const std::string& pagePath) override;

    void SelectPage(int page) override;
    void SetOutputSettings(const DatumZone& sourceZone) override;
    void SetApplyEnabled(bool enabled) override;
    bool IsApplyEnabled() const override;

    // The page's window, or nullptr when the page does not exist.
    QWidget* Page(int page) const;

private:
    void ForgetClosedJobs();

    CMainFrame& m_frame;
};
