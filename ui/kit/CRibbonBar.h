// A small ribbon bar: the application button with its menu, a row of category tabs, and for the current
// category its panels of large buttons, menu buttons, edit and combo boxes. Built from a RibbonLayout;
// every element runs and follows the enabling of its command through the command router. One-letter key
// tips become Alt+key mnemonics of the category in view; category names carry their own "&" mnemonic.
#pragma once
#include "RibbonLayout.h"
#include <QHash>
#include <QWidget>

class CCommandRouter;
class QComboBox;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;

class CRibbonBar : public QWidget {
    Q_OBJECT
public:
    explicit CRibbonBar(CCommandRouter& router, QWidget* parent = nullptr);

    void Build(const RibbonLayout& layout);
    const RibbonLayout& Layout() const { return m_layout; }

    QToolButton* ApplicationButton() const { return m_appButton; }
    QMenu* ApplicationMenu() const { return m_appMenu; }

    int CategoryCount() const;
    QString CategoryName(int index) const;
    int ActiveCategory() const;
    void SetActiveCategory(int index);

    // The widget of the first element with that command id (button, edit or combo box), or nullptr.
    QWidget* Element(int id) const { return m_elements.value(id, nullptr); }
    QToolButton* Button(int id) const;
    QLineEdit* Edit(int id) const;
    QComboBox* Combo(int id) const;

private:
    QWidget* BuildCategory(int index, const RibbonCategory& category);
    QWidget* BuildPanel(int category, const RibbonCategory& cat, const RibbonPanel& panel);
    QToolButton* BuildButton(int category, const RibbonCategory& cat, const RibbonElement& element);
    void AddKeyTip(int category, const QString& keyTip, QWidget* target);
    void Bind(QWidget* widget, int id);

    CCommandRouter& m_router;
    RibbonLayout m_layout;
    QToolButton* m_appButton = nullptr;
    QMenu* m_appMenu = nullptr;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    QHash<int, QWidget*> m_elements;
};
