// The ribbon: every category, panel and element of the table with its id, text, key tip, images and
// tooltip; the application menu; the widgets built from the table; the status bar's zoom elements; and the
// command route (active view, then frame, then application).
#include "CCmdTarget.h"
#include "CIconFactory.h"
#include "CJobGridView.h"
#include "CRibbonBar.h"
#include "CommandIds.h"
#include "FrameTestSupport.h"
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <set>

using namespace frametest;

namespace {

// One expected ribbon element. Category and panel are indices into the layout. Caption and key tip
// are compared after the element's text is split. A negative large index skips the check that the
// image exists in its strip.
struct ElementRow {
    int category;
    int panel;
    RibbonKind kind;
    int id;
    const char* caption;
    const char* keyTip;
    int small;
    int large;
    const char* tooltip;  // as shown: the explicit tooltip, else the command's prompt
};

// Rows must keep the layout's order: the table test walks categories, then panels, then elements,
// and takes one row per element with a running index. Inserting, dropping or moving a row breaks
// every comparison after it. The separator row has id 0 and empty text, and the widget test skips
// it.
const ElementRow kElements[] = {
    {0, 0, RibbonKind::Button, 111, "Poligon Eşleştir", "", 1, 0, "Poligon eşleştir"},
    {0, 0, RibbonKind::Button, 112, "Ayarlar", "", -1, 1, "Eşleştirme Seçenekleri"},
    {1, 0, RibbonKind::MenuButton, 113, "EXCEL", "", -1, 2, "Excel Buton"},
    {1, 0, RibbonKind::Button, 114, "NCN", "", -1, 3, "NCN export et"},
    {1, 0, RibbonKind::Button, 115, "HTML", "", -1, 4, "Export HTML"},
    {1, 0, RibbonKind::Button, 116, "TXT", "", -1, 10, "Txt export"},
    {1, 0, RibbonKind::Button, 117, "DXF", "", -1, 11, "Dxf export"},
    {1, 0, RibbonKind::Button, 118, "KML", "", -1, 12, "KML dosyası export"},
    {2, 0, RibbonKind::Edit, Cmd::kOutputSourceEdit, "Kaynak Datum ve Dilim:", "il", -1, -1, "Kaynak Datum"},
    {2, 0, RibbonKind::Combo, Cmd::kOutputTargetCombo, "Hedef Datum ve Dilim  :", "il", -1, -1, "Hedef Datum"},
    {2, 0, RibbonKind::Separator, 0, "", "", -1, -1, ""},
    {2, 0, RibbonKind::Combo, 120, "Hedef Format  :", "il", -1, -1, "Koordinat çıktı formatları"},
    {2, 0, RibbonKind::Button, 119, "Uygula", "v", -1, 3, "Çıktı özelliklerini Uygula"},
    {3, 0, RibbonKind::Button, 32776, "DNS>LOC", "", -1, 13, "Netcad Dönüşüm Dosyasını Vemira LOC Dosyasına dönüştürür"},
    {3, 0, RibbonKind::Button, 130, "XLS>LOC", "", -1, 13, "XLS Dönüşüm Dosyasını Vemira LOC Dosyasına dönüştürür"},
    {3, 1, RibbonKind::Button, 132, "KTB>CL", "", -1, 14, "NetCad KTB dosyasından Carlson CL dosyası oluşturur"},
    {3, 1, RibbonKind::Button, 133, "KSE/KSP>SCT", "", -1, 14, "NetCad KSE/KSP dosyasından Carlson SCT dosyası oluşturur"},
};

// One expected application menu entry. A row with id 0 and empty text stands for a separator; the
// built menu shows those as "-" at positions 2 and 4.
struct AppMenuRow {
    int id;
    const char* text;
    int small;
    int large;
};

// Compared index by index with layout.appMenu, separators included, so the two lists must be
// exactly the same length.
const AppMenuRow kAppMenu[] = {
    {126, "RW5 Dosyası Aç...", 1, 5},
    {124, "Vemira Proje Dosyası Aç...", 1, 5},
    {0, "", -1, -1},
    {123, "Vemira Proje Dosyası olarak kaydet...", 1, 8},
    {0, "", -1, -1},
    {125, "Tüm Açık Dosyalarını Kapat", -1, 9},
    {57665, "Çıkış", -1, 7},
    {57664, "Hakkında...", -1, 6},
};

}  // namespace

