// The output view, tab page "Çıktı": the document's output point list (the live rovers, possibly shown
// in another coordinate system) in twelve columns, of which the chosen output format shows a subset
// (OutputTable.h). From here the list goes out as an Excel workbook, an NCN file, an HTML table or a text
// table, always with the coordinates the page shows.
#pragma once
#include "CGridViewBase.h"

class CPrintView : public CGridViewBase {
    Q_OBJECT
public:
    explicit CPrintView(CVemiraGNSSDoc& doc, QWidget* parent = nullptr);

    // Lists m_outputPoints in the format (0 to 3; any other value as 0). Selects no row.
    void FillGrid(int format);
    // Empties the grid.
    void ClearOutput();
    int Format() const { return m_nFormat; }

    bool IsCommandEnabled(int id) const override;
    bool HandlesCommand(int id) const override;
    QList<int> ContextMenuCommands() const override;
    // Both flags stand for rows existing, whatever the last selection notice said.
    void UpdateFlags() override;

    // The exports of the page (the save dialog first; Cancel ends silently). True when a file was written.
    bool OnExportNcn();
    bool OnExportHtml();
    bool OnExportTxt();

protected:
    bool HandleCommand(int id) override;

private:
    int m_nFormat = 0;
};
