// The matching page's own tab window: three pages with their tabs at the bottom, none closable.
#pragma once
#include <QTabWidget>

class CDemoTab : public QTabWidget {
    Q_OBJECT
public:
    explicit CDemoTab(QWidget* parent = nullptr);
    // Appends a page with its title and the image of the tab strip; returns its index.
    int AddPage(QWidget* window, const QString& title, int image);
    // The tab image given when the page was added; -1 outside the pages.
    int PageImage(int index) const;
    // Removes the page that shows the window and lays the tabs out again.
    void CloseTabWindow(QWidget* window);
};