// Reads the static table from CMainFrame::RibbonLayoutTable, so these checks need no built frame.
TEST(Ribbon, TableHoldsEveryElementInOrder) {
    const RibbonLayout layout = CMainFrame::RibbonLayoutTable();
    ASSERT_EQ(layout.categories.size(), 4u);
    const char* names[] = {"&Eşleştirme", "&Dışa Aktar", "Çıktı", "&Yardımcı İşlemler"};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(layout.categories[c].name, QString::fromUtf8(names[c]));
        EXPECT_EQ(layout.categories[c].tabColour, 7);
        EXPECT_EQ(layout.categories[c].smallStrip, ImageStrip::kCategorySmall);
        // Only category 2 ("Çıktı") takes its large images from the output strip. The image check
        // inside the element loop must pick the same strip for the same category.
        EXPECT_EQ(layout.categories[c].largeStrip, c == 2 ? ImageStrip::kOutputLarge : ImageStrip::kLarge);
    }
    EXPECT_EQ(layout.categories[0].panels[0].panelIcon, 5);
    EXPECT_EQ(layout.categories[2].panels[0].panelIcon, 3);
    EXPECT_EQ(layout.categories[3].panels[0].name, QStringLiteral("Dönüşüm İşlemleri"));
    EXPECT_EQ(layout.categories[3].panels[1].name, QStringLiteral("Yol İşlemleri"));

    // next is the running index into kElements. ASSERT_LT stops before reading past the array when
    // the layout has more elements than rows. The check after the loops catches a layout with
    // fewer elements.
    size_t next = 0;
    for (size_t c = 0; c < layout.categories.size(); ++c) {
        for (size_t p = 0; p < layout.categories[c].panels.size(); ++p) {
            for (const RibbonElement& e : layout.categories[c].panels[p].elements) {
                ASSERT_LT(next, std::size(kElements));
                const ElementRow& row = kElements[next++];
                SCOPED_TRACE(row.id);
                EXPECT_EQ(static_cast<int>(c), row.category);
                EXPECT_EQ(static_cast<int>(p), row.panel);
                EXPECT_EQ(e.kind, row.kind);
                EXPECT_EQ(e.id, row.id);
                // SplitKeyTip parses the text at its newline. For the apply button, "Uygula\nv"
                // gives caption "Uygula" and key tip "v"; an element without a newline gives an
                // empty key tip.
                auto [caption, keyTip] = SplitKeyTip(e.text);
                EXPECT_EQ(caption, QString::fromUtf8(row.caption));
                EXPECT_EQ(keyTip, QString::fromUtf8(row.keyTip));
                EXPECT_EQ(e.smallImage, row.small);
                EXPECT_EQ(e.largeImage, row.large);
                // An element's explicit tooltip wins, and an empty one falls back to its
                // description. The row stores whichever of the two is shown.
                EXPECT_EQ(e.tooltip.isEmpty() ? e.description : e.tooltip, QString::fromUtf8(row.tooltip));
                if (row.large >= 0) {
                    const int strip = c == 2 ? ImageStrip::kOutputLarge : ImageStrip::kLarge;
                    EXPECT_TRUE(CIconFactory::HasImage(strip, row.large));
                }
            }
        }
    }
    EXPECT_EQ(next, std::size(kElements));

    // The output panel's widths and the EXCEL button's menu.
    EXPECT_EQ(layout.categories[2].panels[0].elements[0].width, 215);
    // The output panel's elements 0, 1 and 3 are the source edit, the target combo and the format
    // combo. Element 2 is the separator, whose width is not checked.
    EXPECT_EQ(layout.categories[2].panels[0].elements[1].width, 200);
    EXPECT_EQ(layout.categories[2].panels[0].elements[3].width, 200);
    // EXCEL is element 0 of the export category's only panel. It is a MenuButton, and its menu
    // holds these three commands in this order.
    const auto& menu = layout.categories[1].panels[0].elements[0].menu;
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].id, 32788);
    EXPECT_EQ(menu[0].text, QStringLiteral("Tüm Noktalar"));
    EXPECT_EQ(menu[1].id, 32790);
    EXPECT_EQ(menu[1].text, QStringLiteral("Eşleşen Noktalar"));
    EXPECT_EQ(menu[2].id, 32792);
    EXPECT_EQ(menu[2].text, QStringLiteral("Eşleşmeyen Noktalar"));
}

