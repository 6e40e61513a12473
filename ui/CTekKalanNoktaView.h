// "Eşleşmeyen Noktalar": the rovers of the document's rover list that take part in no matched pair, in
// the point row. Filled after each matching run and each cancelled pair, emptied when the matching is
// reset.
#pragma once
#include "CGridViewBase.h"

class CTekKalanNoktaView : public CGridViewBase {
    Q_OBJECT
public:
    explicit CTekKalanNoktaView(CVemiraGNSSDoc& doc, QWidget* parent = nullptr);

    void FillGrid();

    bool IsCommandEnabled(int id) const override;
    QList<int> ContextMenuCommands() const override;
    void UpdateFlags() override;

protected:
    bool HandleCommand(int id) override;
    QString CommandText(int id) const override;

private:
    // "Nokta Özellikleri": name and antenna height of the current row's point.
    void OnPointProperties();
};
