// The table a ribbon bar is built from: the application button and its menu, then the categories with
// their panels and elements, each element with its command id, text, images and tooltip.
#pragma once
#include <QString>
#include <utility>
#include <vector>

enum class RibbonKind { Button, MenuButton, Edit, Combo, Separator };

struct RibbonMenuEntry {
    int id = 0;                 // 0: a separator
    QString text;
};

struct RibbonElement {
    RibbonKind kind = RibbonKind::Button;
    int id = 0;
    QString text;               // "text" or "text\nkey tip"; the label of an edit or combo box
    int smallImage = -1;        // index in the category's small strip, -1 none
    int largeImage = -1;        // index in the category's large strip, -1 none
    QString tooltip;            // explicit tooltip; empty: the command's prompt
    QString description;        // the command's prompt
    int width = 0;              // edit and combo boxes, pixels
    bool alwaysLarge = false;   // the button always shows its large image
    std::vector<RibbonMenuEntry> menu;  // drop-down menu of a menu button
};

struct RibbonPanel {
    QString name;
    int panelIcon = -1;         // index in the panel icon strip, -1 none
    std::vector<RibbonElement> elements;
};

struct RibbonCategory {
    QString name;               // "&" marks the mnemonic
    int smallStrip = 0;
    int largeStrip = 0;
    int tabColour = 0;          // 0 none, 7 violet
    std::vector<RibbonPanel> panels;
};

struct RibbonAppMenuItem {
    int id = 0;                 // 0: a separator
    QString text;
    int smallImage = -1;
    int largeImage = -1;
    QString description;
};

struct RibbonLayout {
    int appButtonImage = 0;
    QString appButtonText;      // "\nf": no text, key tip f
    QString appButtonTooltip;
    int appButtonSize = 45;
    QString mainCategoryName;
    int mainSmallStrip = 0;
    int mainLargeStrip = 0;
    std::vector<RibbonAppMenuItem> appMenu;
    std::vector<RibbonAppMenuItem> appMenuBottom;  // buttons at the bottom of the application menu
    std::vector<RibbonCategory> categories;
};

// "text\nkey" -> {"text", "key"}; a text without a line break has no key tip.
inline std::pair<QString, QString> SplitKeyTip(const QString& text) {
    const int nl = text.indexOf('\n');
    if (nl < 0) return {text, QString()};
    return {text.left(nl), text.mid(nl + 1)};
}
