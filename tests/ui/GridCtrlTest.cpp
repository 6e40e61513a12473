// The grid control and the shared frame of the grid views: row colours given as Windows values, row ids,
// the order of selected rows, the selection notice of an emptied grid, icons and the context menu.
#include "CGridRowDelegate.h"
#include "GridCommandIds.h"
#include "GridTestSupport.h"
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QStyle>
#include <gtest/gtest.h>

using namespace gridtest;

namespace {

struct ColourCase {
    uint32_t colorRef;
    int r, g, b;
};

class GridColours : public ::testing::TestWithParam<ColourCase> {};

CGridCtrl* GridWithRows(int rows) {
    auto* grid = new CGridCtrl;
    grid->InsertColumn("A", 50);
    grid->InsertColumn("B", 50, Qt::AlignRight);
    for (int r = 0; r < rows; ++r) grid->AddRow(100 + r, {QString::number(r), r * 10}, 0, ICON_ROVER);
    return grid;
}

}  // namespace

// Each case sets the colour on row 0 and reads it back two ways: as the QColor the model gives for
// the background of a cell in column 1, and as the stored Windows value from RowColor, which must
// come back unchanged.
TEST_P(GridColours, WindowsValuesBecomeTheirColours) {
    const ColourCase c = GetParam();
    std::unique_ptr<CGridCtrl> grid(GridWithRows(1));
    grid->SetRowColor(0, c.colorRef);
    const QColor shown = grid->Model().data(grid->Model().index(0, 1), Qt::BackgroundRole).value<QColor>();
    EXPECT_EQ(shown, QColor(c.r, c.g, c.b));
    EXPECT_EQ(grid->RowColor(0), c.colorRef);
}

// The case name is built from the decimal Windows value, so each of the four cases gets its own
// name made only of letters and digits, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Table, GridColours,
                         ::testing::Values(ColourCase{kRowGreen, 0, 255, 0}, ColourCase{kRowRed, 255, 0, 0},
                                           ColourCase{kRowWhite, 255, 255, 255},
                                           ColourCase{kRowLightYellow, 255, 255, 150}),
                         [](const auto& info) { return "Colour" + std::to_string(info.param.colorRef); });

struct ColumnCase {
    const char* view;
    int column;
    const char* title;
    int width;
    Qt::Alignment alignment;
};

// One entry per column of the job page's three grids: 4 job columns, 5 base columns and 24 rover
// columns, the counts the test checks. Base columns are left-aligned, while every rover column is
// right-aligned.
const ColumnCase kColumnCases[] = {
    {"job", 0, "Ölçü Başlangıcı", 100, Qt::AlignLeft},
    {"job", 1, "İş Adı", 100, Qt::AlignLeft},
    {"job", 2, "Datum", 100, Qt::AlignRight},
    {"job", 3, "Dilim Orta M.", 100, Qt::AlignRight},
    {"base", 0, "Referans Adı", 100, Qt::AlignLeft},
    {"base", 1, "Sağa", 90, Qt::AlignLeft},
    {"base", 2, "Yukarı", 90, Qt::AlignLeft},
    {"base", 3, "Elipsoit Yüksekliği", 80, Qt::AlignLeft},
    {"base", 4, "Anten Yüksekliği", 80, Qt::AlignLeft},
    {"rover", 0, "Sıra", 30, Qt::AlignRight},
    {"rover", 1, "Gezici Nokta Adı", 80, Qt::AlignRight},
    {"rover", 2, "Oturum Zamanı", 90, Qt::AlignRight},
    {"rover", 3, "Sağa", 70, Qt::AlignRight},
    {"rover", 4, "Yukarı", 70, Qt::AlignRight},
    {"rover", 5, "Elipsoit Yüksekliği", 80, Qt::AlignRight},
    {"rover", 6, "Epok", 30, Qt::AlignRight},
    {"rover", 7, "Ölçü Aralığı", 50, Qt::AlignRight},
    {"rover", 8, "Uydu Sayısı", 50, Qt::AlignRight},
    {"rover", 9, "hRms", 60, Qt::AlignRight},
    {"rover", 10, "vRms", 60, Qt::AlignRight},
    {"rover", 11, "PDOP", 60, Qt::AlignRight},
    {"rover", 12, "Ağ", 50, Qt::AlignRight},
    {"rover", 13, "Mesaj Tipi", 80, Qt::AlignRight},
    {"rover", 14, "Durum", 60, Qt::AlignRight},
    {"rover", 15, "Ölçü Tipi", 50, Qt::AlignRight},
    {"rover", 16, "Anten Yük.", 30, Qt::AlignRight},
    {"rover", 17, "Enlem", 80, Qt::AlignRight},
    {"rover", 18, "Boylam", 80, Qt::AlignRight},
    {"rover", 19, "Kod", 80, Qt::AlignRight},
    {"rover", 20, "Anten Ölçü Şekli", 80, Qt::AlignRight},
    {"rover", 21, "TransDucer Yüksekliği", 80, Qt::AlignRight},
    {"rover", 22, "Su Dip Yüksekliği", 80, Qt::AlignRight},
    {"rover", 23, "Dip Derinliği", 80, Qt::AlignRight},
};

