// A small dialog asking for one number in a range (the rover antenna and transducer height dialogs). The
// field starts at 0 and takes a decimal comma as the point; the value is checked when OK is pressed: a
// value outside the range, or refused by the caller's extra check, brings a message and the dialog stays
// open with the focus on the field.
#pragma once
#include <QDialog>
#include <functional>
#include <string>

class CNumEdit;
class IUserPrompt;
class QPushButton;

class CSingleValueDlg : public QDialog {
    Q_OBJECT
public:
    CSingleValueDlg(const QString& caption, const QString& label, double minimum, double maximum, int decimals,
                    IUserPrompt& prompt, QWidget* parent = nullptr);
    // Fills the field from m_fValue; DoModal calls it.
    void OnInitDialog();
    int DoModal();

    float m_fValue = 0;   // set by the caller before, read after OK
    // Extra check of a value within the range: the refusal text, or empty when the value is fine.
    std::function<std::string(float)> check;

    CNumEdit* ValueEdit() const { return m_pEdit; }
    QPushButton* OkButton() const { return m_pOk; }

public slots:
    void accept() override;

private:
    IUserPrompt& m_prompt;
    double m_dMin;
    double m_dMax;
    int m_nDecimals;
    CNumEdit* m_pEdit = nullptr;
    QPushButton* m_pOk = nullptr;
};
