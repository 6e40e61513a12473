// The reference-point grid: the middle pane of the job page. Lists the reference points of the selected
// job and is where the surveyor records, processes and resets reference-point corrections.
#pragma once
#include "CGridViewBase.h"

class CGPSBaseNokta;
class CJobHeader;
class CRoverGridView;

class CBaseGridView : public CGridViewBase {
    Q_OBJECT
public:
    enum Column { COL_NAME = 0, COL_EASTING, COL_NORTHING, COL_HEIGHT, COL_ANTENNA_HEIGHT, COLUMN_COUNT };

    explicit CBaseGridView(CVemiraGNSSDoc& doc, QWidget* parent = nullptr);

    // The rover grid this view fills. When not set, pane (0,2) of the job page's splitter is used.
    void SetRoverView(CRoverGridView* roverView) { m_pRoverView = roverView; }
    CRoverGridView* RoverView() const;

    // Every reference point of a radio job (also used for a job whose link is undetermined).
    void FillRtkReferences(const CJobHeader& job);
    // The "$CORS$" reference point of a network job.
    void FillCorsReferences(const CJobHeader& job);
    // The fill that suits the job's link type.
    void FillReferences(const CJobHeader& job);
    // Writes a row after a correction was recorded (red, corrected values) and marks the point corrected.
    void ShowCorrectedReferenceRow(CGPSBaseNokta& base, int row);
    // Writes a row from the point's current values (white) and clears its pending mark.
    void ShowReferenceRow(CGPSBaseNokta& base, int row);

    bool IsCommandEnabled(int id) const override;
    QList<int> ContextMenuCommands() const override;
    void UpdateFlags() override;
    // The name, the easting and the northing are shown whole.
    int LastMainColumn() const override { return COL_NORTHING; }

protected:
    bool HandleCommand(int id) override;
    void OnGridSelChanged() override;

private:
    CGPSBaseNokta* CurrentBase() const;
    CJobHeader* ListedJob() const;
    void OnCorrectReference();
    void OnProcessReference();
    void OnProcessAllReferences();
    void OnMergeReferences();
    void OnResetReference();
    void EmptyRoverGrid();
    void RefillRovers(int baseId);

    CRoverGridView* m_pRoverView = nullptr;
};
