#include "CDemoTab.h"

CDemoTab::CDemoTab(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("matchTabs"));
    setTabPosition(QTabWidget::South);
    setTabsClosable(false);
    setDocumentMode(false);
}

void CDemoTab::CloseTabWindow(QWidget* window) {
    const int at = indexOf(window);
    if (at < 0) return;
    removeTab(at);
    window->close();
}
