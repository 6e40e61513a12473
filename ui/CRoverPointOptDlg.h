// "Gezici Nokta Özellikleri": one rover's name and antenna height, with its easting, northing and height
// shown read-only. On OK an empty name, a name longer than kMaxPointNameChars characters and an antenna
// height the rover's antenna cannot reduce are refused with a message (the dialog stays open); when matches exist the user is asked "Hesaplanmış poligon eşleşmesi
// silinecek" and No keeps the dialog open. The dialog changes no point; the caller applies the values.
#pragma once
#include <QDialog>
#include <functional>
#include <string>

class CNumEdit;
class IUserPrompt;
class QLineEdit;
class QPushButton;

class CVemiraGNSSDoc;

class CRoverPointOptDlg : public QDialog {
    Q_OBJECT
public:
    explicit CRoverPointOptDlg(IUserPrompt& prompt, QWidget* parent = nullptr);
    // Shows the properties of the document's live rover and applies the name and antenna height the user
    // accepts. True when the rover was changed.
    static bool EditRover(CVemiraGNSSDoc& doc, int roverId, QWidget* parent);
    // Fills the controls from the members; DoModal calls it.
    void OnInitDialog();
    int DoModal();

    std::string m_strName;
    double m_dEasting = 0;
    double m_dNorthing = 0;
    float m_fHeight = 0;
    float m_fAntennaHeight = 0;
    bool m_bMatchesExist = false;
    // The refusal text for an antenna height, or empty when the rover can take it.
    std::function<std::string(float)> antennaCheck;

    QLineEdit* NameEdit() const { return m_pName; }
    CNumEdit* EastingEdit() const { return m_pEasting; }
    CNumEdit* NorthingEdit() const { return m_pNorthing; }
    CNumEdit* HeightEdit() const { return m_pHeight; }
    CNumEdit* AntennaHeightEdit() const { return m_pAntennaHeight; }

public slots:
    void accept() override;

private:
    IUserPrompt& m_prompt;
    QLineEdit* m_pName = nullptr;            // 1003
    CNumEdit* m_pEasting = nullptr;          // 1005
    CNumEdit* m_pNorthing = nullptr;         // 1002
    CNumEdit* m_pHeight = nullptr;           // 1004
    CNumEdit* m_pAntennaHeight = nullptr;    // 1007
    std::string m_strAntennaText;            // the antenna height as the dialog showed it
};
