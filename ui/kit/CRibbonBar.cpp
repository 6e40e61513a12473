/*
 * Builds a ribbon from a RibbonLayout. This includes the application button and its menu, a tab
 * bar with one page per category, and panels of large or small buttons and columns of labelled
 * fields. Each element's widget takes its enabled state from the router's action for its id.
 * Clicks and menu entries go through that action or the router's proxy actions. One-letter key
 * tips become Alt shortcuts that act only while their category is active. After Build, the tab bar
 * and page stack keep the same index, and lookups by command id find the element widgets.
 */
#include "CRibbonBar.h"
#include "CCommandRouter.h"
#include "CIconFactory.h"
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProxyStyle>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Rules match the object names set during Build. The violet rule applies only when the tab bar's
// violet property is true.
const char* kRibbonStyle = R"(
CRibbonBar { background: #dfe7f3; }
QStackedWidget#ribbonPages { background: #f4f7fb; border-top: 1px solid #aebbd0; border-bottom: 1px solid #aebbd0; }
QFrame#ribbonPanel { background: transparent; }
QLabel#ribbonPanelName { color: #3b4a63; }
QToolButton#ribbonLarge { border: 1px solid transparent; border-radius: 3px; padding: 2px; }
QToolButton#ribbonLarge:hover { background: #fde9a8; border-color: #e0b84c; }
QToolButton#ribbonLarge:pressed { background: #f8c960; }
QToolButton#ribbonAppButton { border: none; background: transparent; }
QTabBar#ribbonTabs::tab { padding: 4px 14px; margin-right: 2px; color: #1e2e48; background: transparent;
  border: 1px solid transparent; border-bottom: none; border-top-left-radius: 3px; border-top-right-radius: 3px; }
QTabBar#ribbonTabs::tab:selected { background: #f4f7fb; border-color: #aebbd0; }
QTabBar#ribbonTabs::tab:hover:!selected { background: #eef2f9; }
QTabBar#ribbonTabs::tab:selected[violet="true"] { color: #5a2d82; }
)";

// The application menu shows the large images of its items at full size.
class LargeMenuIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    // The menu's items show 32-pixel icons because the small icon size is raised to 32; every
    // other metric comes from the base style.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_SmallIconSize) return 32;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// A combo box of the ribbon: should it ever be narrower than an entry, the shown entry loses its middle
// rather than its end, where the zone numbers stand.
class RibbonComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    // Draws the frame and then the label itself. The current text is first elided in the middle to
    // the edit field's width, so both its start and its end stay visible.
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideMiddle, field.width());
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

}  // namespace

CRibbonBar::CRibbonBar(CCommandRouter& router, QWidget* parent) : QWidget(parent), m_router(router) {
    setObjectName("ribbonBar");
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(kRibbonStyle);
}

// The widget starts with the action's enabled state and follows later changes. Only the first
// widget bound to an id is kept, so a later widget with the same id is not recorded.
void CRibbonBar::Bind(QWidget* widget, int id) {
    QAction* action = m_router.Action(id);
    widget->setEnabled(action->isEnabled());
    connect(action, &QAction::enabledChanged, widget, &QWidget::setEnabled);
    if (!m_elements.contains(id)) m_elements.insert(id, widget);
}

void CRibbonBar::AddKeyTip(int category, const QString& keyTip, QWidget* target) {
    // An empty key tip, or one longer than one letter, adds no shortcut.
    if (keyTip.size() != 1) return;  // only one-letter key tips become mnemonics
    auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Alt+") + keyTip.toUpper()), this);
    shortcut->setContext(Qt::WindowShortcut);
    // The connection is scoped to the target, so it ends when the target is destroyed.
    connect(shortcut, &QShortcut::activated, target, [this, category, target] {
        // A category of -1, used for the application button, works from any category. Any other
        // category acts only while it is the active one.
        if (category >= 0 && ActiveCategory() != category) return;
        if (!target->isEnabled()) return;
        // Menu buttons open their menu, other buttons are clicked, and fields such as edits and
        // combos take the focus.
        if (auto* button = qobject_cast<QToolButton*>(target)) {
            if (button->menu()) button->showMenu();
            else button->click();
        }
        else target->setFocus(Qt::ShortcutFocusReason);
    });
}

