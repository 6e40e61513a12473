#include "CTitleFitter.h"
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>
#include <cmath>

namespace {

// Room for the title bar's icon, its buttons (minimise, maximise, close) and the padding around the text.
constexpr int kTitleBarFurniture = 140;
const char* const kFittedWidth = "vemiraTitleWidth";

}  // namespace

CTitleFitter::CTitleFitter(QObject* parent) : QObject(parent) {}

CTitleFitter::~CTitleFitter() = default;

int CTitleFitter::TitleWidth(const QString& title) {
    if (title.isEmpty()) return 0;
    QFont font = QApplication::font();
    font.setBold(true);
    const int text = static_cast<int>(std::ceil(QFontMetrics(font).horizontalAdvance(title) * 1.25));
    int width = text + kTitleBarFurniture;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        width = std::min(width, std::max(200, screen->availableGeometry().width() - 40));
    return width;
}

void CTitleFitter::FitTitle(QWidget* window) {
    if (!window) return;
    const int need = TitleWidth(window->windowTitle());
    if (need <= 0 || window->property(kFittedWidth).toInt() >= need) return;
    window->setProperty(kFittedWidth, need);
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
        // A message box sizes itself to its layout each time it is shown: a spacer in its grid carries
        // the width (its height is nothing, so it may share the first row).
        if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
            const QMargins m = grid->contentsMargins();
            grid->addItem(new QSpacerItem(std::max(0, need - m.left() - m.right()), 0, QSizePolicy::Fixed,
                                          QSizePolicy::Minimum),
                          0, 0, 1, std::max(1, grid->columnCount()));
            return;
        }
    }
    const int layoutMinimum = window->layout() ? window->layout()->totalMinimumSize().width() : 0;
    const int minimum = std::max({window->minimumWidth(), layoutMinimum, need});
    if (window->maximumWidth() < minimum) window->setMaximumWidth(minimum);
    window->setMinimumWidth(minimum);
}

bool CTitleFitter::eventFilter(QObject* watched, QEvent* event) {
    // A window is polished once, right before it is first shown: its title is set by then.
    if (event->type() == QEvent::Polish && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && qobject_cast<QDialog*>(widget)) FitTitle(widget);
    }
    return QObject::eventFilter(watched, event);
}
