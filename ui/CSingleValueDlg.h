// A small dialog asking for one number in a range (the rover antenna and transducer height dialogs). The
// field shows the value it was opened with as a single-precision number is shown ("0") and takes as many
// decimals as the user types, with a decimal comma as the point. The value is checked when OK is pressed:
// a field that holds no number, a value outside the range, or one the caller's extra check refuses, brings
// a message and the dialog stays open with the focus on the field.
#pragma once
#include <QDialog>
#include <functional>
#include <string>

class CFloatEdit;
class IUserPrompt;
class QPushButton;

class CSingleValueDlg : public QDialog {
    Q_OBJECT
public:
    CSingleValueDlg(const QString& caption, const QString& label, double minimum, double maximum,
                    IUserPrompt& prompt, QWidget* parent = nullptr);
    // Fills the field from m_fValue; DoModal calls it.
    void OnInitDialog();
    int DoModal();

    float m_fValue = 0;   // set by the caller before, read after OK
    // Extra check of a value within the range: the refusal text, or empty when the value is fine.
    std::function<std::string(float)> check;

    CFloatEdit* ValueEdit() const { return m_pEdit; }
    QPushButton* OkButton() const { return m_pOk; }

public slots:
    void accept() override;

private:
    IUserPrompt& m_prompt;
    double m_dMin;
    double m_dMax;
    CFloatEdit* m_pEdit = nullptr;
    QPushButton* m_pOk = nullptr;
};
