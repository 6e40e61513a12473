// The tooltip a grid shows over a cell, asked for as the mouse resting there asks for it.
#pragma once
#include "CGridCtrl.h"
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

namespace testsupport {

// The tooltip's text; empty when the grid shows none over that cell.
inline QString ToolTipOver(CGridCtrl& grid, int row, int column) {
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000)) return QStringLiteral("(an earlier tooltip stays)");
    const QPoint at = grid.visualRect(grid.Model().index(row, column)).center();
    QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid.viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace testsupport