TEST(Ribbon, ApplicationMenuAndButton) {
    const RibbonLayout layout = CMainFrame::RibbonLayoutTable();
    // Same text split as the elements: an empty caption followed by key tip "f".
    EXPECT_EQ(layout.appButtonText, QStringLiteral("\nf"));
    EXPECT_EQ(layout.appButtonTooltip, QStringLiteral("File"));
    EXPECT_EQ(layout.appButtonSize, 45);
    EXPECT_EQ(layout.mainCategoryName, QStringLiteral("File"));
    EXPECT_TRUE(CIconFactory::HasImage(ImageStrip::kAppButton, layout.appButtonImage));
    ASSERT_EQ(layout.appMenu.size(), std::size(kAppMenu));
    for (size_t i = 0; i < layout.appMenu.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(layout.appMenu[i].id, kAppMenu[i].id);
        EXPECT_EQ(layout.appMenu[i].text, QString::fromUtf8(kAppMenu[i].text));
        EXPECT_EQ(layout.appMenu[i].smallImage, kAppMenu[i].small);
        EXPECT_EQ(layout.appMenu[i].largeImage, kAppMenu[i].large);
    }
    // The bottom strip is a separate list from appMenu. Its one item reuses id 57665, the id of
    // the "Çıkış" entry, with the English text "Exit" and its own large image.
    ASSERT_EQ(layout.appMenuBottom.size(), 1u);
    EXPECT_EQ(layout.appMenuBottom[0].id, 57665);
    EXPECT_EQ(layout.appMenuBottom[0].text, QStringLiteral("Exit"));
    EXPECT_EQ(layout.appMenuBottom[0].largeImage, 15);
}

// Unlike the table tests, this one builds a real frame through FrameSession and finds each widget
// by its command id.
TEST(Ribbon, BuiltWidgetsFollowTheTable) {
    FrameSession s;
    CRibbonBar* ribbon = s.frame->RibbonBar();
    ASSERT_EQ(ribbon->CategoryCount(), 4);
    EXPECT_EQ(ribbon->CategoryName(3), QStringLiteral("&Yardımcı İşlemler"));
    for (const ElementRow& row : kElements) {
        if (row.kind == RibbonKind::Separator) continue;
        SCOPED_TRACE(row.id);
        QWidget* w = ribbon->Element(row.id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(row.tooltip));
        // Only tool buttons are checked for caption and icon. Edits and combos are checked for
        // their tooltip alone.
        if (auto* b = qobject_cast<QToolButton*>(w)) {
            EXPECT_EQ(b->text(), QString::fromUtf8(row.caption));
            EXPECT_FALSE(b->icon().isNull());
        }
    }
    // The table's widths are the least: the fields grow to show their longest entry whole.
    EXPECT_EQ(ribbon->Edit(Cmd::kOutputSourceEdit)->minimumWidth(), 215);
    EXPECT_EQ(ribbon->Combo(Cmd::kOutputTargetCombo)->minimumWidth(), 200);
    EXPECT_EQ(ribbon->Combo(Cmd::kOutputFormatCombo)->minimumWidth(), 200);

    // The application menu: the items in order, separators included, then "Exit" at the bottom.
    QList<QAction*> actions = ribbon->ApplicationMenu()->actions();
    // Separators become "-". The expected list has the eight appMenu entries, then one more
    // separator before the bottom "Exit", which makes ten texts.
    QStringList texts;
    for (QAction* a : actions) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, (QStringList{"RW5 Dosyası Aç...", "Vemira Proje Dosyası Aç...", "-",
                                  "Vemira Proje Dosyası olarak kaydet...", "-", "Tüm Açık Dosyalarını Kapat",
                                  "Çıkış", "Hakkında...", "-", "Exit"}));
    EXPECT_EQ(ribbon->ApplicationButton()->toolTip(), QStringLiteral("File"));
    // The menu shows the items' large images at full size.
    EXPECT_EQ(ribbon->ApplicationMenu()->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr,
                                                                ribbon->ApplicationMenu()),
              32);
}

