// "Datum Problemi": shown by the job import when the central meridian a job file declares does not fit
// the geographic coordinates of its points. The user picks the zone to use ("Güncelle") or abandons the
// import ("Vazgeç").
#pragma once
#include "DatumZone.h"
#include <QDialog>
#include <array>
#include <string>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CDatumProblem : public QDialog {
    Q_OBJECT
public:
    CDatumProblem(const std::array<DatumZone, kDatumZoneCount>& zones, QWidget* parent = nullptr);

    // Fills the controls; DoModal calls it before the dialog shows.
    void OnInitDialog();
    int DoModal();

    int m_nInitialSel = -1;
    DatumZone m_fileZone;                  // the zone the job file declares
    int m_nSuggestedZoneId = 0;            // a zone that fits the points; preselected when the file names none
    std::string m_strMessage;
    std::string m_strExpectedMeridian;
    std::string m_strChosenName;           // result: the chosen zone's name
    int m_nChosenZoneId = 0;               // result: the chosen zone's id

    QComboBox* ZoneList() const { return m_pZoneList; }
    QPlainTextEdit* MessageEdit() const { return m_pMessage; }
    QLineEdit* MeridianEdit() const { return m_pMeridian; }

public slots:
    void accept() override;

private:
    std::array<DatumZone, kDatumZoneCount> m_zones;
    QPlainTextEdit* m_pMessage = nullptr;  // control 1007
    QLineEdit* m_pMeridian = nullptr;      // control 1002
    QComboBox* m_pZoneList = nullptr;      // control 1011
    QPushButton* m_pUpdate = nullptr;
    QPushButton* m_pCancel = nullptr;
};
