// Draws the cells of a grid control and gives their tooltips. A coloured row that is selected keeps a trace of
// its colour (its colour mixed with the selection colour), so a red or green row stays recognisable while
// selected. A cell whose text is cut by its column shows the whole text as its tooltip.
#pragma once
#include <QStyledItemDelegate>

class CGridRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text colour of a selected coloured row: white when it contrasts more with the background than
    // black does.
    static bool PrefersWhiteText(const QColor& background);
    // A tooltip's text: the whole text in lines no wider than maxWidth pixels in the font (broken between
    // words where it can, anywhere in a long word); the lines joined together give the text back.
    static QString ToolTipText(const QString& text, const QFont& font, int maxWidth);

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