void CRibbonBar::Build(const RibbonLayout& layout) {
    // A copy of the layout is kept. The widget tree itself is built below, in a single pass.
    m_layout = layout;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Top row: the application button and the category tabs.
    auto* top = new QHBoxLayout;
    top->setContentsMargins(4, 2, 4, 0);
    top->setSpacing(6);
    m_appButton = new QToolButton(this);
    m_appButton->setObjectName("ribbonAppButton");
    const int appSize = 30;
    m_appButton->setIcon(CIconFactory::Icon(ImageStrip::kAppButton, layout.appButtonImage, appSize));
    m_appButton->setIconSize(QSize(appSize, appSize));
    // The 4-pixel margin around the 30-pixel icon leaves room for the button frame. The style
    // sheet hides the menu arrow.
    m_appButton->setFixedSize(appSize + 4, appSize + 4);
    m_appButton->setToolTip(layout.appButtonTooltip);
    m_appButton->setPopupMode(QToolButton::InstantPopup);
    m_appButton->setStyleSheet("QToolButton::menu-indicator { image: none; }");
    m_appMenu = new QMenu(m_appButton);
    m_appMenu->setTitle(layout.mainCategoryName);
    auto addAppItems = [this, &layout](const std::vector<RibbonAppMenuItem>& items) {
        for (const RibbonAppMenuItem& item : items) {
            // An item with id 0 becomes a separator rather than an action.
            if (item.id == 0) {
                m_appMenu->addSeparator();
                continue;
            }
            // A large image, when given, takes precedence and gives a 32-pixel icon. Otherwise the
            // small image gives a 16-pixel one.
            QIcon icon = item.largeImage >= 0 ? CIconFactory::Icon(layout.mainLargeStrip, item.largeImage, 32)
                                              : CIconFactory::Icon(layout.mainSmallStrip, item.smallImage, 16);
            QAction* a = m_router.MakeProxy(item.id, item.text, icon, m_appMenu);
            a->setStatusTip(item.description);
            m_appMenu->addAction(a);
        }
    };
    addAppItems(layout.appMenu);
    // A separator divides the bottom items from the rest, but only when there are bottom items.
    if (!layout.appMenuBottom.empty()) {
        m_appMenu->addSeparator();
        addAppItems(layout.appMenuBottom);
    }
    auto* menuStyle = new LargeMenuIconStyle;  // over the application style
    // setStyle does not take ownership, so parenting the style to the menu deletes it with the
    // menu.
    menuStyle->setParent(m_appMenu);
    m_appMenu->setStyle(menuStyle);
    m_appButton->setMenu(m_appMenu);
    AddKeyTip(-1, SplitKeyTip(layout.appButtonText).second, m_appButton);
    top->addWidget(m_appButton);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName("ribbonTabs");
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setElideMode(Qt::ElideNone);
    m_tabs->ensurePolished();
    m_tabs->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    top->addWidget(m_tabs, 0, Qt::AlignBottom);
    top->addStretch(1);
    outer->addLayout(top);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName("ribbonPages");
    outer->addWidget(m_pages);
    // Tab i and page i are added together, so tab and page indices match. Page construction
    // receives i as its category for the key tips.
    for (size_t i = 0; i < layout.categories.size(); ++i) {
        const RibbonCategory& cat = layout.categories[i];
        m_tabs->addTab(cat.name);
        m_pages->addWidget(BuildCategory(static_cast<int>(i), cat));
    }
    if (m_tabs->count() > 0) {
        // A first-category tab colour of 7 sets the property that the violet rule of the style
        // sheet matches.
        m_tabs->setProperty("violet", layout.categories.front().tabColour == 7);
    }
    // Switching tabs turns the page stack to the same index.
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    SetActiveCategory(0);
}

// Each panel is preceded by a sunken line except the first, and one more line closes the row. So
// three panels get three lines. The stretch then keeps the panels at the left.
QWidget* CRibbonBar::BuildCategory(int index, const RibbonCategory& category) {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(4, 3, 4, 1);
    row->setSpacing(2);
    for (size_t p = 0; p < category.panels.size(); ++p) {
        if (p > 0) {
            auto* line = new QFrame(page);
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            row->addWidget(line);
        }
        row->addWidget(BuildPanel(index, category, category.panels[p]));
    }
    auto* line = new QFrame(page);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    row->addWidget(line);
    row->addStretch(1);
    return page;
}

