// The ribbon acts on the page in view: once the tab bar shows another page, the ribbon's commands and their
// enabling are that page's view's, wherever the keyboard was (the zone list, a ribbon button, a dialog just
// closed, a grid); each page brings back the view last active on it, and a view on a page not shown never
// takes a command.
#include "CDemoTab.h"
#include "CEslenenNoktaView.h"
#include "CEslesmeView.h"
#include "CTekKalanNoktaView.h"
#include "CMy3DTabViewContainer.h"
#include "CPrintView.h"
#include "CProjXY.h"
#include "CRibbonBar.h"
#include "CRoverGridView.h"
#include "CommandIds.h"
#include "DatumZone.h"
#include "DesktopOpener.h"
#include "FrameTestSupport.h"
#include "GridTestSupport.h"
#include "NumberText.h"
#include "XlsxSheetReader.h"
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <set>

using namespace frametest;

namespace {

const char* const kZone30 = "Türkiye/ITRF/3 Derece-Dilim 30";

// The main window shown and active over the sample radio job; the grid workbook goes to a folder of the
// session and is opened by nothing.
class ShownFrame : public FrameSession {
public:
    ShownFrame() : m_oldXdg(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((temp.path / "data").string()));
        SetDesktopOpener(&opener);
        runner.Clear();
        frame->resize(1400, 800);
        frame->show();
        QApplication::setActiveWindow(frame.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        EXPECT_TRUE(frame->OpenFileByPath(QString::fromStdString(SampleJob("radio.rw5"))));
        QApplication::processEvents();
    }
    ~ShownFrame() {
        runner.Clear();
        SetDesktopOpener(nullptr);
        if (m_oldXdg.isNull()) qunsetenv("XDG_DATA_HOME");
        else qputenv("XDG_DATA_HOME", m_oldXdg);
    }
    std::string Workbook() const { return (temp.path / "data" / "vemiragnss" / "excelnokta.xlsx").string(); }
    CPrintView* Output() const { return qobject_cast<CPrintView*>(frame->Views().Page(PAGE_OUTPUT)); }
    QToolButton* RibbonButton(int id) const { return frame->RibbonBar()->Button(id); }

    CRecordingOpener opener;
    gridtest::ScriptedDialogRunner& runner = gridtest::SharedRunner();

private:
    QByteArray m_oldXdg;
};

// Clicks a grid row as the user does.
void ClickRow(CGridCtrl& grid, int row) {
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.Model().index(row, 0)).center());
}

// Clicks a page's tab; the tabs never take the keyboard.
void ClickTab(QTabWidget& tabs, int index) {
    QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(index).center());
    QApplication::processEvents();
}

// On the job page: a click on the first rover row of the first reference point.
void ClickRoverRow(ShownFrame& s) {
    ClickRow(*s.frame->JobView()->Grid(), 0);
    ClickRow(*s.frame->BaseView()->Grid(), 0);
    CGridCtrl& rovers = *s.frame->RoverView()->Grid();
    ASSERT_GT(rovers.GetRowCount(), 0);
    ClickRow(rovers, 0);
    ASSERT_EQ(QApplication::focusWidget(), &rovers);
}

// The ribbon's output panel as the user works it: the target list takes the keyboard and is stepped to the
// zone with the arrow keys, then "Uygula" is clicked (a ribbon button takes no keyboard from a click).
void ApplyTargetZone(ShownFrame& s, const QString& zone) {
    s.frame->RibbonBar()->SetActiveCategory(2);
    QComboBox* combo = s.frame->TargetCombo();
    combo->setFocus(Qt::MouseFocusReason);
    const int wanted = combo->findText(zone);
    ASSERT_GE(wanted, 0);
    while (combo->currentIndex() != wanted)
        QTest::keyClick(combo, combo->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(QApplication::focusWidget(), combo);
    QTest::mouseClick(s.RibbonButton(Cmd::kApplyOutput), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), combo);
}

