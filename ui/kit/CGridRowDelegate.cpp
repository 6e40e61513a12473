#include "CGridRowDelegate.h"
#include <QColor>
#include <QPalette>
#include <cmath>

namespace {

double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

bool CGridRowDelegate::PrefersWhiteText(const QColor& background) {
    // Whichever of black and white stands out more against the background (relative luminance).
    const double l = 0.2126 * Linear(background.red()) + 0.7152 * Linear(background.green()) +
                     0.0722 * Linear(background.blue());
    return (1.05 / (l + 0.05)) > ((l + 0.05) / 0.05);
}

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
    option->palette.setColor(QPalette::Text, PrefersWhiteText(mixed) ? Qt::white : Qt::black);
}