class GridColumns : public ::testing::TestWithParam<ColumnCase> {};

// The view name picks the grid; any name other than job or base means the rover grid.
TEST_P(GridColumns, TitleWidthAndAlignmentBeforeTheFirstFill) {
    const ColumnCase& c = GetParam();
    JobPage page;
    const std::string view = c.view;
    const CGridCtrl& grid = view == "job" ? page.JobGrid() : view == "base" ? page.BaseGrid() : page.RoverGrid();
    const int count = view == "job" ? 4 : view == "base" ? 5 : 24;
    // The count is asserted before any column is read, so a grid with fewer columns stops the case
    // instead of indexing past its end.
    ASSERT_EQ(grid.GetColumnCount(), count);
    EXPECT_EQ(grid.ColumnTitle(c.column).toStdString(), c.title);
    // The model keeps the declared width even when the header shows the column wider, to fit its
    // title.
    EXPECT_EQ(grid.Model().ColumnAt(c.column).width, c.width);
    // Shown as wide as that, or as its title where the title is wider.
    if (grid.IsColumnVisible(c.column))
        EXPECT_EQ(grid.horizontalHeader()->sectionSize(c.column),
                  std::max(c.width, grid.horizontalHeader()->sectionSizeHint(c.column)));
    // The vertical alignment flags are masked off, so only left or right is compared.
    EXPECT_EQ(grid.Model().ColumnAt(c.column).alignment & Qt::AlignHorizontal_Mask, c.alignment);
}

// Names such as rover23 stay unique, since a view never repeats a column index.
INSTANTIATE_TEST_SUITE_P(Table, GridColumns, ::testing::ValuesIn(kColumnCases), [](const auto& info) {
    return std::string(info.param.view) + std::to_string(info.param.column);
});

TEST(GridCtrl, AFillWidensColumnsToTheirContentsAndTitles) {
    std::unique_ptr<CGridCtrl> grid(new CGridCtrl);
    grid->InsertColumn(QString::fromUtf8("Anten Yüksekliği Uzun Başlık"), 30);
    grid->InsertColumn("B", 30);
    grid->InsertColumn("C", 500);
    grid->AddRow(1, {QString("1"), QString("4419236.099 4419236.099"), QString("x")});
    // Column 0 is declared 30 wide but has a long title, column 1 holds text wider than 30, and
    // column 2 is already 500 wide. Fitting widens the first two and must not narrow the third.
    grid->FitColumnsToContents();
    EXPECT_GE(grid->columnWidth(0), grid->horizontalHeader()->sectionSizeHint(0)) << "title shown whole";
    EXPECT_GT(grid->columnWidth(0), 30);
    EXPECT_GE(grid->columnWidth(1), grid->fontMetrics().horizontalAdvance("4419236.099 4419236.099"))
        << "contents shown whole";
    EXPECT_GT(grid->columnWidth(1), 30);
    EXPECT_EQ(grid->columnWidth(2), 500) << "a wider column stays";
}

