// The matching page's own tab window: three pages with their tabs at the bottom, none closable.
#pragma once
#include <QTabWidget>

class CDemoTab : public QTabWidget {
    Q_OBJECT
public:
    explicit CDemoTab(QWidget* parent = nullptr);
    // Removes the page that shows the window and lays the tabs out again.
    void CloseTabWindow(QWidget* window);
};
