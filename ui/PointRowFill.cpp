#include "PointRowFill.h"
#include "CGPSNokta.h"
#include "CGridCtrl.h"
#include "CRoverGridView.h"

void FillPointRows(CGridCtrl& grid, const std::vector<CGPSNokta*>& rovers,
                   const std::function<bool(const CGPSNokta&)>& filter, int icon) {
    grid.RemoveAll();
    std::vector<CGridModel::Row> rows;
    rows.reserve(rovers.size());
    int number = 1;
    for (CGPSNokta* rover : rovers) {
        if (!rover || (filter && !filter(*rover))) continue;
        CGridModel::Row row;
        row.id = rover->m_nID;
        row.cells = CRoverGridView::PointRowCells(*rover, number++);
        row.cells.resize(CRoverGridView::COL_CODE + 1);
        if (icon >= 0) {
            row.iconColumn = CRoverGridView::COL_NAME;
            row.icon = icon;
        }
        rows.push_back(std::move(row));
    }
    grid.AddRows(std::move(rows));
    grid.FitColumnsToContents();
}
