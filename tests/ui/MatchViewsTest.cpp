// The matching page's three grids (all pairs, pairs beyond the limits, unmatched points), the all-points
// grid, cancelling a pair, the matching options dialog and the limits it sets from the main frame.
#include "CDemoTab.h"
#include "CEslenenNoktaView.h"
#include "CEslesenNokta.h"
#include "CEslesmeView.h"
#include "CEslestirAyarDlg.h"
#include "CFloatEdit.h"
#include "CNumEdit.h"
#include "CRoverAntenDlg.h"
#include "CTekKalanNoktaView.h"
#include "CTumNoktaView.h"
#include "CommandIds.h"
#include "DesktopOpener.h"
#include "XlsxSheetReader.h"
#include "FrameTestSupport.h"
#include "GridCommandIds.h"
#include "GridTestSupport.h"
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <deque>
#include <gtest/gtest.h>

namespace {

using gridtest::SharedRunner;

std::string Fixture(const std::string& name) { return std::string(VEMIRA_TEST_FIXTURES) + "/process/" + name; }

// The document's refreshes of the matching and all-points pages reach the real views.
class PageViews : public RecordingViews {
public:
    CEslesmeView* match = nullptr;
    CTumNoktaView* all = nullptr;
    void FillAllMatches() override { RecordingViews::FillAllMatches(); match->AllMatchesView()->FillAllMatches(); }
    void FillMatchesBeyondTolerance() override {
        RecordingViews::FillMatchesBeyondTolerance();
        match->BeyondLimitsView()->FillMatchesBeyondTolerance();
    }
    void FillUnmatchedPoints() override { RecordingViews::FillUnmatchedPoints(); match->UnmatchedView()->FillGrid(); }
    void ClearMatchViews() override { RecordingViews::ClearMatchViews(); match->ClearAll(); }
    void FillAllPoints() override { RecordingViews::FillAllPoints(); all->FillGrid(); }
    void ClearAllPoints() override { RecordingViews::ClearAllPoints(); all->ClearGrid(); }
};

class MatchPages : public ::testing::Test {
protected:
    MatchPages() : temp("match") {
        SharedRunner().Clear();
        CVemiraGNSSDoc::Options o;
        o.antennaTablePath = gridtest::AntennaTable();
        o.workRoot = temp.path.string();
        o.prompt = &prompt;
        doc = std::make_unique<CVemiraGNSSDoc>(o);
        match = std::make_unique<CEslesmeView>(*doc);
        all = std::make_unique<CTumNoktaView>(*doc);
        views.match = match.get();
        views.all = all.get();
        doc->SetViews(&views);
    }
    ~MatchPages() override {
        doc->SetViews(nullptr);
        match.reset();
        all.reset();
        doc.reset();
    }
    CGridCtrl& AllPairs() { return *match->AllMatchesView()->Grid(); }
    CGridCtrl& Beyond() { return *match->BeyondLimitsView()->Grid(); }
    CGridCtrl& Unmatched() { return *match->UnmatchedView()->Grid(); }
    CGridCtrl& AllPoints() { return *all->Grid(); }
    // A pair of its own making, appended to the document's match list: two occupations of its own, the
    // first at the origin, the second at the differences dE, 0.02, 0.01 and `hours` later.
    void AddPair(int index, double dE, double hours, int group) {
        CGPSNokta& a = occupations.emplace_back();
        CGPSNokta& b = occupations.emplace_back();
        a.m_strName = "A" + std::to_string(index);
        b.m_strName = "B" + std::to_string(index);
        a.m_nEpochs = 5;
        b.m_nEpochs = 40000;
        b.m_dEasting = dE;
        b.m_dNorthing = 0.02;
        b.m_fHeight = 0.01f;
        a.m_nEndWeek = b.m_nEndWeek = 2200;
        b.m_nEndMs = static_cast<int>(std::lround(hours * 3600000.0));
        doc->m_matches.emplace_back(a, b, index).m_nGroup = group;
    }

