// "Eşleştirme Ayarları": the matching tolerance and the four limits that mark and filter the matched
// pairs. The dialog only collects the five values; the main frame copies them in and out.
#pragma once
#include <QDialog>

class CNumEdit;
class IUserPrompt;
class QPushButton;
struct MatchSettings;

class CEslestirAyarDlg : public QDialog {
    Q_OBJECT
public:
    explicit CEslestirAyarDlg(IUserPrompt* prompt = nullptr, QWidget* parent = nullptr);

    // Fills the five fields from the members; DoModal calls it before the dialog shows.
    void OnInitDialog();
    int DoModal();

    double m_dMaxDE = 0.07;       // metres, 0.05 to 10.25
    double m_dMaxDN = 0.07;       // metres
    float m_fMaxDH = 0.07f;       // metres
    float m_fMinHours = 1.0f;     // hours
    double m_dTolerance = 0.99;   // metres, 0.01 to 1.0

    CNumEdit* EastingEdit() const { return m_pMaxDE; }      // 1007
    CNumEdit* NorthingEdit() const { return m_pMaxDN; }     // 1002
    CNumEdit* HeightEdit() const { return m_pMaxDH; }       // 1003
    CNumEdit* HoursEdit() const { return m_pMinHours; }     // 1004
    CNumEdit* ToleranceEdit() const { return m_pTolerance; }  // 1005
    QPushButton* OkButton() const { return m_pOk; }

public slots:
    // OK or Enter: the focused field's typed value is taken first; a refused value keeps the dialog open.
    void accept() override;

private:
    CNumEdit* Edits(int i) const;

    IUserPrompt* m_pPrompt = nullptr;
    CNumEdit* m_pMaxDE = nullptr;
    CNumEdit* m_pMaxDN = nullptr;
    CNumEdit* m_pMaxDH = nullptr;
    CNumEdit* m_pMinHours = nullptr;
    CNumEdit* m_pTolerance = nullptr;
    QPushButton* m_pOk = nullptr;
    std::string m_strOpened[5];   // each field's text as the dialog opened it
};

// The main frame's settings dialog: runs the dialog over the settings; true on OK with the new values.
bool RunMatchOptionsDialog(QWidget* parent, MatchSettings& settings, IUserPrompt* prompt);
