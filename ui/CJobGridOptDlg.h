// "Dilim Orta Meridyeni Değişimi": chooses the target zone of a job's zone change among the zones of the
// job's own datum. OK stays disabled until another zone than the proposed one is selected.
#pragma once
#include "DatumZone.h"
#include <QDialog>
#include <array>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

class CJobGridOptDlg : public QDialog {
    Q_OBJECT
public:
    // zones: the document's copy of the zone table.
    CJobGridOptDlg(const std::array<DatumZone, kDatumZoneCount>& zones, QWidget* parent = nullptr);

    // Fills the controls from m_targetZone and m_currentZone; DoModal calls it before the dialog shows.
    void OnInitDialog();
    // Runs the dialog through the application's dialog runner.
    int DoModal();

    bool m_bChanged = false;
    int m_nInitialSel = -1;
    std::array<DatumZone, kDatumZoneCount> m_zones;
    DatumZone m_targetZone;        // in: the proposal; out: the zone chosen
    DatumZone m_currentZone;       // the zone in force
    std::string m_strChosenName;
    std::string m_strCurrentName;

    QComboBox* ZoneList() const { return m_pZoneList; }
    QPushButton* OkButton() const { return m_pOk; }
    QLineEdit* CurrentZoneEdit() const { return m_pCurrent; }

public slots:
    void accept() override;

private:
    void OnSelChange();

    QLineEdit* m_pCurrent = nullptr;   // control 1002
    QComboBox* m_pZoneList = nullptr;  // control 1012
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
    std::vector<int> m_listZoneIndex;  // list entry -> index into m_zones
};