// The menu entry of the EXCEL drop-down of the ribbon.
QAction* ExcelMenuEntry(ShownFrame& s, const QString& text) {
    QMenu* menu = s.RibbonButton(Cmd::kExportExcel)->menu();
    if (!menu) return nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

// A workbook cell as the grid shows it: numbers with the grid's decimals.
std::string AsShown(const XlsxValue* v, const std::string& shown) {
    if (!v) return {};
    if (v->type != XlsxValue::Type::Number) return v->text;
    const size_t dot = shown.find('.');
    return FormatFixed(v->number, dot == std::string::npos ? 0 : static_cast<int>(shown.size() - dot - 1));
}

enum class Keyboard { ZoneList, RibbonButton, AfterDialog, RoverGrid };

}  // namespace

// Dışa Aktar → EXCEL → Tüm Noktalar on the "Çıktı" page writes the output list, whatever held the keyboard
// when the tab was clicked; HTML and TXT are those of the output view.
TEST(RibbonPageRoute, TheOutputPageExportsTheOutputListWhereverTheKeyboardWas) {
    const struct {
        const char* name;
        Keyboard keyboard;
    } cases[] = {
        {"focus in the zone list", Keyboard::ZoneList},
        {"focus in a ribbon button", Keyboard::RibbonButton},
        {"after a modal dialog closed", Keyboard::AfterDialog},
        {"plain tab switch from the rover grid", Keyboard::RoverGrid},
    };
    const DatumZone* zone30 = nullptr;
    for (const DatumZone& z : DatumZoneTable())
        if (z.m_strName == kZone30) zone30 = &z;
    ASSERT_NE(zone30, nullptr);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownFrame s;
        ASSERT_EQ(s.doc->m_jobs.size(), 1u);
        ASSERT_NE(s.doc->m_jobs[0]->m_datumZone.m_nID, zone30->m_nID);
        ClickRoverRow(s);
        ASSERT_EQ(s.router.ActiveView(), s.frame->RoverView());
        ApplyTargetZone(s, QString::fromUtf8(kZone30));

        switch (c.keyboard) {
        case Keyboard::ZoneList: break;
        case Keyboard::RibbonButton:
            s.RibbonButton(Cmd::kApplyOutput)->setFocus(Qt::TabFocusReason);
            break;
        case Keyboard::AfterDialog: {
            // "Ayarlar": the matching options, a real modal run with the keyboard in the dialog, left with Esc.
            bool ran = false;
            s.runner.steps.push_back([&ran](QDialog& d) {
                QTimer::singleShot(0, &d, [&d, &ran] {
                    (void)QTest::qWaitFor([&d] { return QApplication::activeWindow() == &d; });
                    QWidget* focus = QApplication::focusWidget();
                    ran = d.isVisible() && d.isAncestorOf(focus);
                    if (ran) QTest::keyClick(focus, Qt::Key_Escape);
                    if (d.isVisible()) d.reject();  // never left waiting
                });
                return d.exec();
            });
            s.frame->RibbonBar()->SetActiveCategory(0);
            QTest::mouseClick(s.RibbonButton(Cmd::kMatchOptions), Qt::LeftButton);
            EXPECT_TRUE(ran);
            QApplication::setActiveWindow(s.frame.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(s.frame.get()));
            break;
        }
        case Keyboard::RoverGrid:
            ClickRow(*s.frame->RoverView()->Grid(), 0);
            break;
        }
        const bool inRibbon = c.keyboard != Keyboard::RoverGrid;
        EXPECT_EQ(s.frame->RibbonBar()->isAncestorOf(QApplication::focusWidget()), inRibbon);

        ClickTab(*s.frame->TabContainer(), PAGE_OUTPUT);
        ASSERT_EQ(s.frame->TabContainer()->GetActivePageIndex(), PAGE_OUTPUT);
        EXPECT_EQ(s.frame->RibbonBar()->isAncestorOf(QApplication::focusWidget()), inRibbon);
        CPrintView* output = s.Output();
        ASSERT_NE(output, nullptr);
        EXPECT_EQ(s.router.ActiveView(), output);

        // The ribbon as the output view has it, at once.
        s.frame->RibbonBar()->SetActiveCategory(1);
        for (int id : {Cmd::kExportHtml, Cmd::kExportTxt, Cmd::kExportNcn}) {
            EXPECT_TRUE(output->IsCommandEnabled(id)) << id;
            EXPECT_TRUE(s.RibbonButton(id)->isEnabled()) << id;
        }
        QAction* allPoints = ExcelMenuEntry(s, QStringLiteral("Tüm Noktalar"));
        ASSERT_NE(allPoints, nullptr);
        ASSERT_TRUE(allPoints->isEnabled());
        allPoints->trigger();
        ASSERT_EQ(s.opener.opened, QStringList{QString::fromStdString(s.Workbook())});

        // The workbook holds the output list: the output view's columns, every output row, in zone 30.
        XlsxSheetValues book;
        std::string error;
        ASSERT_TRUE(ReadXlsxFirstSheet(s.Workbook(), book, error)) << error;
        const CGridCtrl& grid = *output->Grid();
        const std::vector<int> columns = grid.VisibleColumns(true);
        ASSERT_EQ(book.MaxColumn(), static_cast<int>(columns.size()));
        int eastingColumn = 0, nameColumn = 0;
        for (size_t i = 0; i < columns.size(); ++i) {
            const std::string title = grid.ColumnTitle(columns[i]).toStdString();
            EXPECT_EQ(book.Text(1, static_cast<int>(i) + 1), title);
            if (title == "Sağa") eastingColumn = static_cast<int>(i) + 1;
            if (title == "Nokta Adı") nameColumn = static_cast<int>(i) + 1;
        }
        ASSERT_GT(eastingColumn, 0);
        ASSERT_GT(nameColumn, 0);
        ASSERT_EQ(s.doc->m_rovers.size(), 5u);
        ASSERT_EQ(book.MaxRow(), 1 + static_cast<int>(s.doc->m_rovers.size()));
        ASSERT_EQ(grid.GetRowCount(), static_cast<int>(s.doc->m_rovers.size()));
        std::set<std::string> names;
        for (int r = 0; r < grid.GetRowCount(); ++r) {
            for (size_t i = 0; i < columns.size(); ++i) {
                const std::string shown = grid.CellText(r, columns[i]).toStdString();
                EXPECT_EQ(AsShown(book.Find(r + 2, static_cast<int>(i) + 1), shown), shown) << "row " << r;
            }
            const std::string name = book.Text(r + 2, nameColumn);
            names.insert(name);
            const auto rover = std::find_if(s.doc->m_rovers.begin(), s.doc->m_rovers.end(),
                                            [&](const CGPSNokta* p) { return p->m_strName == name; });
            ASSERT_NE(rover, s.doc->m_rovers.end()) << name;
            const CProjXY inZone30 =
                CProjXY::FromGeodetic((*rover)->m_dSrcLat, (*rover)->m_dSrcLon, (*rover)->m_fSrcHeight, *zone30);
            ASSERT_NE(book.Find(r + 2, eastingColumn), nullptr);
            EXPECT_NEAR(book.Find(r + 2, eastingColumn)->number, inZone30.m_dEasting, 0.0005) << name;
            EXPECT_GT(std::abs(inZone30.m_dEasting - (*rover)->m_dEasting), 1000.0) << name;
        }
        EXPECT_EQ(names, (std::set<std::string>{"101", "102", "103", "201", "202"}));
        EXPECT_TRUE(s.prompt.shown.empty());
    }
}

