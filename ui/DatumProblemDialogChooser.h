// The import's datum-problem question answered with the "Datum Problemi" dialog.
#pragma once
#include "DatumProblemChooser.h"

class CVemiraGNSSDoc;
class QWidget;

class DatumProblemDialogChooser : public IDatumProblemChooser {
public:
    // doc supplies its copy of the zone table; parent is the dialog's parent window (may be nullptr).
    DatumProblemDialogChooser(const CVemiraGNSSDoc& doc, QWidget* parent = nullptr)
        : m_doc(doc), m_pParent(parent) {}
    void SetParent(QWidget* parent) { m_pParent = parent; }

    int ChooseDatumZone(const DatumProblemRequest& request) override;

private:
    const CVemiraGNSSDoc& m_doc;
    QWidget* m_pParent;
};