    frametest::TempFolder temp;
    std::deque<CGPSNokta> occupations;  // the rovers of the pairs made by AddPair
    ScriptedPrompt prompt;
    PageViews views;
    std::unique_ptr<CVemiraGNSSDoc> doc;
    std::unique_ptr<CEslesmeView> match;
    std::unique_ptr<CTumNoktaView> all;
};

// Types whole "," fraction into the field as a Turkish keyboard does (the keypad's decimal key gives a
// comma) and leaves the field.
void TypeDecimalComma(QLineEdit* edit, const char* whole, const char* fraction) {
    edit->selectAll();
    QTest::keyClicks(edit, whole);
    QTest::keyClick(edit, ',', Qt::KeypadModifier);
    QTest::keyClicks(edit, fraction);
}

void TypeDecimalComma(CNumEdit* edit, const char* whole, const char* fraction) {
    TypeDecimalComma(static_cast<QLineEdit*>(edit), whole, fraction);
    edit->Commit();
}

std::string Texts(const CGridCtrl& g, int column) {
    std::string s;
    for (int r = 0; r < g.GetRowCount(); ++r) s += (r ? "|" : "") + g.CellText(r, column).toStdString();
    return s;
}

}  // namespace

TEST_F(MatchPages, ThreeTabsWithTheirTitlesAndColumns) {
    CDemoTab* tabs = match->Tabs();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0).toStdString(), "Tüm Eşleşmeler");
    EXPECT_EQ(tabs->tabText(1).toStdString(), "Tecvizi geçen Eşleşmeler");
    EXPECT_EQ(tabs->tabText(2).toStdString(), "Eşleşmeyen Noktalar");
    EXPECT_EQ(tabs->tabPosition(), QTabWidget::South);
    // Each tab carries its own image of the tab strip.
    const int images[] = {1, 5, 6};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs->PageImage(i), images[i]) << i;
        EXPECT_FALSE(tabs->tabIcon(i).isNull()) << i;
        for (int j = 0; j < i; ++j)
            EXPECT_NE(tabs->tabIcon(i).pixmap(20).toImage(), tabs->tabIcon(j).pixmap(20).toImage()) << i << j;
    }
    const char* titles[] = {"Sıra", "1.Oturum", "2.Oturum", "Epok(1.Oturum)", "Epok(2.Oturum)", "FARK-Sağa Değer(m)",
                            "FARK-Yukarı Değer(m)", "FARK-Elipsoit H.(m)", "FARK-Oturum Zamanı(saat)"};
    ASSERT_EQ(AllPairs().GetColumnCount(), 9);
    for (int c = 0; c < 9; ++c) EXPECT_EQ(Beyond().ColumnTitle(c).toStdString(), titles[c]);
    ASSERT_EQ(Unmatched().GetColumnCount(), 20);
    EXPECT_EQ(Unmatched().ColumnTitle(1).toStdString(), "Eşleşmeyen Nokta Adı");
    EXPECT_EQ(AllPoints().ColumnTitle(1).toStdString(), "Nokta Adı");
    EXPECT_EQ(AllPoints().ColumnTitle(5).toStdString(), "Elipsoit Yüksekliği");
}