// A list of 100,000 rows shows its running number whole at every zoom, the last rows' included, although
// only the first rows are in sight when the columns are fitted.
TEST(GridCtrl, TheWidestRunningNumberIsShownWholeAtEveryZoom) {
    std::unique_ptr<CGridCtrl> grid(new CGridCtrl);
    grid->InsertColumn(QString::fromUtf8("Sıra"), 30, Qt::AlignRight);
    grid->InsertColumn(QString::fromUtf8("Nokta Adı"), 80, Qt::AlignRight);
    grid->SetZoomRange(0.1, 4.0);
    grid->resize(600, 400);
    const int rows = 100000;
    // The source makes rows only when asked, so 100,000 rows are never all built. Running numbers
    // are r+1, so the last row shows 100000, the widest text in the column.
    grid->Model().SetRowSource(rows, [](int r) {
        CGridModel::Row row;
        row.id = r;
        row.cells = {r + 1, QString("N%1").arg(r % 7)};
        return row;
    });
    grid->FitColumnsToContents();
    // 0.5 appears twice, so zooming back out after 2.0 is checked as well.
    for (double scale : {1.0, 0.5, 0.25, 2.0, 0.5}) {
        SCOPED_TRACE(scale);
        grid->SetScale(scale);
        // What the view draws in a cell: its width less the text margins on both sides.
        const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid.get()) + 1;
        // Row 0 shows 1, row rows-72 shows 99928 (five digits) and the last row shows 100000 (six
        // digits). Only row 0 is in sight when the columns are fitted.
        for (int row : {0, rows - 72, rows - 1}) {
            const QString text = grid->CellText(row, 0);
            // elidedText returns the text unchanged only when it fits the given width, so equality
            // means the number is not cut.
            EXPECT_EQ(grid->fontMetrics().elidedText(text, Qt::ElideRight, grid->columnWidth(0) - 2 * margin), text)
                << text.toStdString() << " in " << grid->columnWidth(0);
        }
    }
}

struct TextColourCase {
    QColor background;
    bool white;
};

class SelectedRowText : public ::testing::TestWithParam<TextColourCase> {};

// Dark backgrounds expect white text and light ones do not; black and white are the two ends.
TEST_P(SelectedRowText, TheTextColourThatStandsOut) {
    EXPECT_EQ(CGridRowDelegate::PrefersWhiteText(GetParam().background), GetParam().white)
        << GetParam().background.name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, SelectedRowText,
                         ::testing::Values(TextColourCase{QColor(161, 63, 89), true},    // red mixed with blue
                                           TextColourCase{QColor(21, 203, 89), false},   // green mixed with blue
                                           TextColourCase{QColor(162, 203, 226), false}, // white mixed with blue
                                           TextColourCase{QColor(0, 0, 0), true},
                                           TextColourCase{QColor(255, 255, 255), false}));

