/*
 * Wraps QTabWidget with bounds-checked page insertion, lookup and switching. Each tab keeps its
 * tab-strip image index in the tab bar's data, where PageImage reads it back.
 */
#include "CMy3DTabViewContainer.h"
#include "CIconFactory.h"
#include <QTabBar>

CMy3DTabViewContainer::CMy3DTabViewContainer(QWidget* parent) : QTabWidget(parent) {
    setTabPosition(QTabWidget::South);
    setDocumentMode(true);
    setIconSize(QSize(20, 20));
    tabBar()->setFocusPolicy(Qt::NoFocus);  // tabs never take the keyboard focus
    setMovable(false);
}

bool CMy3DTabViewContainer::InsertPage(int index, QWidget* window, const QString& title, int image) {
    if (!window) return false;
    // A negative index, or one past the end, appends. With 3 pages, index 7 becomes 3.
    if (index < 0 || index > count()) index = count();
    const int at = insertTab(index, window, CIconFactory::Icon(ImageStrip::kTabs, image, 32), title);
    // Stored against the index insertTab actually used, so PageImage returns it even after
    // clamping.
    tabBar()->setTabData(at, image);
    return at >= 0;
}

bool CMy3DTabViewContainer::SetActivePageIndex(int index) {
    if (index < 0 || index >= count()) return false;
    setCurrentIndex(index);
    return true;
}

QWidget* CMy3DTabViewContainer::GetPage(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return widget(index);
}

int CMy3DTabViewContainer::PageImage(int index) const {
    if (index < 0 || index >= count()) return -1;
    return tabBar()->tabData(index).toInt();
}
