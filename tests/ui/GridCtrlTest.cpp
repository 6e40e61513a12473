// The grid control and the shared frame of the grid views: row colours given as Windows values, row ids,
// the order of selected rows, the selection notice of an emptied grid, icons and the context menu.
#include "GridCommandIds.h"
#include "GridTestSupport.h"
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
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

TEST_P(GridColours, WindowsValuesBecomeTheirColours) {
    const ColourCase c = GetParam();
    std::unique_ptr<CGridCtrl> grid(GridWithRows(1));
    grid->SetRowColor(0, c.colorRef);
    const QColor shown = grid->Model().data(grid->Model().index(0, 1), Qt::BackgroundRole).value<QColor>();
    EXPECT_EQ(shown, QColor(c.r, c.g, c.b));
    EXPECT_EQ(grid->RowColor(0), c.colorRef);
}

INSTANTIATE_TEST_SUITE_P(Table, GridColours,
                         ::testing::Values(ColourCase{kRowGreen, 0, 255, 0}, ColourCase{kRowRed, 255, 0, 0},
                                           ColourCase{kRowWhite, 255, 255, 255},
                                           ColourCase{kRowLightYellow, 255, 255, 150}),
                         [](const auto& info) { return "Colour" + std::to_string(info.param.colorRef); });

TEST(GridCtrl, RowsCarryIdsAndIconsAndDefaultBackground) {
    std::unique_ptr<CGridCtrl> grid(GridWithRows(3));
    EXPECT_EQ(grid->RowId(2), 102);
    EXPECT_EQ(grid->RowId(3), -1);
    EXPECT_EQ(grid->FindRowById(101), 1);
    EXPECT_EQ(grid->FindRowById(7), -1);
    EXPECT_EQ(grid->CellValue(2, 1).toInt(), 20);
    EXPECT_FALSE(grid->RowColor(0).has_value());
    const auto& m = grid->Model();
    EXPECT_FALSE(m.data(m.index(0, 0), Qt::DecorationRole).isNull());
    EXPECT_TRUE(m.data(m.index(0, 1), Qt::DecorationRole).isNull());
    EXPECT_EQ(m.data(m.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
}

TEST(GridCtrl, SelectedRowsFollowTheOrderOfSelection) {
    std::unique_ptr<CGridCtrl> grid(GridWithRows(5));
    EXPECT_EQ(grid->CurrentRow(), -1);
    grid->SelectSingleRow(3);
    grid->AddRowToSelection(1);
    grid->AddRowToSelection(4);
    EXPECT_EQ(grid->SelectedRows(), (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(grid->CurrentRow(), 4);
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
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(grid->GetRowCount(), 0);
    EXPECT_FALSE(grid->HasSelection());
    EXPECT_EQ(grid->CurrentRow(), -1);
}

TEST(GridViews, RightClickShowsTheViewsMenuWithItsEnablingAtThatMoment) {
    JobPage page;
    ASSERT_TRUE(page.Open(SampleJob("radio.rw5")));
    page.splitter->show();
    page.SelectJob(page.doc->m_jobs[0]->m_nID);
    QWidget* viewport = page.BaseGrid().viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 10), viewport->mapToGlobal(QPoint(20, 10)));
    QApplication::sendEvent(viewport, &event);
    QMenu* menu = page.bases->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (QAction* a : menu->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isEnabled() ? "+" : "."));
    EXPECT_EQ(items.join('|').toStdString(),
              "Referansı Düzelt....|Seçili Nokta için Proses.|Toplu Proses.|"
              "Aynı olan Referans Noktaları Birleştir+|-|Düzeltilmiş Referansı Resetle.");
    menu->close();
}

TEST(GridViews, CommandsOfAVanishedObjectDoNothing) {
    JobPage page;
    ASSERT_TRUE(page.Open(SampleJob("radio.rw5")));
    page.SelectJob(page.doc->m_jobs[0]->m_nID);
    page.SelectBase(page.doc->m_jobs[0]->m_bases[0]->m_nID);
    ASSERT_TRUE(page.bases->IsCommandEnabled(GridCmd::kCorrectReference));
    // The job leaves the document behind the grids' back; the rows still show its ids.
    CJobHeader* job = page.doc->m_jobs[0];
    page.doc->m_jobs.clear();
    page.bases->ExecuteCommand(GridCmd::kCorrectReference);
    page.jobs->ExecuteCommand(GridCmd::kChangeZone);
    EXPECT_TRUE(page.runner.seen.empty()) << "no dialog for an object that is gone";
    EXPECT_FALSE(page.bases->IsCommandEnabled(GridCmd::kCorrectReference)) << "flags recomputed after the command";
    page.doc->m_jobs.push_back(job);
}
