// The "Çıktı" page in the real main frame: its columns per output format, its flags, its exports (HTML,
// text table, NCN of the output list, the grid workbook handed to a recording opener), and the grid tools
// every grid view shares: copy, select all, find, column chooser, status-bar zoom and the zoom dialog.
#include "CGridColumnChooser.h"
#include "CGridFindDialog.h"
#include "CMy3DTabViewContainer.h"
#include "CPrintView.h"
#include "CTumNoktaView.h"
#include "CZoomDialog.h"
#include "CommandIds.h"
#include "DesktopOpener.h"
#include "FrameTestSupport.h"
#include "GridCommandIds.h"
#include "GridTestSupport.h"
#include "NumberText.h"
#include "XlsxSheetReader.h"
#include <QClipboard>
#include <QHeaderView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using frametest::FrameSession;

namespace {

// Each test builds its own fixture: a frame session over the sample job "radio.rw5", with the
// output page's view in `view`. `Grid()` dereferences that view without a check, so tests that
// need a non-null view assert it before using the grid.
struct OutputPage : FrameSession {
    OutputPage() {
        // The dialog runner is shared between tests. It is cleared before this test scripts
        // anything, so save paths or dialog steps left over from an earlier test are not used
        // here.
        gridtest::SharedRunner().Clear();
        EXPECT_TRUE(doc->OnOpenDocument(frametest::SampleJob("radio.rw5")));
        // qobject_cast returns null if the output page is not a CPrintView; the first test asserts
        // against that.
        view = qobject_cast<CPrintView*>(frame->Views().Page(PAGE_OUTPUT));
    }
    CGridCtrl& Grid() const { return *view->Grid(); }
    // The "Çıktı" tab shown: its view takes the ribbon's and the status bar's commands.
    void ShowPage() const {
        frame->TabContainer()->SetActivePageIndex(PAGE_OUTPUT);
        EXPECT_EQ(router.ActiveView(), view);
    }
    std::vector<int> Visible() const { return Grid().VisibleColumns(false); }
    // Export targets go under the session's temporary folder, so each test writes only to its own
    // files.
    std::string File(const std::string& name) const { return (temp.path / name).string(); }
    CPrintView* view = nullptr;
    gridtest::ScriptedDialogRunner& runner = gridtest::SharedRunner();
};

// Binary mode keeps every "\r\n" as written, which the line-ending checks on the exports depend
// on. A file that failed to open yields an empty string, so a later prefix check fails rather than
// crashes.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(OutputPage, ColumnsFollowTheFormatAndFlagsFollowTheRows) {
    OutputPage page;
    ASSERT_NE(page.view, nullptr);
    // The sample job gives five output rows, and the default layout shows columns 0 to 10.
    EXPECT_EQ(page.Grid().GetRowCount(), 5);
    EXPECT_EQ(page.Visible(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(page.view->IsCommandEnabled(Cmd::kExportNcn));
    EXPECT_TRUE(page.view->IsCommandEnabled(GridCmd::kCopy));
    // Each output format maps to its own set of visible columns. Only format 2 shows column 11,
    // and format 5 matches the default layout.
    const struct { int format; std::vector<int> columns; } cases[] = {
        {1, {1, 2, 3, 4}}, {2, {1, 5, 6, 11}}, {3, {1, 8, 9, 10}}, {5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}};
    for (const auto& c : cases) {
        page.view->FillGrid(c.format);
        EXPECT_EQ(page.Visible(), c.columns) << c.format;
        // Column 0 is hidden in formats 1 to 3, yet its first cell still reads "1". Changing the
        // format hides columns but keeps their contents.
        EXPECT_EQ(page.Grid().CellText(0, 0).toStdString(), "1");
    }
    EXPECT_EQ(page.Grid().ColumnTitle(11).toStdString(), "Elipsoit Yük.");
    // A selection notice cannot switch the exports off while rows exist.
    page.Grid().SelectSingleRow(-1);
    EXPECT_TRUE(page.view->IsCommandEnabled(Cmd::kExportTxt));

    // With every job closed the output list is empty, so both the exports and the grid tools are
    // disabled.
    page.doc->CloseAllJobs();
    EXPECT_EQ(page.Grid().GetRowCount(), 0);
    EXPECT_FALSE(page.view->IsCommandEnabled(Cmd::kExportHtml));
    EXPECT_FALSE(page.view->IsCommandEnabled(GridCmd::kFind));
}

// After an output zone is applied in format 2, a rover edit with target index 0 rebuilds the page.
// The rebuild shows column 0 again, fills the easting column with the rover's own values, and
// moves the target list back to the source zone.
TEST(OutputPage, ARebuildShowsSourceValuesInFormatZeroAndThePanelTheSource) {
    OutputPage page;
    const DatumZone source = page.doc->m_jobs.front()->m_datumZone;
    ASSERT_TRUE(page.doc->ApplyOutputDatumZone(source, 0, 2));  // zone 1, geographic format
    EXPECT_EQ(page.Visible(), (std::vector<int>{1, 5, 6, 11}));
    page.frame->TargetCombo()->setCurrentIndex(0);
    ASSERT_EQ(page.doc->SetRoverAntennaHeights({2}, 1.9f), CVemiraGNSSDoc::RoverEditResult::Done);
    EXPECT_EQ(page.Visible().front(), 0);
    const CGPSNokta& rover = *page.doc->FindLiveRover(2);
    EXPECT_EQ(page.Grid().CellText(0, 2).toStdString(), FormatFixed(rover.m_dEasting, 3));
    // The target list places the zone with ID n at index n - 1. A source zone with ID 30, for
    // example, would be shown at index 29.
    EXPECT_EQ(page.frame->TargetCombo()->currentIndex(), source.m_nID - 1);
}

TEST(OutputPage, HtmlTextAndNcnExportsWriteWhatThePageShows) {
    OutputPage page;
    const DatumZone source = page.doc->m_jobs.front()->m_datumZone;
    ASSERT_TRUE(page.doc->ApplyOutputDatumZone(source, 0, 1));
    const std::string html = page.File("o.htm"), txt = page.File("o.txt"), ncn = page.File("o.ncn");
    // Each save dialog takes the next path in order. The three commands below therefore write
    // HTML, then text, then NCN.
    page.runner.savePaths = {QString::fromStdString(html), QString::fromStdString(txt), QString::fromStdString(ncn)};
    EXPECT_TRUE(page.view->ExecuteCommand(Cmd::kExportHtml));
    EXPECT_TRUE(page.view->ExecuteCommand(Cmd::kExportTxt));
    EXPECT_TRUE(page.view->ExecuteCommand(Cmd::kExportNcn));
    const OutputPoint& first = page.doc->m_outputPoints.front();
    const std::string e = FormatFixed(first.m_dEasting, 3);
    const std::string h = ReadAll(html);
    EXPECT_NE(h.find("<th>Nokta Adı</th><th>Sağa</th><th>Yukarı</th><th>Elipsoit Yük.</th>"), std::string::npos);
    EXPECT_NE(h.find("<td>101</td><td>" + e + "</td>"), std::string::npos);
    // A doubled carriage return would mean line ends were converted twice; the binary read would
    // show it.
    EXPECT_EQ(h.find("\r\r"), std::string::npos);
    // The text export is compared from its first byte: a padded title line, an empty line, then
    // the first point's name and easting.
    EXPECT_EQ(ReadAll(txt).rfind("Nokta Ad\xFD      Sa\xF0" "a           Yukar\xFD         Elipsoit Y\xFCk.  \r\n\r\n"
                                 "101            " + e, 0), 0u);
    // rfind(x, 0) == 0 is a starts-with test. The name is right-aligned in ten characters (seven
    // spaces plus "101"), followed by two spaces, the easting, two spaces and the northing.
    EXPECT_EQ(ReadAll(ncn).rfind("       101  " + e + "  " + FormatFixed(first.m_dNorthing, 3), 0), 0u);
    EXPECT_TRUE(page.prompt.shown.empty());

    // Cancel writes nothing; a folder that does not exist is reported and leaves nothing.
    page.runner.savePaths.clear();
    // An empty path list acts as a cancelled dialog. The export returns false and, as the count
    // below shows, adds no message.
    EXPECT_FALSE(page.view->OnExportTxt());
    page.runner.savePaths = {QString::fromStdString(page.File("none/o.htm"))};
    EXPECT_FALSE(page.view->OnExportHtml());
    ASSERT_EQ(page.prompt.shown.size(), 1u);
    EXPECT_NE(page.prompt.shown[0].text.find("none/o.htm"), std::string::npos);
}

// The data folder is redirected to the session's temporary folder, so the workbook lands at a
// known path. The recording opener notes each path instead of launching anything.
TEST(OutputPage, GridWorkbookGoesToTheUserDataFolderAndToTheDesktop) {
    OutputPage page;
    const QByteArray oldXdg = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((page.temp.path / "data").string()));
    CRecordingOpener opener;
    SetDesktopOpener(&opener);
    page.view->FillGrid(1);
    page.Grid().SelectSingleRow(2);  // a selection does not limit the export
    EXPECT_TRUE(page.view->ExecuteCommand(GridCmd::kExportExcel));
    const std::string path = (page.temp.path / "data" / "vemiragnss" / "excelnokta.xlsx").string();
    EXPECT_EQ(opener.opened, QStringList{QString::fromStdString(path)});
    XlsxSheetValues values;
    std::string error;
    ASSERT_TRUE(ReadXlsxFirstSheet(path, values, error)) << error;
    EXPECT_EQ(values.Text(1, 1), "Nokta Adı");
    EXPECT_EQ(values.Text(1, 4), "Elipsoit Yük.");
    // Six rows are one title row plus five points. Four columns are format 1's visible columns 1
    // to 4.
    EXPECT_EQ(values.MaxRow(), 6);
    EXPECT_EQ(values.MaxColumn(), 4);
    // Cells are stored as numbers, not text; formatted to three decimals, they match the grid
    // exactly.
    EXPECT_EQ(values.Find(2, 2)->type, XlsxValue::Type::Number);
    EXPECT_EQ(FormatFixed(values.Find(2, 2)->number, 3), page.Grid().CellText(0, 2).toStdString());
    EXPECT_TRUE(page.prompt.shown.empty());

    opener.result = false;  // nothing opens it: the user learns where it is
    page.view->ExecuteCommand(GridCmd::kExportExcel);
    ASSERT_EQ(page.prompt.shown.size(), 1u);
    EXPECT_NE(page.prompt.shown[0].text.find(path), std::string::npos);
    // The opener is a local object, so it is unregistered before it goes out of scope. The
    // original environment value is then restored.
    SetDesktopOpener(nullptr);
    if (oldXdg.isNull()) qunsetenv("XDG_DATA_HOME");
    else qputenv("XDG_DATA_HOME", oldXdg);
}

TEST(GridTools, CopySelectAllFindAndColumnChooser) {
    OutputPage page;
    CGridCtrl& grid = page.Grid();
    page.view->OnCopy();
    EXPECT_EQ(page.prompt.shown.back().text, "Pencere içeriği kopyalandı");
    QString text = QApplication::clipboard()->text();
    // Six newlines are one title line plus five rows, with each line ending in '\n'.
    EXPECT_EQ(text.count('\n'), 6);
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("Sıra\tNokta Adı\tSağa")));
    grid.SelectSingleRow(1);
    page.view->OnCopy();
    EXPECT_EQ(page.prompt.shown.back().text, "Seçim kopyalandı");
    // A single selected row copies with its titles; row 1 appears as sequence "2" and name "102".
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("\n2\t102\t")));
    grid.AddRowToSelection(3);
    page.view->OnCopy();
    // With two rows selected, copy only shows this message.
    EXPECT_EQ(page.prompt.shown.back().text, "This command can't be used on multiple selection.");
    page.view->ExecuteCommand(GridCmd::kSelectAll);
    EXPECT_EQ(grid.SelectedRows().size(), 5u);

    page.view->ExecuteCommand(GridCmd::kFind);
    CGridFindDialog* find = page.view->FindDialog();
    ASSERT_NE(find, nullptr);
    // Starting from row 0, the next row matching "duvar" is row 1.
    find->TextEdit()->setText("duvar");
    grid.SelectSingleRow(0);
    EXPECT_TRUE(find->FindNext());
    EXPECT_EQ(grid.CurrentRow(), 1);
    find->TextEdit()->setText("yok-böyle-nokta");
    EXPECT_FALSE(find->FindNext());
    EXPECT_NE(page.prompt.shown.back().text.find("bulunamadı"), std::string::npos);
    page.view->ExecuteCommand(GridCmd::kFind);
    EXPECT_EQ(page.view->FindDialog(), find);  // the open dialog only gets the focus
    find->close();

    EXPECT_FALSE(page.view->IsCommandChecked(GridCmd::kColumnChooser));
    page.view->ExecuteCommand(GridCmd::kColumnChooser);
    ASSERT_TRUE(page.view->IsColumnChooserVisible());
    EXPECT_TRUE(page.view->IsCommandChecked(GridCmd::kColumnChooser));
    QListWidget* list = page.view->ColumnChooser()->List();
    // The chooser lists all twelve columns, 0 to 11. Column 11 is hidden in the default layout, so
    // its entry starts unchecked.
    ASSERT_EQ(list->count(), 12);
    EXPECT_EQ(list->item(11)->checkState(), Qt::Unchecked);
    list->item(7)->setCheckState(Qt::Unchecked);  // "Kod"
    // Unchecking an entry hides its column at once. Running the command again closes the chooser.
    EXPECT_FALSE(grid.IsColumnVisible(7));
    page.view->ExecuteCommand(GridCmd::kColumnChooser);
    EXPECT_FALSE(page.view->IsColumnChooserVisible());
}

