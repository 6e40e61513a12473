// The job grid: the left pane of the job page, one row per open job, and the job-level commands.
#pragma once
#include "CGridViewBase.h"

class CBaseGridView;
class CRoverGridView;
class CJobHeader;

class CJobGridView : public CGridViewBase {
    Q_OBJECT
public:
    explicit CJobGridView(CVemiraGNSSDoc& doc, QWidget* parent = nullptr);

    // The reference-point and rover grids this view fills and empties. When not set, the panes (0,1) and
    // (0,2) of the job page's splitter holding this view are used.
    void SetPeerViews(CBaseGridView* baseView, CRoverGridView* roverView);
    CBaseGridView* BaseView() const;
    CRoverGridView* RoverView() const;

    // Refill from the document's jobs (first empties the three grids of the job page).
    void FillJobs();
    // Empty the job grid, the reference-point grid and the rover grid.
    void ClearJobViews();
    // Repaint one row from its job.
    void ShowJobRow(const CJobHeader& job, int row);

    bool IsCommandEnabled(int id) const override;
    QList<int> ContextMenuCommands() const override;
    void UpdateFlags() override;
    // Every column through "Dilim Orta M." (the start, the job's name, the datum) is shown whole.
    int LastMainColumn() const override;

protected:
    bool HandleCommand(int id) override;
    void OnGridSelChanged() override;

private:
    CJobHeader* CurrentJob() const;
    std::vector<int> SelectedJobIds() const;
    void FillReferencesOf(const CJobHeader& job);
    void OnShowJobsInCad();
    void OnShowJobsOnMap();
    void OnWriteJobsKml();
    void OnChangeZone();
    void OnApplyZoneChange();
    void OnCloseJob();
    void OnCloseAllJobs();
    void OnReloadJob();

    CBaseGridView* m_pBaseView = nullptr;
    CRoverGridView* m_pRoverView = nullptr;
};