TEST_F(MatchPages, PairGridsMarkBrokenLimitsAndShadeGroups) {
    AddPair(100, 0.071, 2.0, 1);     // easting beyond, grouped
    AddPair(101, 0.069, 2.0, 1);     // within, grouped
    AddPair(102, 0.07, 0.5, kNoMatchGroup);  // equal easting passes; too short in time
    AddPair(103, 0.01, 1.5, kNoMatchGroup);
    views.FillAllMatches();
    views.FillMatchesBeyondTolerance();

    CGridCtrl& g = AllPairs();
    ASSERT_EQ(g.GetRowCount(), 4);
    EXPECT_EQ(Texts(g, 0), "1|2|3|4");
    EXPECT_EQ(Texts(g, 5), "0.071|0.069|0.070|0.010");
    EXPECT_EQ(Texts(g, 8), "2saat |2saat |30dakika |1saat 30dakika ");
    EXPECT_EQ(g.CellValue(0, 4).toInt(), 40000);
    EXPECT_EQ(g.RowId(2), 102);
    const uint32_t red = 0x0000FF;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 9; ++c) {
            const bool marked = (r == 0 && c == 5) || (r == 2 && c == 8);
            EXPECT_EQ(g.CellTextColor(r, c), marked ? std::optional<uint32_t>(red) : std::nullopt) << r << "," << c;
        }
    EXPECT_EQ(g.RowColor(0), std::optional<uint32_t>(kRowLightYellow));
    EXPECT_EQ(g.RowColor(1), std::optional<uint32_t>(kRowLightYellow));
    EXPECT_EQ(g.RowColor(2), std::nullopt);

    // The beyond-limits page numbers its own rows.
    CGridCtrl& b = Beyond();
    ASSERT_EQ(b.GetRowCount(), 2);
    EXPECT_EQ(Texts(b, 0), "1|2");
    EXPECT_EQ(b.RowId(0), 100);
    EXPECT_EQ(b.RowId(1), 102);
    EXPECT_EQ(b.CellTextColor(1, 8), std::optional<uint32_t>(red));

    // After a fill the first row is the selected, current one.
    for (CGridCtrl* grid : {&g, &b}) {
        EXPECT_EQ(grid->CurrentRow(), 0);
        EXPECT_EQ(grid->SelectedRows(), std::vector<int>{0});
    }
    EXPECT_TRUE(match->AllMatchesView()->IsCommandEnabled(GridCmd::kCancelMatch));
    EXPECT_TRUE(match->AllMatchesView()->IsCommandEnabled(GridCmd::kExportMatchesTkgm));
}

// A height difference that shows as its limit is within it on both pages: heights 951.20 and 951.27 differ
// by 0.0700073 in single precision and show 0.070, neither red nor beyond the limit of 0.07.
TEST_F(MatchPages, HeightDifferenceShownAsTheLimitIsWithinIt) {
    const float heights[] = {951.27f, 951.271f};
    for (int i = 0; i < 2; ++i) {
        AddPair(100 + i, 0.01, 2.0, kNoMatchGroup);
        occupations[occupations.size() - 2].m_fHeight = 951.20f;
        occupations.back().m_fHeight = heights[i];
    }
    views.FillAllMatches();
    views.FillMatchesBeyondTolerance();
    EXPECT_EQ(Texts(AllPairs(), 7), "0.070|0.071");
    EXPECT_EQ(AllPairs().CellTextColor(0, 7), std::nullopt);
    EXPECT_EQ(AllPairs().CellTextColor(1, 7), std::optional<uint32_t>(0x0000FF));
    ASSERT_EQ(Beyond().GetRowCount(), 1);
    EXPECT_EQ(Beyond().RowId(0), 101);
    EXPECT_EQ(Texts(Beyond(), 7), "0.071");
}

