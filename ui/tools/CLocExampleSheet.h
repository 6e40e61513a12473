// The example sheet of the spreadsheet to LOC dialog: a small drawing of a worksheet laid out as the
// tool reads it (title row, two header rows, then one point per row in columns A to G).
#pragma once
#include <QWidget>

class CLocExampleSheet : public QWidget {
    Q_OBJECT
public:
    explicit CLocExampleSheet(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