// The check compares pixel grabs of the combo, not its text. The grab is taken twice for zone 3,
// and the two must be equal, so the grab is repeatable and the inequality for zones 2 and 3 comes
// from what is drawn.
TEST(Ribbon, NarrowComboBoxKeepsTheEndOfItsEntry) {
    // Zones 2 and 3 differ only in their last digit ("Dilim 30", "Dilim 33"): the fixed-width target list
    // must still show them differently.
    FrameSession s;
    // The frame is shown and the output category put in view, so the combo is grabbed as it sits
    // in the visible ribbon.
    s.frame->show();
    s.frame->RibbonBar()->SetActiveCategory(2);
    QComboBox* combo = s.frame->TargetCombo();
    // FindDatumZoneById's result is dereferenced without a check, so zones 2 and 3 must exist in
    // the zone table.
    auto shown = [&](int zoneId) {
        s.frame->SetOutputSettings(*FindDatumZoneById(zoneId));
        return combo->grab().toImage();
    };
    EXPECT_NE(shown(2), shown(3));
    EXPECT_EQ(shown(3), shown(3));
}

TEST(Ribbon, StatusBarZoomElements) {
    FrameSession s;
    // The starting text is padded with a space on each side, unlike the text written after the
    // slider moves.
    EXPECT_EQ(s.frame->ZoomPane()->text(), QStringLiteral(" 100% "));
    EXPECT_EQ(s.frame->ZoomSlider()->minimum(), 10);
    EXPECT_EQ(s.frame->ZoomSlider()->maximum(), 400);
    EXPECT_EQ(s.frame->ZoomSlider()->value(), 100);
    EXPECT_EQ(s.frame->ZoomSlider()->width(), 100);
    // A moved slider reads as its percentage, "%d%%", with nothing around it.
    s.frame->ZoomSlider()->setValue(150);
    EXPECT_EQ(s.frame->ZoomPane()->text(), QStringLiteral("150%"));
}

namespace {
// A view that handles one command, enabled as it says.
class FakeView : public CCmdTarget {
public:
    // Handles exactly one command id. OnCmdMsg returns false for any other id, so the router goes
    // on to the next target. OnUpdateCmd returns nullopt for other ids, giving no say on their
    // enabling, and returns enabled for its own. runs counts how often the command reached this
    // view.
    explicit FakeView(int id) : m_id(id) {}
    bool OnCmdMsg(int id) override {
        if (id != m_id) return false;
        ++runs;
        return true;
    }
    std::optional<bool> OnUpdateCmd(int id) const override {
        if (id != m_id) return std::nullopt;
        return enabled;
    }
    int m_id;
    bool enabled = true;
    int runs = 0;
};
}  // namespace