// Rows from GridWithRows have ids 100+r and cells r and r*10.
TEST(GridCtrl, RowsCarryIdsAndIconsAndDefaultBackground) {
    std::unique_ptr<CGridCtrl> grid(GridWithRows(3));
    EXPECT_EQ(grid->RowId(2), 102);
    // An index past the last row and an unknown id both give -1.
    EXPECT_EQ(grid->RowId(3), -1);
    EXPECT_EQ(grid->FindRowById(101), 1);
    EXPECT_EQ(grid->FindRowById(7), -1);
    EXPECT_EQ(grid->CellValue(2, 1).toInt(), 20);
    // A row whose colour was never set has no value, not a default colour.
    EXPECT_FALSE(grid->RowColor(0).has_value());
    const auto& m = grid->Model();
    // The icon is shown only in column 0 and nowhere else in the row.
    EXPECT_FALSE(m.data(m.index(0, 0), Qt::DecorationRole).isNull());
    EXPECT_TRUE(m.data(m.index(0, 1), Qt::DecorationRole).isNull());
    EXPECT_EQ(m.data(m.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
}

// A list too long to hold (millions of matched pairs) is shown through a row source: its rows look and act
// as held rows, and a change to one of them takes them all in as held rows, unchanged.
TEST(GridCtrl, RowsOfASourceActAsHeldRows) {
    // Both grids get the same two columns but no rows: one will read its rows from a source, the
    // other holds the same rows.
    std::unique_ptr<CGridCtrl> source(GridWithRows(0)), held(GridWithRows(0));
    // Row 1 gets a light yellow background, and row 2 gets red text only in column 1; the empty
    // QColor leaves column 0 plain. This lets colours and their absence both be compared.
    const auto rowOf = [](int r) {
        CGridModel::Row row;
        row.id = 100 + r;
        row.cells = {QString::number(r), r * 10};
        row.iconColumn = 0;
        row.icon = ICON_ROVER;
        if (r == 1) row.background = ColorFromColorRef(kRowLightYellow);
        if (r == 2) row.textColors = {QColor(), ColorFromColorRef(kRowRed)};
        return row;
    };
    // Counts every call into the source, to show that rows are built lazily.
    int made = 0;
    source->Model().SetRowSource(4, [&](int r) {
        ++made;
        return rowOf(r);
    });
    EXPECT_EQ(made, 0) << "no row is made before it is asked for";
    std::vector<CGridModel::Row> rows;
    for (int r = 0; r < 4; ++r) rows.push_back(rowOf(r));
    held->AddRows(rows);

    // The comparison covers ids, row colours, texts, text colours, and whether each display role
    // is set at all. An ASSERT here leaves only the lambda, not the test.
    const auto same = [&](const char* when) {
        ASSERT_EQ(source->GetRowCount(), held->GetRowCount()) << when;
        for (int r = 0; r < held->GetRowCount(); ++r) {
            EXPECT_EQ(source->RowId(r), held->RowId(r)) << when << " " << r;
            EXPECT_EQ(source->RowColor(r), held->RowColor(r)) << when << " " << r;
            for (int c = 0; c < 2; ++c) {
                EXPECT_EQ(source->CellText(r, c), held->CellText(r, c)) << when << " " << r << "," << c;
                EXPECT_EQ(source->CellTextColor(r, c), held->CellTextColor(r, c)) << when << " " << r << "," << c;
                for (int role : {Qt::DecorationRole, Qt::ForegroundRole, Qt::BackgroundRole})
                    EXPECT_EQ(source->Model().data(source->Model().index(r, c), role).isNull(),
                              held->Model().data(held->Model().index(r, c), role).isNull())
                        << when << " " << r << "," << c << " role " << role;
            }
        }
    };
    same("from the source");
    EXPECT_EQ(source->FindRowById(103), 3);
    EXPECT_EQ(source->RowId(4), -1);
    // A row is selected before the change, so the test can check that the selection survives the
    // rows being taken in.
    source->SelectSingleRow(2);
    EXPECT_EQ(source->CurrentRow(), 2);

    // A change takes the rows in; the selection and every other row stay.
    for (CGridCtrl* grid : {source.get(), held.get()}) grid->SetCellValue(1, 0, QStringLiteral("bir"));
    same("after a change");
    EXPECT_EQ(source->CellText(1, 0).toStdString(), "bir");
    EXPECT_EQ(source->CurrentRow(), 2);
    // Id 104 follows the ids 100 to 103 already there; the add must extend the taken-in rows the
    // same way in both grids.
    for (CGridCtrl* grid : {source.get(), held.get()}) grid->AddRow(104, {QStringLiteral("4"), 40});
    same("after a row was added");

    // Emptying drops a source.
    source->Model().SetRowSource(2, rowOf);
    // After RemoveAll, a newly added row is the only row, so nothing of the two-row source
    // remains.
    source->RemoveAll();
    EXPECT_EQ(source->GetRowCount(), 0);
    source->AddRow(7, {QStringLiteral("x"), 1});
    EXPECT_EQ(source->GetRowCount(), 1);
    EXPECT_EQ(source->RowId(0), 7);
}

TEST(GridCtrl, SelectedRowsFollowTheOrderOfSelection) {
    std::unique_ptr<CGridCtrl> grid(GridWithRows(5));
    EXPECT_EQ(grid->CurrentRow(), -1);
    // Rows are selected as 3, 1, 4, and SelectedRows reports them in that order, not sorted; the
    // current row is the last one added.
    grid->SelectSingleRow(3);
    grid->AddRowToSelection(1);
    grid->AddRowToSelection(4);
    EXPECT_EQ(grid->SelectedRows(), (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(grid->CurrentRow(), 4);
    // Ctrl+click on the focused row takes it out of the selection; it is no longer the current row.
    grid->selectionModel()->setCurrentIndex(grid->Model().index(4, 0),
                                            QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    EXPECT_EQ(grid->SelectedRows(), (std::vector<int>{3, 1}));
    // The test expects 3, the first row left in the order of selection, rather than the lowest
    // row, 1.
    EXPECT_EQ(grid->CurrentRow(), 3);
    // Row 4 is selected again, so the range selection below has to replace a selection built in
    // order.
    grid->AddRowToSelection(4);
    // A range is listed top to bottom.
    grid->selectionModel()->select(QItemSelection(grid->Model().index(0, 0), grid->Model().index(2, 1)),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(grid->SelectedRows(), (std::vector<int>{0, 1, 2}));
}

TEST(GridCtrl, EmptyingTheGridClearsTheSelectionAndSaysSo) {
    std::unique_ptr<CGridCtrl> grid(GridWithRows(3));
    grid->SelectSingleRow(1);
    QSignalSpy spy(grid.get(), &CGridCtrl::GridSelChanged);
    grid->RemoveAll();
    // Exactly one GridSelChanged is expected, so the emptied selection is announced once, not once
    // per row.
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(grid->GetRowCount(), 0);
    EXPECT_FALSE(grid->HasSelection());
    EXPECT_EQ(grid->CurrentRow(), -1);
}

TEST(GridViews, RightClickShowsTheViewsMenuWithItsEnablingAtThatMoment) {
    JobPage page;
    ASSERT_TRUE(page.Open(SampleJob("radio.rw5")));
    page.splitter->show();
    // Only the job is chosen and no base row is selected. In the expected menu, only the merge
    // item is enabled.
    page.SelectJob(page.doc->m_jobs[0]->m_nID);
    QWidget* viewport = page.BaseGrid().viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 10), viewport->mapToGlobal(QPoint(20, 10)));
    QApplication::sendEvent(viewport, &event);
    QMenu* menu = page.bases->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QStringList items;
    // Each item is written as its text plus "+" when enabled or "." when disabled, with "-" for a
    // separator, so the whole menu compares as one string.
    for (QAction* a : menu->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isEnabled() ? "+" : "."));
    EXPECT_EQ(items.join('|').toStdString(),
              "Referansı Düzelt....|Seçili Nokta için Proses.|Toplu Proses.|"
              "Aynı olan Referans Noktaları Birleştir+|-|Düzeltilmiş Referansı Resetle.");
    EXPECT_EQ(menu->actions().front()->statusTip().toStdString(), "Seçili noktaya ait özellikler");
    // The menu is closed so it does not stay open after the test.
    menu->close();
}

TEST(GridViews, CommandsOfAVanishedObjectDoNothing) {
    JobPage page;
    ASSERT_TRUE(page.Open(SampleJob("radio.rw5")));
    page.SelectJob(page.doc->m_jobs[0]->m_nID);
    page.SelectBase(page.doc->m_jobs[0]->m_bases[0]->m_nID);
    // This precondition shows the command was enabled while the job was still in the document.
    ASSERT_TRUE(page.bases->IsCommandEnabled(GridCmd::kCorrectReference));
    // The job leaves the document behind the grids' back; the rows still show its ids.
    CJobHeader* job = page.doc->m_jobs[0];
    page.doc->m_jobs.clear();
    page.bases->ExecuteCommand(GridCmd::kCorrectReference);
    page.jobs->ExecuteCommand(GridCmd::kChangeZone);
    // runner.seen records each dialog the commands ran; it stays empty because both commands found
    // no object for their ids.
    EXPECT_TRUE(page.runner.seen.empty()) << "no dialog for an object that is gone";
    EXPECT_FALSE(page.bases->IsCommandEnabled(GridCmd::kCorrectReference)) << "flags recomputed after the command";
    page.doc->m_jobs.push_back(job);
}
