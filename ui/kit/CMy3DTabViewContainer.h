// The tab container of the main window: a QTabWidget with its tabs at the bottom. Pages are inserted at an
// index for a window, with a title and an image of the tab strip; the document finds a page's window by
// index and switches pages through it.
#pragma once
#include <QTabWidget>

class CMy3DTabViewContainer : public QTabWidget {
    Q_OBJECT
public:
    explicit CMy3DTabViewContainer(QWidget* parent = nullptr);

    // Inserts the page at the index (clamped to the page count); returns false for a null window.
    bool InsertPage(int index, QWidget* window, const QString& title, int image);
    // Makes the page active; false when there is no such page.
    bool SetActivePageIndex(int index);
    int GetActivePageIndex() const { return currentIndex(); }
    int GetPageCount() const { return count(); }
    // The page's window, or nullptr when the index is outside the pages.
    QWidget* GetPage(int index) const;
    // The tab image index given when the page was inserted; -1 outside the pages.
    int PageImage(int index) const;
};
