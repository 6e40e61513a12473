// "Büyültme": the zoom of a grid as a percentage: 200, 100, 75 or a custom value from 10 to 400. The
// custom value is checked when OK is pressed (never while it is being typed); a text that is no integer
// or lies outside 10..400 is refused with a message and the dialog stays open. The spin buttons and the
// arrow keys in the custom field step the value by one within 10..400.
#pragma once
#include <QDialog>

class IUserPrompt;
class QLineEdit;
class QRadioButton;
class QToolButton;

class CZoomDialog : public QDialog {
    Q_OBJECT
public:
    // The refusal of a custom value goes to the prompt.
    CZoomDialog(int percentage, IUserPrompt& prompt, QWidget* parent = nullptr);
    // Fills the controls from the result (choice 0..3 for 200, 100, 75, custom); DoModal calls it.
    void OnInitDialog();
    int DoModal();

    int m_nChoice = 3;       // 0 200%, 1 100%, 2 75%, 3 custom
    int m_nCustom = 100;     // the custom percentage, 10..400
    int m_nResult = 100;     // read by the caller after OK

    QRadioButton* ChoiceButton(int choice) const { return m_pChoice[choice]; }
    QLineEdit* CustomEdit() const { return m_pCustom; }
    QToolButton* SpinUp() const { return m_pUp; }
    QToolButton* SpinDown() const { return m_pDown; }

public slots:
    void accept() override;

protected:
    // The up and down arrow keys in the custom field step it as the spin buttons do.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnZoomRadio(int choice);
    void Step(int delta);
    // Reads the custom edit; false (and a message) for a text that is no integer in 10..400.
    bool ReadCustom(bool report);

    IUserPrompt& m_prompt;
    QRadioButton* m_pChoice[4] = {};
    QLineEdit* m_pCustom = nullptr;
    QToolButton* m_pUp = nullptr;
    QToolButton* m_pDown = nullptr;
};