// "Kopyala" puts the pairs on the clipboard as the grid shows them: the red values beyond a limit and the
// light-yellow rows of a group keep their colours in the HTML a spreadsheet takes.
TEST_F(MatchPages, CopyKeepsTheRedMarksAndTheShadedGroups) {
    AddPair(100, 0.071, 2.0, 1);             // easting beyond, grouped
    AddPair(101, 0.069, 2.0, 1);             // within, grouped
    AddPair(102, 0.07, 0.5, kNoMatchGroup);  // too short in time
    AddPair(103, 0.01, 1.5, kNoMatchGroup);
    views.FillAllMatches();
    AllPairs().SelectSingleRow(-1);
    ASSERT_TRUE(match->AllMatchesView()->ExecuteCommand(GridCmd::kCopy));
    EXPECT_EQ(prompt.shown.back().text, "Pencere içeriği kopyalandı");

    const auto rows = gridtest::ClipboardHtmlRows();
    ASSERT_EQ(rows.size(), 5u);
    ASSERT_EQ(rows[0].size(), 9u);
    EXPECT_EQ(rows[0][5].text, "FARK-Sağa Değer(m)");
    EXPECT_EQ(rows[0][5].style, "");
    const std::string red = "color:#FF0000;", yellow = "background-color:#FFFF96;";
    const struct { size_t row, column; const char* text; std::string style; } cases[] = {
        {1, 0, "1", yellow},        {1, 5, "0.071", red + yellow}, {1, 6, "0.020", yellow},
        {2, 5, "0.069", yellow},    {3, 5, "0.070", ""},           {3, 8, "30dakika ", red},
        {4, 8, "1saat 30dakika ", ""}, {4, 1, "A103", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        ASSERT_EQ(rows[c.row].size(), 9u);
        const gridtest::HtmlCell& cell = rows[c.row][c.column];
        EXPECT_EQ(cell.text, c.text);
        EXPECT_EQ(cell.style, c.style);
        // The same colours in the forms LibreOffice Calc reads.
        const bool isRed = c.style.find(red) != std::string::npos;
        const bool isYellow = c.style.find(yellow) != std::string::npos;
        EXPECT_EQ(cell.fontColor, isRed ? "#FF0000" : "");
        EXPECT_EQ(cell.bgcolor, isYellow ? "#FFFF96" : "");
    }
    // The plain text keeps the values alone.
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("\n1\tA100\tB100\t5\t40000\t0.071\t")));
}

// The pages hold each row's pair index only and read the pair when the row is shown: a row shows the pair
// with its index, or nothing once that pair is gone, never a neighbour that moved into its place.
TEST_F(MatchPages, RowsReadTheirOwnPairWhenShown) {
    AddPair(100, 0.071, 2.0, kNoMatchGroup);
    AddPair(103, 0.01, 0.5, kNoMatchGroup);
    AddPair(104, 0.02, 3.0, kNoMatchGroup);
    views.FillAllMatches();
    views.FillMatchesBeyondTolerance();
    ASSERT_EQ(Texts(AllPairs(), 1), "A100|A103|A104");
    ASSERT_EQ(Texts(Beyond(), 1), "A100|A103");

    // The first pair leaves the list without the pages being filled again.
    doc->m_matches.pop_front();
    for (CGridCtrl* grid : {&AllPairs(), &Beyond()}) {
        EXPECT_EQ(grid->RowId(0), 100);
        for (int c = 0; c < CEslenenNoktaView::COLUMN_COUNT; ++c) EXPECT_TRUE(grid->CellText(0, c).isEmpty()) << c;
        EXPECT_EQ(grid->CellTextColor(0, CEslenenNoktaView::COL_DE), std::nullopt);
        EXPECT_EQ(grid->CellText(1, 1).toStdString(), "A103");
        EXPECT_EQ(grid->CellText(1, 2).toStdString(), "B103");
        EXPECT_EQ(grid->CellText(1, 8).toStdString(), "30dakika ");
        EXPECT_EQ(grid->CellTextColor(1, CEslenenNoktaView::COL_HOURS), std::optional<uint32_t>(0x0000FF));
    }
    EXPECT_EQ(AllPairs().CellText(2, 5).toStdString(), "0.020");
    EXPECT_EQ(AllPairs().CellValue(2, 0).toInt(), 3);

    // Filled again, the pages list what is there.
    views.FillAllMatches();
    views.FillMatchesBeyondTolerance();
    EXPECT_EQ(Texts(AllPairs(), 0), "1|2");
    EXPECT_EQ(Texts(AllPairs(), 1), "A103|A104");
    EXPECT_EQ(Texts(Beyond(), 1), "A103");
}

