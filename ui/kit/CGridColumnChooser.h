// The grid's column chooser: a small tool window listing every column of the grid by its title with a
// check box; a checked column is shown, an unchecked one hidden. It follows the grid when columns are
// shown or hidden elsewhere each time it is shown.
#pragma once
#include <QDialog>
#include <QPointer>

class CGridCtrl;
class QListWidget;

class CGridColumnChooser : public QDialog {
    Q_OBJECT
public:
    explicit CGridColumnChooser(CGridCtrl& grid, QWidget* parent = nullptr);
    // Re-reads the titles and visibility of the grid's columns.
    void Refresh();
    QListWidget* List() const { return m_pList; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<CGridCtrl> m_grid;
    QListWidget* m_pList = nullptr;
    bool m_bFilling = false;
};
