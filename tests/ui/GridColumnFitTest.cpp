// How a grid control sizes its columns: titles whole from the start, contents fitted up to a third of the
// grid's width, a longer text shown cut with its whole text as the cell's tooltip, and a cut column that
// follows the grid's width until the user sizes it.
#include "CGridCtrl.h"
#include "CGridRowDelegate.h"
#include "ToolTipProbe.h"
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>
#include <memory>

using testsupport::ToolTipOver;

namespace {

const QString kLongName = QStringLiteral("UZUNNOKTA").repeated(22) + u'A';  // 199 letters, the longest name

enum { NAME, EASTING, NORTHING };

// A point list as the application shows one: a name column and two coordinates, right-aligned, one point with
// a short name and one with the longest name a point may have.
std::unique_ptr<CGridCtrl> PointGrid() {
    auto grid = std::make_unique<CGridCtrl>();
    grid->InsertColumn(QString::fromUtf8("Nokta Adı"), 80, Qt::AlignRight);
    grid->InsertColumn(QString::fromUtf8("Sağa"), 70, Qt::AlignRight);
    grid->InsertColumn(QString::fromUtf8("Yukarı"), 70, Qt::AlignRight);
    grid->AddRow(1, {QStringLiteral("101"), QStringLiteral("482309.537"), QStringLiteral("4419236.099")});
    grid->AddRow(2, {kLongName, QStringLiteral("482378.519"), QStringLiteral("4419306.544")});
    return grid;
}

void ShowAt(CGridCtrl& grid, int width) {
    grid.resize(width, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QApplication::processEvents();
}

int TitleWidth(const CGridCtrl& grid, int column) { return grid.horizontalHeader()->sectionSizeHint(column); }

// Whether the column lies whole within what the grid shows.
bool InView(const CGridCtrl& grid, int column) {
    return grid.columnViewportPosition(column) >= 0 &&
           grid.columnViewportPosition(column) + grid.columnWidth(column) <= grid.viewport()->width();
}

}  // namespace

// However wide the grid, the longest name takes a third of it and the coordinates stay in view, whole; the
// name is cut (elided) and its cell's tooltip holds it whole, while the short name and the coordinates are
// shown whole and have no tooltip. The cell's value stays whole.
TEST(GridColumnFit, ALongNameStopsAtAThirdOfTheGridAndShowsWholeAsItsTooltip) {
    for (int width : {480, 900, 1600}) {
        SCOPED_TRACE(width);
        std::unique_ptr<CGridCtrl> grid = PointGrid();
        ShowAt(*grid, width);
        grid->FitColumnsToContents();
        EXPECT_EQ(grid->columnWidth(NAME), std::max(TitleWidth(*grid, NAME), width / CGridCtrl::kFittedColumnShare));
        EXPECT_EQ(grid->textElideMode(), Qt::ElideRight);
        EXPECT_TRUE(grid->IsCellCut(1, NAME));
        EXPECT_FALSE(grid->IsCellCut(0, NAME));
        for (int c : {EASTING, NORTHING}) {
            EXPECT_TRUE(InView(*grid, c)) << c;
            for (int row : {0, 1}) EXPECT_FALSE(grid->IsCellCut(row, c)) << row << "," << c;
        }
        EXPECT_EQ(ToolTipOver(*grid, 1, NAME).remove(u'\n'), kLongName);
        EXPECT_EQ(ToolTipOver(*grid, 0, NAME), QString());
        EXPECT_EQ(ToolTipOver(*grid, 1, NORTHING), QString());
        EXPECT_EQ(grid->CellText(1, NAME), kLongName);
    }
}

// A list filled while its page is hidden (the grid not yet laid out, a hundred pixels wide) shows its numbers
// whole and its long name at a third of the grid once the page is shown; the cut column follows the grid's
// width, at any zoom, until the user sizes it.
TEST(GridColumnFit, ACutColumnFollowsTheGridsWidthUntilTheUserSizesIt) {
    std::unique_ptr<CGridCtrl> grid = PointGrid();
    grid->SetZoomRange(0.1, 4.0);
    grid->resize(100, 300);
    grid->FitColumnsToContents();
    ShowAt(*grid, 1200);
    EXPECT_EQ(grid->columnWidth(NAME), 400);
    for (int c : {EASTING, NORTHING}) EXPECT_FALSE(grid->IsCellCut(1, c)) << c;

    for (int width : {600, 1500, 900}) {
        SCOPED_TRACE(width);
        grid->resize(width, 300);
        QApplication::processEvents();
        EXPECT_EQ(grid->columnWidth(NAME), width / CGridCtrl::kFittedColumnShare);
        EXPECT_TRUE(InView(*grid, NORTHING));
    }
    // Zoomed, the name keeps to its limit and the coordinates are fitted to their larger text.
    for (double scale : {2.0, 0.5, 1.0}) {
        SCOPED_TRACE(scale);
        grid->SetScale(scale);
        EXPECT_EQ(grid->columnWidth(NAME), grid->FittedColumnLimit(NAME));
        EXPECT_TRUE(grid->IsCellCut(1, NAME));
        for (int c : {EASTING, NORTHING}) EXPECT_FALSE(grid->IsCellCut(1, c)) << c;
    }
    // A fill with shorter names keeps the column as it is, as any fitted column.
    grid->SetCellValue(1, NAME, QStringLiteral("102"));
    grid->FitColumnsToContents();
    EXPECT_EQ(grid->columnWidth(NAME), 300);
    grid->SetCellValue(1, NAME, kLongName);
    grid->FitColumnsToContents();

    // A width the user gives the column stays when the grid's width changes, and a wider one when the grid is
    // filled again too.
    const struct {
        int chosen;
        bool fill;
    } choices[] = {{150, false}, {700, false}, {700, true}};
    for (const auto& c : choices) {
        SCOPED_TRACE(c.chosen);
        grid->horizontalHeader()->resizeSection(NAME, c.chosen);
        for (int width : {1200, 600}) {
            grid->resize(width, 300);
            QApplication::processEvents();
            if (c.fill) grid->FitColumnsToContents();
            EXPECT_EQ(grid->columnWidth(NAME), c.chosen) << width;
        }
    }
}

// Every column shows its title whole from the start, before any fill: when it is made, when its title
// changes and when it is shown again; a column made wider than its title keeps its width.
TEST(GridColumnFit, EveryColumnShowsItsTitleWhole) {
    CGridCtrl grid;
    grid.InsertColumn(QString::fromUtf8("Elipsoit Yüksekliği"), 30);
    grid.InsertColumn(QString::fromUtf8("Sıra"), 200);
    grid.InsertColumn(QString::fromUtf8("Dip"), 30);
    EXPECT_EQ(grid.columnWidth(0), TitleWidth(grid, 0));
    EXPECT_GT(grid.columnWidth(0), 30);
    EXPECT_EQ(grid.columnWidth(1), 200);
    grid.SetColumnTitle(0, QString::fromUtf8("Su Yüzey Yüksekliği (ortometrik)"));
    EXPECT_EQ(grid.columnWidth(0), TitleWidth(grid, 0));
    grid.SetColumnVisible(2, false);
    grid.SetColumnTitle(2, QString::fromUtf8("Dip Derinliği"));
    grid.SetColumnVisible(2, true);
    EXPECT_EQ(grid.columnWidth(2), TitleWidth(grid, 2));
}

// A tooltip's lines are no wider than asked, broken between words where there are words and anywhere in one
// long word; together they are the text. A name the tooltip would read as markup is shown as written.
TEST(GridColumnFit, TooltipLinesAreTheWholeTextWithinTheWidth) {
    const QFont font = QToolTip::font();
    const QFontMetrics metrics(font);
    const int maxWidth = 300;
    const struct {
        const char* name;
        QString text;
        int minLines;
    } cases[] = {
        {"one long word", kLongName, 3},
        {"words", QString::fromUtf8("KUZEY POLİGON NOKTASI ").repeated(8), 3},
        {"short", QStringLiteral("101"), 1},
        {"spaces kept", QStringLiteral("A  B   C"), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString tip = CGridRowDelegate::ToolTipText(c.text, font, maxWidth);
        const QStringList lines = tip.split(u'\n');
        EXPECT_GE(lines.size(), c.minLines);
        EXPECT_EQ(lines.join(QString()), c.text);
        for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line.trimmed()), maxWidth) << line.toStdString();
    }
    const QString markup = CGridRowDelegate::ToolTipText(QStringLiteral("<b>P1</b>"), font, maxWidth);
    EXPECT_TRUE(markup.contains(QStringLiteral("&lt;b&gt;P1&lt;/b&gt;"))) << markup.toStdString();
    EXPECT_FALSE(markup.contains(QStringLiteral("<b>")));
}
