// Draws the cells of a grid control. A coloured row that is selected keeps a trace of its colour (its
// colour mixed with the selection colour), so a red or green row stays recognisable while selected.
#pragma once
#include <QStyledItemDelegate>

class CGridRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text colour of a selected coloured row: white when it contrasts more with the background than
    // black does.
    static bool PrefersWhiteText(const QColor& background);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