// Each page brings back the view last active on it (on the job page the pane last clicked, the job grid at
// first; on the matching page the view of its own tab in view), a page without a command view leaves the
// frame to answer, and a view on a page not shown takes no command even when it is made active or has the
// keyboard.
TEST(RibbonPageRoute, EachPageBringsBackItsOwnView) {
    ShownFrame s;
    CMy3DTabViewContainer& tabs = *s.frame->TabContainer();
    CEslesmeView* matching = s.frame->MatchView();
    QWidget* const jobs = s.frame->JobView();
    QWidget* const rovers = s.frame->RoverView();
    QWidget* const cad = s.frame->Views().Page(PAGE_CAD);
    QWidget* const allPoints = s.frame->Views().Page(PAGE_ALL_POINTS);
    QWidget* const output = s.Output();

    // The keyboard in the ribbon throughout (but for the CAD page, whose drawing takes it when shown).
    s.frame->RibbonBar()->SetActiveCategory(2);
    s.frame->TargetCombo()->setFocus(Qt::MouseFocusReason);
    ClickTab(tabs, PAGE_OUTPUT);
    EXPECT_EQ(s.router.ActiveView(), output);
    ClickTab(tabs, PAGE_JOBS);
    EXPECT_EQ(s.router.ActiveView(), jobs) << "the job grid first";

    ClickRoverRow(s);
    s.frame->TargetCombo()->setFocus(Qt::MouseFocusReason);
    const struct {
        int page;
        int matchingTab;  // -1: left as it is
        QWidget* view;
    } steps[] = {
        {PAGE_OUTPUT, -1, output},
        {PAGE_MAP, -1, nullptr},
        {PAGE_MATCHING, -1, matching->AllMatchesView()},
        {PAGE_MATCHING, 2, matching->UnmatchedView()},
        {PAGE_ALL_POINTS, -1, allPoints},
        {PAGE_MATCHING, -1, matching->UnmatchedView()},
        {PAGE_MATCHING, 1, matching->BeyondLimitsView()},
        {PAGE_JOBS, -1, rovers},
        {PAGE_CAD, -1, cad},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "page " << step.page << ", tab " << step.matchingTab);
        if (tabs.GetActivePageIndex() != step.page) ClickTab(tabs, step.page);
        if (step.matchingTab >= 0) ClickTab(*matching->Tabs(), step.matchingTab);
        EXPECT_EQ(tabs.GetActivePageIndex(), step.page);
        if (step.page != PAGE_CAD) EXPECT_EQ(QApplication::focusWidget(), s.frame->TargetCombo());
        EXPECT_EQ(s.router.ActiveView(), step.view);
    }
    s.frame->TargetCombo()->setFocus(Qt::MouseFocusReason);
    // The map page has no command view: the frame answers, as it does for its own commands.
    ClickTab(tabs, PAGE_MAP);
    EXPECT_EQ(s.router.ActiveView(), nullptr);
    EXPECT_TRUE(s.router.IsEnabled(Cmd::kExportExcel));
    EXPECT_FALSE(s.router.IsEnabled(Cmd::kExportHtml));
    EXPECT_TRUE(s.router.IsEnabled(Cmd::kOpenRw5));

    // On the output page a grid not shown, made active as the matching commands make the job grid, does not
    // take the commands; the job page takes it up when it is shown again.
    ClickTab(tabs, PAGE_OUTPUT);
    s.router.SetActiveView(jobs);
    EXPECT_EQ(s.router.ActiveView(), output);
    EXPECT_TRUE(s.router.IsEnabled(Cmd::kExportHtml));
    ClickTab(tabs, PAGE_JOBS);
    EXPECT_EQ(s.router.ActiveView(), jobs);

    // Nor does a grid not shown that the keyboard lands in; the job page, shown again, brings it back active.
    ClickTab(tabs, PAGE_OUTPUT);
    s.frame->RoverView()->Grid()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), s.frame->RoverView()->Grid());
    EXPECT_EQ(s.router.ActiveView(), output);
    EXPECT_TRUE(s.router.IsEnabled(Cmd::kExportHtml));
    ClickTab(tabs, PAGE_JOBS);
    EXPECT_EQ(s.router.ActiveView(), rovers);

    // The matching commands still make the job grid active on the job page.
    s.frame->matchSettingsDialog = [](QWidget*, MatchSettings&) { return false; };
    s.frame->RibbonBar()->SetActiveCategory(0);
    QTest::mouseClick(s.RibbonButton(Cmd::kMatchOptions), Qt::LeftButton);
    EXPECT_EQ(s.router.ActiveView(), jobs);
}