TEST(Ribbon, CommandsRunInTheActiveViewThenTheFrame) {
    FrameSession s;
    QWidget viewWidget;
    FakeView view(Cmd::kExportNcn);
    s.router.RegisterView(&viewWidget, &view);

    // No view handles NCN: disabled, and the button follows.
    s.router.SetActiveView(s.frame->JobView());
    // UpdateAll pushes the router's enabled states to the widgets. Each change of active view or
    // of view.enabled needs one before the button's state is read.
    s.router.UpdateAll();
    EXPECT_FALSE(s.router.IsEnabled(Cmd::kExportNcn));
    EXPECT_FALSE(s.frame->RibbonBar()->Element(Cmd::kExportNcn)->isEnabled());

    s.router.SetActiveView(&viewWidget);
    s.router.UpdateAll();
    EXPECT_TRUE(s.frame->RibbonBar()->Element(Cmd::kExportNcn)->isEnabled());
    // A click on the ribbon button goes through the router to the active view, which raises runs
    // to 1.
    s.frame->RibbonBar()->Button(Cmd::kExportNcn)->click();
    EXPECT_EQ(view.runs, 1);
    view.enabled = false;
    s.router.UpdateAll();
    EXPECT_FALSE(s.frame->RibbonBar()->Element(Cmd::kExportNcn)->isEnabled());
    // This check passes when Execute returns false or when the view did not run again. The next
    // line pins runs at 1, which shows the disabled command did not run.
    EXPECT_FALSE(s.router.Execute(Cmd::kExportNcn) && view.runs > 1);
    EXPECT_EQ(view.runs, 1);

    // A view that handles a frame command takes it first; the frame keeps the others.
    FakeView matcher(Cmd::kCloseAll);
    QWidget matcherWidget;
    s.router.RegisterView(&matcherWidget, &matcher);
    s.router.SetActiveView(&matcherWidget);
    s.router.Execute(Cmd::kCloseAll);
    EXPECT_EQ(matcher.runs, 1);
    // kOpenRw5 stays enabled because matcher answers nullopt for it and the frame's handler
    // decides.
    EXPECT_TRUE(s.router.IsEnabled(Cmd::kOpenRw5));
    // Commands nobody handles are disabled.
    EXPECT_FALSE(s.router.IsEnabled(Cmd::kEditPaste));
}

TEST(Ribbon, ImagesAreDrawnForEveryIndexInUse) {
    // A set, so repeated indices are drawn once. kAppMenu uses large image 5 twice; the entries
    // with id 0 are skipped. That leaves large images 5, 8, 9, 7 and 6 plus six tab images: eleven
    // pixmaps.
    std::set<std::pair<int, int>> used;
    const RibbonLayout layout = CMainFrame::RibbonLayoutTable();
    for (const auto& item : layout.appMenu)
        if (item.id && item.largeImage >= 0) used.insert({ImageStrip::kLarge, item.largeImage});
    for (int tab : {0, 2, 3, 4, 7, 8}) used.insert({ImageStrip::kTabs, tab});
    for (auto [strip, index] : used) {
        SCOPED_TRACE(index);
        const QPixmap pm = CIconFactory::Pixmap(strip, index, 32);
        ASSERT_FALSE(pm.isNull());
        // Something is drawn: not every pixel transparent.
        const QImage img = pm.toImage();
        int opaque = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) opaque += qAlpha(img.pixel(x, y)) > 0;
        EXPECT_GT(opaque, 50);
    }
    // An index outside the large strip gives a null pixmap rather than a blank image.
    EXPECT_TRUE(CIconFactory::Pixmap(ImageStrip::kLarge, 99, 32).isNull());
}

TEST(Ribbon, OneLetterKeyTipsAreMnemonicsOfTheCategoryInView) {
    FrameSession s;
    s.frame->show();
    s.frame->activateWindow();
    // The frame must be the active window for the Alt key clicks to reach its shortcuts.
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.frame.get()));
    // Apply is enabled, a zone is set and the states are pushed, so Alt+V has an enabled command
    // to run when the output category is in view.
    s.frame->SetApplyEnabled(true);
    s.frame->SetOutputSettings(*FindDatumZoneById(5));
    s.router.UpdateAll();
    int applied = 0;
    // Only executions of kApplyOutput are counted; other commands emitted by the router are
    // ignored.
    QObject::connect(&s.router, &CCommandRouter::CommandExecuted, [&](int id) { applied += id == Cmd::kApplyOutput; });
    // "Uygula\nv" answers Alt+V only while the output category is in view.
    s.frame->RibbonBar()->SetActiveCategory(0);
    QTest::keyClick(s.frame.get(), Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(applied, 0);
    s.frame->RibbonBar()->SetActiveCategory(2);
    QTest::keyClick(s.frame.get(), Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(applied, 1);
}