TEST_F(MatchPages, CancellingActsOnTheSelectedPairDownToTheLast) {
    ASSERT_TRUE(doc->OnOpenDocument(Fixture("itrf33.rw5")));
    EXPECT_EQ(AllPoints().GetRowCount(), 5);
    EXPECT_EQ(Texts(AllPoints(), 0), "1|2|3|4|5");
    EXPECT_FALSE(AllPoints().Model().RowAt(0).icon >= 0) << "the all-points names carry no icon";
    doc->MatchPoints();
    ASSERT_EQ(AllPairs().GetRowCount(), 2);
    EXPECT_EQ(Texts(AllPairs(), 1), "101|102");
    EXPECT_EQ(Beyond().GetRowCount(), 0);
    EXPECT_FALSE(match->BeyondLimitsView()->IsCommandEnabled(GridCmd::kExportMatchesTkgm));
    EXPECT_EQ(Texts(Unmatched(), 1), "103");
    EXPECT_EQ(Unmatched().Model().RowAt(0).icon, ICON_ROVER);

    CEslenenNoktaView& view = *match->AllMatchesView();
    ASSERT_TRUE(view.ExecuteCommand(GridCmd::kCancelMatch));
    ASSERT_EQ(doc->m_matches.size(), 1u);
    EXPECT_EQ(doc->m_matches[0].m_nIndex, 101) << "the first, selected pair is the one cancelled";
    EXPECT_EQ(Texts(AllPairs(), 0), "1");
    EXPECT_EQ(Texts(Unmatched(), 1), "101|103|101B");
    EXPECT_EQ(Texts(Unmatched(), 0), "1|2|3");

    // A single pair is selected as well and can be cancelled.
    EXPECT_EQ(AllPairs().CurrentRow(), 0);
    ASSERT_TRUE(view.ExecuteCommand(GridCmd::kCancelMatch));
    EXPECT_TRUE(doc->m_matches.empty());
    EXPECT_EQ(AllPairs().GetRowCount(), 0);
    EXPECT_EQ(Unmatched().GetRowCount(), 5);
    EXPECT_FALSE(view.IsCommandEnabled(GridCmd::kCancelMatch));
    EXPECT_FALSE(view.ExecuteCommand(GridCmd::kCancelMatch));
}

TEST_F(MatchPages, AntennaHeightOfTheSelectedPointsAsksBeforeDroppingMatches) {
    ASSERT_TRUE(doc->OnOpenDocument(Fixture("itrf33.rw5")));
    doc->MatchPoints();
    ASSERT_FALSE(doc->m_matches.empty());
    EXPECT_FALSE(all->IsCommandEnabled(GridCmd::kFixAntennaHeights)) << "needs a selection";
    AllPoints().SelectSingleRow(0);
    AllPoints().AddRowToSelection(2);
    EXPECT_TRUE(all->IsCommandEnabled(GridCmd::kFixAntennaHeights));
    CGPSNokta* first = doc->m_rovers[0];
    const float height = first->m_fHeight;

    // No to the question: nothing changes.
    SharedRunner().steps.push_back([](QDialog& d) {
        TypeDecimalComma(dynamic_cast<CRoverAntenDlg&>(d).ValueEdit(), "2", "5");
        d.accept();
        return d.result();
    });
    prompt.QueueAnswer(PromptAnswer::No);
    all->ExecuteCommand(GridCmd::kFixAntennaHeights);
    EXPECT_EQ(prompt.CountShown("Hesaplanmış poligon eşleşmesi silinecek"), 1);
    EXPECT_FLOAT_EQ(first->m_fHeight, height);
    EXPECT_FALSE(doc->m_matches.empty());

    // Yes: the two points move by half a metre, the matches are dropped and the pages emptied.
    SharedRunner().steps.push_back([](QDialog& d) {
        TypeDecimalComma(dynamic_cast<CRoverAntenDlg&>(d).ValueEdit(), "2", "5");
        d.accept();
        return d.result();
    });
    all->ExecuteCommand(GridCmd::kFixAntennaHeights);
    EXPECT_TRUE(doc->m_matches.empty());
    EXPECT_EQ(AllPairs().GetRowCount(), 0);
    EXPECT_EQ(Unmatched().GetRowCount(), 0);
    EXPECT_FLOAT_EQ(doc->m_rovers[0]->m_fAntennaHeight, 2.5f);
    EXPECT_NEAR(doc->m_rovers[0]->m_fHeight, height - 0.5f, 1e-4);
    EXPECT_TRUE(doc->m_rovers[0]->m_bModified);
    EXPECT_FLOAT_EQ(doc->m_rovers[1]->m_fAntennaHeight, 2.0f);
    EXPECT_FLOAT_EQ(doc->m_rovers[2]->m_fAntennaHeight, 2.5f);
    EXPECT_EQ(AllPoints().GetRowCount(), 5) << "the rebuilt rover list is shown again";
}

