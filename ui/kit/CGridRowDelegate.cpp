/*
 * Paints grid rows and shows tooltips for cut cells. initStyleOption blends a selected coloured
 * row with the highlight and picks black or white text by contrast. helpEvent shows a cut cell's
 * whole text, wrapped by ToolTipText, and hides the tooltip over cells shown whole.
 */
#include "CGridRowDelegate.h"
#include "CGridCtrl.h"
#include <QColor>
#include <QHelpEvent>
#include <QPalette>
#include <QScreen>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>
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
    // White's contrast ratio against black's. Pure red (L 0.21) gets black text, at 5.3 against
    // 4.0; pure blue (L 0.07) gets white, at 8.6 against 2.4.
    return (1.05 / (l + 0.05)) > ((l + 0.05) / 0.05);
}

void CGridRowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant background = index.data(Qt::BackgroundRole);
    if (!background.isValid() || !(option->state & QStyle::State_Selected)) return;
    const QColor row = background.value<QColor>();
    const QColor highlight = option->palette.color(QPalette::Active, QPalette::Highlight);
    // 55% row colour and 45% highlight, with integer division: a red row under a blue 0,0,255
    // highlight gives 140,0,114.
    const QColor mixed((row.red() * 11 + highlight.red() * 9) / 20, (row.green() * 11 + highlight.green() * 9) / 20,
                       (row.blue() * 11 + highlight.blue() * 9) / 20);
    // Without the selected state, the style paints backgroundBrush rather than the plain
    // highlight, keeping the row's colour visible. The text colour set next replaces the model's
    // black.
    option->state &= ~QStyle::State_Selected;
    option->backgroundBrush = mixed;
    option->palette.setColor(QPalette::Text, PrefersWhiteText(mixed) ? Qt::white : Qt::black);
}

QString CGridRowDelegate::ToolTipText(const QString& text, const QFont& font, int maxWidth) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Breaks at word boundaries, or anywhere when one word is wider than a line, so a long
        // name without spaces still wraps.
        line.setLineWidth(std::max(1, maxWidth));
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    // A text that the tooltip would take for markup is shown as it is written.
    if (!Qt::mightBeRichText(text)) return lines.join(u'\n');
    for (QString& line : lines) line = line.toHtmlEscaped();
    // Escaped lines inside a pre-spaced paragraph keep their spaces and show any tags as written.
    return QStringLiteral("<p style=\"white-space:pre\">") + lines.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
}

bool CGridRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) {
    const auto* grid = qobject_cast<const CGridCtrl*>(view);
    if (!event || event->type() != QEvent::ToolTip || !grid)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // A cell shown whole has no tooltip.
    if (!index.isValid() || !grid->IsCellCut(index.row(), index.column())) {
        QToolTip::hideText();
        return true;
    }
    // Lines of half the screen's width: a name of 199 letters is wider than most screens.
    const QScreen* screen = view->screen();
    // At least 200 pixels; without a screen, 640.
    const int maxWidth = std::max(200, (screen ? screen->availableGeometry().width() : 1280) / 2);
    const QString text = index.data(Qt::DisplayRole).toString();
    QToolTip::showText(event->globalPos(), ToolTipText(text, QToolTip::font(), maxWidth), view->viewport(), option.rect);
    return true;
}