// commandId lets code that receives the widget find its command.
QToolButton* CRibbonBar::BuildButton(int category, const RibbonCategory& cat, const RibbonElement& element) {
    auto [caption, keyTip] = SplitKeyTip(element.text);
    auto* button = new QToolButton;
    button->setObjectName("ribbonLarge");
    button->setProperty("commandId", element.id);
    button->setText(caption.isEmpty() ? QString() : caption);
    // A large image gives a 32-pixel icon with the text underneath and a minimum size of 52 x 66.
    // Otherwise the button shows a 16-pixel icon with the text beside it.
    const bool large = element.largeImage >= 0;
    if (large) {
        button->setIcon(CIconFactory::Icon(cat.largeStrip, element.largeImage, 32));
        button->setIconSize(QSize(32, 32));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setMinimumWidth(52);
        button->setMinimumHeight(66);
    } else {
        button->setIcon(CIconFactory::Icon(cat.smallStrip, element.smallImage, 16));
        button->setIconSize(QSize(16, 16));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    // An empty tooltip falls back to the description.
    button->setToolTip(element.tooltip.isEmpty() ? element.description : element.tooltip);
    button->setStatusTip(element.description);
    button->setAutoRaise(true);
    // A menu button opens its menu at once and has no click handler of its own. Its entries are
    // router proxies, and id 0 entries are separators.
    if (element.kind == RibbonKind::MenuButton) {
        auto* menu = new QMenu(button);
        for (const RibbonMenuEntry& entry : element.menu) {
            if (entry.id == 0) menu->addSeparator();
            else menu->addAction(m_router.MakeProxy(entry.id, entry.text, QIcon(), menu));
        }
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
    } else {
        const int id = element.id;
        // A click triggers the router's action for the id, captured by value.
        connect(button, &QToolButton::clicked, this, [this, id] { m_router.Action(id)->trigger(); });
    }
    Bind(button, element.id);
    AddKeyTip(category, keyTip, button);
    return button;
}

QWidget* CRibbonBar::BuildPanel(int category, const RibbonCategory& cat, const RibbonPanel& panel) {
    auto* frame = new QFrame;
    frame->setObjectName("ribbonPanel");
    auto* v = new QVBoxLayout(frame);
    v->setContentsMargins(2, 0, 2, 0);
    v->setSpacing(1);
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    v->addLayout(row, 1);

    // Edit and combo boxes stack in columns of up to three rows, as the ribbon lays out small elements.
    QGridLayout* column = nullptr;
    // Counts the rows used in the open column. closeColumn adds a stretch below the last used row,
    // so the fields stay at the top.
    int columnRows = 0;
    auto closeColumn = [&] {
        if (column) column->setRowStretch(columnRows, 1);
        column = nullptr;
        columnRows = 0;
    };
    for (const RibbonElement& element : panel.elements) {
        switch (element.kind) {
        case RibbonKind::Button:
        case RibbonKind::MenuButton:
            // A button or a separator ends the open column, so fields after it start a new one.
            closeColumn();
            row->addWidget(BuildButton(category, cat, element), 0, Qt::AlignTop);
            break;
        case RibbonKind::Separator: {
            closeColumn();
            auto* line = new QFrame;
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            row->addWidget(line);
            break;
        }
        case RibbonKind::Edit:
        case RibbonKind::Combo: {
            // A new column starts when none is open or the open one holds three rows. Four fields
            // in a row give one column of three and another of one.
            if (!column || columnRows >= 3) {
                closeColumn();
                column = new QGridLayout;
                column->setContentsMargins(4, 4, 4, 0);
                column->setVerticalSpacing(4);
                row->addLayout(column);
            }
            auto [label, keyTip] = SplitKeyTip(element.text);
            auto* text = new QLabel(label);
            QWidget* field = nullptr;
            if (element.kind == RibbonKind::Edit) {
                auto* edit = new QLineEdit;
                edit->setObjectName(QStringLiteral("ribbonEdit%1").arg(element.id));
                field = edit;
            } else {
                auto* combo = new RibbonComboBox;
                combo->setEditable(false);
                combo->setObjectName(QStringLiteral("ribbonCombo%1").arg(element.id));
                combo->setMaxVisibleItems(20);
                field = combo;
            }
            field->setProperty("commandId", element.id);
            // The element's width is the least: a field grows to show its longest entry whole (the zone
            // names differ only at their ends), and the fields of a column take the widest one's width.
            if (auto* combo = qobject_cast<QComboBox*>(field)) combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            field->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            // A positive width in the layout only sets a minimum. A zero or negative width leaves
            // the size to the contents.
            if (element.width > 0) field->setMinimumWidth(element.width);
            field->setToolTip(element.tooltip.isEmpty() ? element.description : element.tooltip);
            field->setStatusTip(element.description);
            // The buddy makes the label's mnemonic move focus to the field.
            text->setBuddy(field);
            column->addWidget(text, columnRows, 0);
            column->addWidget(field, columnRows, 1);
            ++columnRows;
            Bind(field, element.id);
            AddKeyTip(category, keyTip, field);
            break;
        }
        }
    }
    // Closes the last column before the panel name is added under the row.
    closeColumn();
    auto* name = new QLabel(panel.name);
    name->setObjectName("ribbonPanelName");
    name->setAlignment(Qt::AlignHCenter);
    QFont f = name->font();
    // The panel name is 90 percent of the label's point size: 9 points becomes 8.1.
    f.setPointSizeF(f.pointSizeF() * 0.9);
    name->setFont(f);
    name->setMinimumHeight(14);
    v->addWidget(name);
    return frame;
}

// Before Build there is no tab bar: the count is 0, a name is empty and the active category is -1.
int CRibbonBar::CategoryCount() const { return m_tabs ? m_tabs->count() : 0; }

QString CRibbonBar::CategoryName(int index) const { return m_tabs ? m_tabs->tabText(index) : QString(); }

int CRibbonBar::ActiveCategory() const { return m_tabs ? m_tabs->currentIndex() : -1; }

void CRibbonBar::SetActiveCategory(int index) {
    // An index outside the categories is ignored.
    if (!m_tabs || index < 0 || index >= m_tabs->count()) return;
    m_tabs->setCurrentIndex(index);
    m_pages->setCurrentIndex(index);
}

// qobject_cast gives nullptr when the widget Element returns for the id is of another kind.
QToolButton* CRibbonBar::Button(int id) const { return qobject_cast<QToolButton*>(Element(id)); }

QLineEdit* CRibbonBar::Edit(int id) const { return qobject_cast<QLineEdit*>(Element(id)); }

QComboBox* CRibbonBar::Combo(int id) const { return qobject_cast<QComboBox*>(Element(id)); }
