// The grid's find dialog: modeless, find only. "Sonrakini Bul" searches the visible cells for the text
// from the cell after the current one, row by row (up or down), wrapping at the end, and selects the row
// it finds. The search ignores case unless asked not to.
#pragma once
#include <QDialog>
#include <QPointer>
#include <functional>

class CGridCtrl;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CGridFindDialog : public QDialog {
    Q_OBJECT
public:
    explicit CGridFindDialog(CGridCtrl& grid, QWidget* parent = nullptr);

    // Searches once; true when a cell was found (its row is then selected and current). Reports a text that
    // is not found through the notFound callback.
    bool FindNext();

    QLineEdit* TextEdit() const { return m_pText; }
    QCheckBox* MatchCase() const { return m_pCase; }
    QRadioButton* UpButton() const { return m_pUp; }
    // Told when nothing matches; receives the searched text.
    std::function<void(const QString&)> notFound;

private:
    QPointer<CGridCtrl> m_grid;
    QLineEdit* m_pText = nullptr;
    QCheckBox* m_pCase = nullptr;
    QRadioButton* m_pUp = nullptr;
    QRadioButton* m_pDown = nullptr;
    QPushButton* m_pFind = nullptr;
    int m_lastRow = -1;
    int m_lastColumn = -1;
};
