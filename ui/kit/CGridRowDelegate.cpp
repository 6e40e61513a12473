#include "CGridRowDelegate.h"
#include <QColor>
#include <QPalette>

void CGridRowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant background = index.data(Qt::BackgroundRole);
    if (!background.isValid() || !(option->state & QStyle::State_Selected)) return;
    const QColor row = background.value<QColor>();
    const QColor highlight = option->palette.color(QPalette::Active, QPalette::Highlight);
    const QColor mixed((row.red() * 11 + highlight.red() * 9) / 20, (row.green() * 11 + highlight.green() * 9) / 20,
                       (row.blue() * 11 + highlight.blue() * 9) / 20);
    option->state &= ~QStyle::State_Selected;
    option->backgroundBrush = mixed;
    option->palette.setColor(QPalette::Text, mixed.lightness() < 110 ? Qt::white : Qt::black);
}
