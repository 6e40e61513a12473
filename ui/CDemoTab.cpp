/*
 * A bottom-tabbed tab widget that records each page's strip image as tab data, so PageImage
 * returns it later.
 */
#include "CDemoTab.h"
#include "CIconFactory.h"
#include <QTabBar>

CDemoTab::CDemoTab(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("matchTabs"));
    setTabPosition(QTabWidget::South);
    setTabsClosable(false);
    setDocumentMode(false);
    setIconSize(QSize(20, 20));
}

int CDemoTab::AddPage(QWidget* window, const QString& title, int image) {
    // The icon is taken from the strip at 32 pixels and shown at the 20-pixel icon size set in the
    // constructor.
    const int at = addTab(window, CIconFactory::Icon(ImageStrip::kTabs, image, 32), title);
    tabBar()->setTabData(at, image);
    return at;
}

int CDemoTab::PageImage(int index) const {
    if (index < 0 || index >= count()) return -1;
    return tabBar()->tabData(index).toInt();
}

void CDemoTab::CloseTabWindow(QWidget* window) {
    const int at = indexOf(window);
    if (at < 0) return;
    // removeTab does not delete the page, so the window is then closed; a window that is not a
    // page is ignored.
    removeTab(at);
    window->close();
}