// Ctrl+C in a grid does what "Kopyala" does: the titles and the selected rows as text and as an HTML table
// with the cells' colours, and the message; the table view's own copy of one cell never happens.
TEST(GridTools, CtrlCInEveryGridCopiesAsKopyalaDoes) {
    // A job row and a base row are selected first so that the rover grid has rows to copy.
    OutputPage page;
    page.frame->JobView()->Grid()->SelectSingleRow(0);
    page.frame->BaseView()->Grid()->SelectSingleRow(0);
    CGridViewBase* views[] = {page.frame->JobView(), page.frame->BaseView(), page.frame->RoverView(), page.view,
                              page.frame->AllPointsView()};
    for (CGridViewBase* view : views) {
        SCOPED_TRACE(view->objectName().toStdString());
        CGridCtrl& grid = *view->Grid();
        ASSERT_GT(grid.GetRowCount(), 0);
        grid.SelectSingleRow(0);
        // The clipboard is cleared so that text from an earlier copy cannot satisfy the check.
        QApplication::clipboard()->clear();
        const size_t before = page.prompt.shown.size();
        QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
        ASSERT_EQ(page.prompt.shown.size(), before + 1);
        EXPECT_EQ(page.prompt.shown.back().text, "Seçim kopyalandı");
        QStringList titles, cells;
        for (int c : grid.VisibleColumns(true)) {
            titles << grid.ColumnTitle(c);
            cells << grid.CellText(0, c);
        }
        // The expected text is built from the same visible columns that the copy uses: titles
        // joined by tabs, a newline, the row's cells, and a final newline.
        EXPECT_EQ(QApplication::clipboard()->text(), titles.join('\t') + '\n' + cells.join('\t') + '\n');
        const auto rows = gridtest::ClipboardHtmlRows();
        // The HTML table holds the title row and the one selected row, with one cell per copied
        // value.
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1].size(), static_cast<size_t>(cells.size()));
    }

    // A job with a pending zone change is a red row, and stays red on the clipboard.
    page.doc->m_jobs.front()->m_bZoneChangePending = true;
    // The job grid is refilled so that the pending flag shows as row colour before copying.
    page.frame->JobView()->FillJobs();
    page.frame->JobView()->Grid()->SelectSingleRow(0);
    QTest::keyClick(page.frame->JobView()->Grid(), Qt::Key_C, Qt::ControlModifier);
    const auto rows = gridtest::ClipboardHtmlRows();
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& cell : rows[1]) {
        EXPECT_EQ(cell.style, "background-color:#FF0000;") << cell.text;
        EXPECT_EQ(cell.bgcolor, "#FF0000") << cell.text;
    }
    // The title row carries no colour style.
    EXPECT_EQ(rows[0][0].style, "");

    // An empty grid whose "Kopyala" is off copies nothing and says nothing.
    page.doc->CloseAllJobs();
    // With no rows, Ctrl+C must add no message at all.
    const size_t before = page.prompt.shown.size();
    QTest::keyClick(page.view->Grid(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(page.prompt.shown.size(), before);
}

// At every zoom the columns are as wide as their scaled contents and titles need: no value and no title
// hides behind an ellipsis.
TEST(GridTools, EveryZoomShowsEveryValueAndTitleWhole) {
    OutputPage page;
    page.ShowPage();
    CGridCtrl& grid = page.Grid();
    // The list covers both ends of the range, 10 and 400. It returns to 50 after 400, so shrinking
    // after growth is checked as well.
    for (int percent : {50, 10, 25, 75, 100, 150, 400, 50}) {
        SCOPED_TRACE(percent);
        page.frame->ZoomSlider()->setValue(percent);
        // A slider value in percent becomes a scale of percent / 100; for example, 150 gives 1.5.
        ASSERT_DOUBLE_EQ(grid.Scale(), percent / 100.0);
        for (int c : grid.VisibleColumns(false)) {
            // What the cells need, text and margins, as the view measures it for its delegate.
            const int cells = static_cast<const QAbstractItemView&>(grid).sizeHintForColumn(c);
            EXPECT_GE(grid.columnWidth(c), cells) << grid.ColumnTitle(c).toStdString();
            // Each column must also be at least as wide as its header title needs.
            EXPECT_GE(grid.columnWidth(c), grid.horizontalHeader()->sectionSizeHint(c)) << grid.ColumnTitle(c).toStdString();
        }
    }
}

// Scale is kept per grid. Values set past the range are clamped, as 9 becomes 4.0.
TEST(GridTools, StatusBarZoomScalesOnlyTheActiveGridWithinItsRange) {
    OutputPage page;
    page.ShowPage();
    QSlider* slider = page.frame->ZoomSlider();
    slider->setValue(250);
    EXPECT_DOUBLE_EQ(page.Grid().Scale(), 2.5);
    EXPECT_EQ(page.frame->ZoomPane()->text().toStdString(), "250%");
    slider->setValue(10);
    EXPECT_DOUBLE_EQ(page.Grid().Scale(), 0.1);
    page.Grid().SetScale(9);
    EXPECT_DOUBLE_EQ(page.Grid().Scale(), 4.0);
    EXPECT_DOUBLE_EQ(page.frame->JobView()->Grid()->Scale(), 1.0);  // another view keeps its own scale

    // The zoom pane's dialog: opened with the slider's position, OK moves the slider and zooms.
    slider->setValue(150);
    // The next zoom dialog is scripted. At 150 the custom choice is checked and shows "150".
    // Picking choice 2 disables the custom field, and OK then sets the slider to 75.
    page.runner.Then<CZoomDialog>([](CZoomDialog& d) {
        EXPECT_TRUE(d.ChoiceButton(3)->isChecked());
        EXPECT_EQ(d.CustomEdit()->text().toStdString(), "150");
        d.ChoiceButton(2)->click();
        EXPECT_FALSE(d.CustomEdit()->isEnabled());
    });
    page.view->ExecuteCommand(GridCmd::kZoomPane);
    EXPECT_EQ(slider->value(), 75);
    EXPECT_DOUBLE_EQ(page.Grid().Scale(), 0.75);
    // A cancelled dialog leaves the slider where it was.
    page.runner.ThenCancel();
    page.view->ExecuteCommand(GridCmd::kZoomPane);
    EXPECT_EQ(slider->value(), 75);
}

TEST(ZoomDialog, ChecksTheCustomValueOnlyWhenOkIsPressed) {
    ScriptedPrompt prompt;
    // Opened at 100, the dialog checks choice 1 and shows 100 in the disabled custom field.
    CZoomDialog open100(100, prompt);
    open100.OnInitDialog();
    EXPECT_TRUE(open100.ChoiceButton(1)->isChecked());
    EXPECT_FALSE(open100.CustomEdit()->isEnabled());
    EXPECT_EQ(open100.CustomEdit()->text().toStdString(), "100");

    // Only whole numbers from 10 to 400 are accepted. 401 and 9 lie outside that range, and "abc"
    // is not a number.
    const struct { const char* text; bool accepted; } cases[] = {
        {"400", true}, {"401", false}, {"9", false}, {"10", true}, {"abc", false}, {"250", true}};
    for (const auto& c : cases) {
        CZoomDialog d(150, prompt);
        d.OnInitDialog();
        const size_t before = prompt.shown.size();
        // Neither edit adds a message; the value is checked only by accept().
        d.CustomEdit()->setText("5");  // typing a first digit brings no message
        d.CustomEdit()->setText(c.text);
        EXPECT_EQ(prompt.shown.size(), before);
        d.accept();
        EXPECT_EQ(d.result() == QDialog::Accepted, c.accepted) << c.text;
        // A rejected value shows exactly one message, and an accepted one shows none.
        EXPECT_EQ(prompt.shown.size(), before + (c.accepted ? 0 : 1)) << c.text;
        // An accepted value is stored in m_nResult exactly as typed.
        if (c.accepted) EXPECT_EQ(QString::number(d.m_nResult).toStdString(), c.text);
    }
    // The arrow keys in the custom field step it as the spin buttons do, within 10..400.
    const struct { int start; Qt::Key key; int presses; int shown; } keys[] = {
        {150, Qt::Key_Up, 1, 151}, {150, Qt::Key_Down, 3, 147}, {400, Qt::Key_Up, 2, 400}, {11, Qt::Key_Down, 4, 10}};
    // The traced cases: 150 up once gives 151, 150 down three times gives 147, 400 up twice stays
    // at 400, and 11 down four times stops at 10.
    for (const auto& k : keys) {
        CZoomDialog d(k.start, prompt);
        d.OnInitDialog();
        for (int i = 0; i < k.presses; ++i) QTest::keyClick(d.CustomEdit(), k.key);
        EXPECT_EQ(d.CustomEdit()->text().toInt(), k.shown) << k.start;
        d.accept();
        EXPECT_EQ(d.m_nResult, k.shown);
    }
    CZoomDialog spin(400, prompt);
    spin.OnInitDialog();
    spin.SpinUp()->click();
    EXPECT_EQ(spin.CustomEdit()->text().toStdString(), "400");
    // The spin-up button at 400 leaves 400; spin-down then gives 399.
    spin.SpinDown()->click();
    EXPECT_EQ(spin.CustomEdit()->text().toStdString(), "399");
}
