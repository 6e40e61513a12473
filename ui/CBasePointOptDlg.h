// "Referans Nokta Özellikleri": the corrected values of a reference point (name, grid coordinates,
// ellipsoidal height, antenna height, set-up and antenna type). The dialog changes no point; the only
// document data it writes is CVemiraGNSSDoc::m_selectedAntenna, when another antenna type is picked.
// On OK a name longer than kMaxPointNameChars characters is refused with a message and the dialog stays
// open with the name selected, as a numeric field refuses a value it cannot take.
#pragma once
#include <QDialog>
#include <string>

class CGPSBaseNokta;
class CNumEdit;
class CVemiraGNSSDoc;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CBasePointOptDlg : public QDialog {
    Q_OBJECT
public:
    explicit CBasePointOptDlg(CVemiraGNSSDoc& doc, QWidget* parent = nullptr);

    // Loads the pending correction block when the point has one, else its current values.
    void SetFromReference(const CGPSBaseNokta& base);
    // Fills the controls; DoModal calls it before the dialog shows.
    void OnInitDialog();
    int DoModal();

    bool m_bChanged = false;
    bool m_bCorrected = false;
    int m_nAntennaSel = -1;
    std::string m_strName;
    double m_dEasting = 0;
    double m_dNorthing = 0;
    float m_fHeight = 0;
    float m_fAntennaHeight = 0;
    int m_nMeasure = 0;            // 0 vertical ("Düşey"), 1 slant ("Eğik")

    QLineEdit* NameEdit() const { return m_pName; }
    CNumEdit* EastingEdit() const { return m_pEasting; }
    CNumEdit* NorthingEdit() const { return m_pNorthing; }
    CNumEdit* HeightEdit() const { return m_pHeight; }
    CNumEdit* AntennaHeightEdit() const { return m_pAntennaHeight; }
    QRadioButton* VerticalButton() const { return m_pVertical; }
    QRadioButton* SlantButton() const { return m_pSlant; }
    QComboBox* AntennaList() const { return m_pAntennas; }
    QPushButton* OkButton() const { return m_pOk; }

public slots:
    void accept() override;

private:
    void OnVertical();
    void OnSlant();
    // The focused numeric field keeps its typed text until it is left; take it now.
    bool CommitFocusedField();

    CVemiraGNSSDoc& m_doc;
    QLineEdit* m_pName = nullptr;          // 1003
    CNumEdit* m_pEasting = nullptr;        // 1005
    CNumEdit* m_pNorthing = nullptr;       // 1002
    CNumEdit* m_pHeight = nullptr;         // 1004
    CNumEdit* m_pAntennaHeight = nullptr;  // 1007
    QRadioButton* m_pVertical = nullptr;   // 1008
    QRadioButton* m_pSlant = nullptr;      // 1009
    QComboBox* m_pAntennas = nullptr;      // 1011
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
    std::string m_strEastingText, m_strNorthingText, m_strHeightText, m_strAntennaHeightText;
};