TEST(MatchOptionsDialog, ShowsTheSettingsAndChecksTheRanges) {
    ScriptedPrompt prompt;
    CEslestirAyarDlg dlg(&prompt);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.ToleranceEdit()->text().toStdString(), "0.99");
    EXPECT_EQ(dlg.EastingEdit()->text().toStdString(), "0.07");
    EXPECT_EQ(dlg.NorthingEdit()->text().toStdString(), "0.07");
    EXPECT_EQ(dlg.HeightEdit()->text().toStdString(), "0.07");
    EXPECT_EQ(dlg.HoursEdit()->text().toStdString(), "1.00");

    struct Case {
        CNumEdit* edit;
        const char* text;
        bool accepted;
    } cases[] = {
        {dlg.EastingEdit(), "10.5", false}, {dlg.EastingEdit(), "0.04", false}, {dlg.EastingEdit(), "10.25", true},
        {dlg.ToleranceEdit(), "1.5", false}, {dlg.ToleranceEdit(), "0.5", true}, {dlg.HoursEdit(), "48", true},
    };
    for (const Case& c : cases) {
        const int before = static_cast<int>(prompt.shown.size());
        c.edit->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(c.edit->Commit(), c.accepted) << c.text;
        EXPECT_EQ(static_cast<int>(prompt.shown.size()) - before, c.accepted ? 0 : 1) << c.text;
    }
    // The fields take no minus sign.
    dlg.NorthingEdit()->setCursorPosition(0);
    QTest::keyClicks(dlg.NorthingEdit(), "-");
    EXPECT_EQ(dlg.NorthingEdit()->text().toStdString(), "0.07");
    // A negative value that reached a field all the same is refused on OK.
    dlg.HeightEdit()->setText(QStringLiteral("-0.5"));
    dlg.HeightEdit()->Commit();
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_FLOAT_EQ(dlg.m_fMaxDH, 0.07f);
    EXPECT_EQ(prompt.CountShown("Negatif"), 1);
}

TEST(MatchOptionsDialog, EnterTakesTheValueTypedInTheFocusedField) {
    ScriptedPrompt prompt;
    CEslestirAyarDlg dlg(&prompt);
    dlg.m_dMaxDN = 0.075;  // shown as 0.08; kept exactly while its text is not changed
    dlg.OnInitDialog();
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    dlg.EastingEdit()->setFocus();
    dlg.EastingEdit()->selectAll();
    QTest::keyClicks(dlg.EastingEdit(), "0");
    QTest::keyClick(dlg.EastingEdit(), ',', Qt::KeypadModifier);
    QTest::keyClicks(dlg.EastingEdit(), "12");
    EXPECT_EQ(dlg.EastingEdit()->text().toStdString(), "0.12");
    QTest::keyClick(dlg.EastingEdit(), Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dlg.m_dMaxDE, 0.12);
    EXPECT_DOUBLE_EQ(dlg.m_dMaxDN, 0.075);
}

