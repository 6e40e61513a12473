// "Tüm Noktalar": every live rover of the open jobs (the document's rover list) in the point row. From it
// the surveyor writes the point Excel report, the point list text file, NCN and HTML files, and changes
// the antenna height of the selected points.
#pragma once
#include "CGridViewBase.h"

class CTumNoktaView : public CGridViewBase {
    Q_OBJECT
public:
    explicit CTumNoktaView(CVemiraGNSSDoc& doc, QWidget* parent = nullptr);

    void FillGrid();

    bool IsCommandEnabled(int id) const override;
    bool HandlesCommand(int id) const override;
    QList<int> ContextMenuCommands() const override;
    void UpdateFlags() override;

protected:
    bool HandleCommand(int id) override;
    QString CommandText(int id) const override;

private:
    // The antenna height of the selected points.
    void OnFixAntennaHeights();
    // One NCN line per point of the rover list.
    void OnExportTxt();
};
