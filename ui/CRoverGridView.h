// The rover grid: the right pane of the job page, listing the rovers measured from the reference point
// last selected in the reference-point grid.
#pragma once
#include "CGridViewBase.h"

#include <utility>
#include <vector>

class CGPSBaseNokta;
class CGPSNokta;

class CRoverGridView : public CGridViewBase {
    Q_OBJECT
public:
    // Columns of the rover grid; 0 to 19 form the point row shared with the other point grids.
    enum Column {
        COL_NUMBER = 0, COL_NAME, COL_SESSION, COL_EASTING, COL_NORTHING, COL_HEIGHT, COL_EPOCHS,
        COL_INTERVAL, COL_SATELLITES, COL_HRMS, COL_VRMS, COL_PDOP, COL_NETWORK, COL_FORMAT, COL_STATUS,
        COL_MEASURE_TYPE, COL_ANTENNA_HEIGHT, COL_LAT, COL_LON, COL_CODE, COL_ANTENNA_MEASURE,
        COL_TRANSDUCER, COL_BOTTOM, COL_DEPTH, COLUMN_COUNT
    };

    explicit CRoverGridView(CVemiraGNSSDoc& doc, QWidget* parent = nullptr);

    // Lists the live rovers of the reference point (nullptr empties the grid).
    void FillRows(const CGPSBaseNokta* base);
    // Title of column 5 and visibility of the depth columns for the reference point's job.
    void SetupHydroColumns(const CGPSBaseNokta& base);

    int m_nBaseID = -1;          // the reference point whose rovers are listed
    bool m_bDepthRows = false;   // rows exist and they belong to a depth-sounder job

    bool IsCommandEnabled(int id) const override;
    bool HandlesCommand(int id) const override;
    QList<int> ContextMenuCommands() const override;
    void UpdateFlags() override;

    // Rewrite one row after an edit: the name, the antenna height and the height (or, for depth rows,
    // the depth values).
    void RefreshRow(const CGPSNokta& rover, int row);
    void RefreshHydroRow(const CGPSNokta& rover, int row);
    // The rover of the current row and the rovers of the selected rows (in the order of the selection),
    // looked up in the listed reference point; rows whose rover is gone are skipped.
    CGPSNokta* CurrentRover() const;
    std::vector<std::pair<CGPSNokta*, int>> SelectedRovers() const;

    // The commands.
    void OnPointProperties();
    void OnFixAntennaHeights();
    void OnFixTransducerHeights();
    void OnDeletePoint();
    void OnExportNcnSelected();

    // Inserts the columns 0 to 19 of the point row, right-aligned, with the title of column 1 given.
    static void InsertPointRowColumns(CGridCtrl& grid, const QString& nameTitle);

protected:
    bool HandleCommand(int id) override;

private:
    // One cell of a listed rover's row: the point row, with the depth values for a depth-sounder job.
    QVariant RoverCell(const CGPSNokta& rover, int number, int column) const;

    bool m_bDepthFill = false;   // the last fill listed the rovers of a depth-sounder job
};