TEST(MatchOptionsFromTheFrame, NewLimitsMarkThePairGridsAgain) {
    frametest::FrameSession s;
    ASSERT_TRUE(s.doc->OnOpenDocument(Fixture("itrf33.rw5")));
    s.frame->Router().Execute(Cmd::kPolygonMatch);
    CEslesmeView* page = s.frame->MatchView();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->AllMatchesView()->Grid()->GetRowCount(), 2);
    EXPECT_EQ(page->BeyondLimitsView()->Grid()->GetRowCount(), 0);

    // Cancel changes nothing.
    SharedRunner().Clear();
    SharedRunner().ThenCancel();
    s.frame->Router().Execute(Cmd::kMatchOptions);
    EXPECT_DOUBLE_EQ(s.doc->m_dMatchMaxDE, 0.07);

    SharedRunner().Then<CEslestirAyarDlg>([](CEslestirAyarDlg& d) {
        d.EastingEdit()->setText(QStringLiteral("0.05"));
        d.EastingEdit()->Commit();
        d.HoursEdit()->setText(QStringLiteral("169"));
        d.HoursEdit()->Commit();
    });
    s.frame->Router().Execute(Cmd::kMatchOptions);
    EXPECT_DOUBLE_EQ(s.doc->m_dMatchMaxDE, 0.05);
    EXPECT_FLOAT_EQ(s.doc->m_fMatchMinHours, 169.0f);
    CGridCtrl& beyond = *page->BeyondLimitsView()->Grid();
    ASSERT_EQ(beyond.GetRowCount(), 1);
    EXPECT_EQ(beyond.CellText(0, 1).toStdString(), "101");
    EXPECT_EQ(beyond.CellTextColor(0, 8), std::optional<uint32_t>(0x0000FF));
    EXPECT_EQ(page->AllMatchesView()->Grid()->CellTextColor(1, 8), std::nullopt);
    EXPECT_EQ(s.frame->AllPointsView()->Grid()->GetRowCount(), 5);
}

TEST_F(MatchPages, ReportsAreWrittenThenOpened) {
    ASSERT_TRUE(doc->OnOpenDocument(Fixture("itrf33.rw5")));
    doc->MatchPoints();
    CRecordingOpener opener;
    SetDesktopOpener(&opener);
    const std::string pol = (temp.path / "pol.xlsx").string();
    const std::string rtk = (temp.path / "rtk.xlsx").string();

    // Cancel in the save dialog writes nothing.
    ASSERT_TRUE(match->BeyondLimitsView()->Grid()->GetRowCount() == 0);
    match->AllMatchesView()->ExecuteCommand(GridCmd::kExportMatchesTkgm);
    EXPECT_TRUE(opener.opened.isEmpty());

    SharedRunner().savePaths.push_back(QString::fromStdString(pol));
    match->AllMatchesView()->ExecuteCommand(GridCmd::kExportMatchesTkgm);
    SharedRunner().savePaths.push_back(QString::fromStdString(rtk));
    all->ExecuteCommand(GridCmd::kExportExcel);
    SetDesktopOpener(nullptr);
    ASSERT_EQ(opener.opened, (QStringList{QString::fromStdString(pol), QString::fromStdString(rtk)}));
    // The files hold the reports when they are opened.
    std::string error;
    XlsxSheetValues sheet;
    ASSERT_TRUE(ReadXlsxFirstSheet(pol, sheet, error)) << error;
    EXPECT_EQ(sheet.Text(3, 1), "101");
    EXPECT_EQ(sheet.Text(6, 2), "2");
    ASSERT_TRUE(ReadXlsxFirstSheet(rtk, sheet, error)) << error;
    EXPECT_EQ(sheet.Text(7, 1), "102B");
    EXPECT_EQ(sheet.Text(1, 11), "Kesin Koordinat(ITRF -TM 3° 33° E)");
    EXPECT_TRUE(prompt.shown.empty());
}
