// The rover grid's commands from its context menu, with their dialogs answered by a script: point
// properties, antenna height of many rovers, transducer height, deletion and the NCN file of the selected
// rows, with the refusals the dialogs make (a name longer than a point name may be among them) and the
// matches question.
#include "CFloatEdit.h"
#include "CNumEdit.h"
#include "CRoverAntenDlg.h"
#include "CRoverPointOptDlg.h"
#include "CTransDuserHDlg.h"
#include "GridCommandIds.h"
#include "GridTestSupport.h"
#include "NumberText.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>

using namespace gridtest;

namespace {

// The radio sample with its first reference point listed (rovers 2, 3, 4; rover 4 measured slant).
struct RadioPage : JobPage {
    RadioPage() {
        EXPECT_TRUE(Open(SampleJob("radio.rw5")));
        SelectJob(1);
        SelectBase(1);
    }
    CGPSNokta& Rover(int id) { return *doc->FindLiveRover(id); }
    void SelectRows(std::initializer_list<int> ids) {
        RoverGrid().SelectSingleRow(-1);
        for (int id : ids) RoverGrid().AddRowToSelection(RoverGrid().FindRowById(id));
    }
    std::string Cell(int id, int column) {
        return RoverGrid().CellText(RoverGrid().FindRowById(id), column).toStdString();
    }
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(RoverCommands, ContextMenuInOrderWithItsEnabling) {
    RadioPage page;
    std::unique_ptr<QMenu> menu(page.rovers->BuildContextMenu());
    QStringList texts;
    for (QAction* a : menu->actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts.join('|').toStdString(),
              "Kopyala|Tümünü Seç|-|Nokta Özellikleri...|Excel dosyası olarak Yaz...|Bul...|Kolon Seçici|"
              "Seçili Noktaların Anten Yüksekliğini Düzelt...|Seçili Noktaların TRANSDUCER Yüksekliğini Düzelt...|"
              "Seçili Noktaları NCN dosyası olarak kaydet...|-|Seçili noktayı Sil");
    EXPECT_TRUE(page.rovers->IsCommandEnabled(GridCmd::kCopy));
    EXPECT_FALSE(page.rovers->IsCommandEnabled(GridCmd::kPointProperties));  // nothing selected
    page.SelectRows({2});
    EXPECT_TRUE(page.rovers->IsCommandEnabled(GridCmd::kPointProperties));
    EXPECT_FALSE(page.rovers->IsCommandEnabled(GridCmd::kFixTransducerHeights));  // not a depth sounder
}

TEST(RoverCommands, PointPropertiesRenamesAndChangesTheAntennaHeightAfterItsChecks) {
    RadioPage page;
    page.SelectRows({4});
    bool readOnly = false;
    QString antennaText;
    // An empty name and a slant height below the antenna radius keep the dialog open; then a good entry.
    page.runner.Then<CRoverPointOptDlg>([&](CRoverPointOptDlg& d) {
        readOnly = d.EastingEdit()->isReadOnly() && d.NorthingEdit()->isReadOnly() && d.HeightEdit()->isReadOnly();
        antennaText = d.AntennaHeightEdit()->text();
        d.NameEdit()->setText(" ");
        d.accept();
        EXPECT_EQ(d.result(), 0);
        d.NameEdit()->setText("103A");
        d.AntennaHeightEdit()->setText("0,05");
        d.accept();
        EXPECT_EQ(d.result(), 0);
        d.AntennaHeightEdit()->setText("1,6");
    });
    ASSERT_TRUE(page.rovers->ExecuteCommand(GridCmd::kPointProperties));
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(antennaText.toStdString(), "1.8000");
    ASSERT_EQ(page.prompt.shown.size(), 2u);
    EXPECT_NE(page.prompt.shown[0].text.find("boş"), std::string::npos);
    EXPECT_NE(page.prompt.shown[1].text.find("0.0935"), std::string::npos);
    EXPECT_EQ(page.Rover(4).m_strName, "103A");
    EXPECT_FLOAT_EQ(page.Rover(4).m_fAntennaHeight, 1.6f);
    EXPECT_EQ(page.Cell(4, CRoverGridView::COL_NAME), "103A");
    EXPECT_EQ(page.Cell(4, CRoverGridView::COL_ANTENNA_HEIGHT), "1.6");
    EXPECT_EQ(page.Cell(4, CRoverGridView::COL_HEIGHT), FormatFixed(page.Rover(4).m_fHeight, 3));
    EXPECT_TRUE(page.Questions().empty());  // no matches, no question
}

// A name longer than a point name may be (a clipboard pasted into the name field by mistake) is refused on
// OK with a warning and the dialog stays open with the whole pasted name selected in the focused name field;
// the rover keeps its name until a name of 199 characters is given.
TEST(RoverCommands, PointPropertiesRefusesANameLongerThanKept) {
    RadioPage page;
    page.SelectRows({4});
    const QString pasted(30000, QChar(u'Ş'));
    const QString longest(199, QChar(u'Ş'));
    const std::string before = page.Rover(4).m_strName;
    page.runner.Then<CRoverPointOptDlg>([&](CRoverPointOptDlg& d) {
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        for (const QString& name : {QString(200, QChar(u'Ş')), pasted}) {
            d.NameEdit()->setFocus();
            d.NameEdit()->selectAll();
            QGuiApplication::clipboard()->setText(name);
            d.NameEdit()->paste();
            ASSERT_EQ(d.NameEdit()->text(), name);  // the field takes the paste whole
            d.AntennaHeightEdit()->setFocus();
            d.accept();
            EXPECT_EQ(d.result(), 0);
            EXPECT_EQ(QApplication::focusWidget(), d.NameEdit());
            EXPECT_EQ(d.NameEdit()->selectedText(), name);
            EXPECT_EQ(page.Rover(4).m_strName, before);
        }
        d.NameEdit()->setText(longest);
    });
    ASSERT_TRUE(page.rovers->ExecuteCommand(GridCmd::kPointProperties));
    ASSERT_EQ(page.prompt.shown.size(), 2u);
    EXPECT_EQ(page.prompt.shown[0].text, "Nokta adı en çok 199 karakter olabilir; girilen ad 200 karakter.");
    EXPECT_EQ(page.prompt.shown[1].text, "Nokta adı en çok 199 karakter olabilir; girilen ad 30000 karakter.");
    EXPECT_EQ(page.prompt.shown[1].icon, PromptIcon::Warning);
    EXPECT_EQ(page.Rover(4).m_strName, longest.toStdString());
    EXPECT_EQ(page.Cell(4, CRoverGridView::COL_NAME), longest.toStdString());
}

TEST(RoverCommands, PointPropertiesAsksBeforeDroppingMatchesAndNoKeepsTheDialogOpen) {
    RadioPage page;
    page.doc->m_dMatchTolerance = 500;
    page.doc->MatchPoints();
    ASSERT_FALSE(page.doc->m_matches.empty());
    page.SelectRows({2});
    page.prompt.QueueAnswer(PromptAnswer::No);
    page.runner.Then<CRoverPointOptDlg>([&](CRoverPointOptDlg& d) {
        d.NameEdit()->setText("YENI");
        d.accept();
        EXPECT_EQ(d.result(), 0);  // No: still open
    });
    page.rovers->ExecuteCommand(GridCmd::kPointProperties);
    EXPECT_EQ(page.Rover(2).m_strName, "YENI");  // the second OK (default Yes) applied it
    EXPECT_EQ(page.Questions().size(), 2u);
    EXPECT_TRUE(page.doc->m_matches.empty());
}

TEST(RoverCommands, AntennaHeightOfSelectedRoversWithRangeAndSlantChecks) {
    RadioPage page;
    page.SelectRows({2, 4});
    const float h2 = page.Rover(2).m_fHeight;
    page.runner.Then<CRoverAntenDlg>([](CRoverAntenDlg& d) {
        EXPECT_EQ(d.ValueEdit()->text().toStdString(), "0");  // as a float is shown, not with fixed decimals
        d.ValueEdit()->setText("3,001");
        d.accept();
        EXPECT_EQ(d.result(), 0);
        d.ValueEdit()->setText("0.05");  // rover 4 is slant: below its radius
        d.accept();
        EXPECT_EQ(d.result(), 0);
        d.ValueEdit()->setText("3");
    });
    ASSERT_TRUE(page.rovers->ExecuteCommand(GridCmd::kFixAntennaHeights));
    ASSERT_EQ(page.prompt.shown.size(), 2u);
    EXPECT_NE(page.prompt.shown[0].text.find("0 ile 3"), std::string::npos);
    EXPECT_NE(page.prompt.shown[1].text.find("\"103\""), std::string::npos);
    EXPECT_FLOAT_EQ(page.Rover(2).m_fAntennaHeight, 3.0f);
    EXPECT_FLOAT_EQ(page.Rover(4).m_fAntennaHeight, 3.0f);
    EXPECT_NEAR(page.Rover(2).m_fHeight, h2 - 1.0f, 1e-4);
    EXPECT_EQ(page.Cell(2, CRoverGridView::COL_HEIGHT), FormatFixed(h2 - 1.0f, 3));
    EXPECT_EQ(page.Cell(4, CRoverGridView::COL_ANTENNA_HEIGHT), "3");
    EXPECT_FLOAT_EQ(page.Rover(3).m_fAntennaHeight, 2.0f);  // not selected

    page.runner.ThenCancel();
    page.rovers->ExecuteCommand(GridCmd::kFixAntennaHeights);
    EXPECT_FLOAT_EQ(page.Rover(2).m_fAntennaHeight, 3.0f);
}

TEST(RoverCommands, TransducerHeightOfDepthRows) {
    JobPage page;
    ASSERT_TRUE(page.Open(SampleJob("depth.rw5")));
    page.SelectJob(1);
    page.SelectBase(1);
    page.RoverGrid().SelectSingleRow(0);
    page.RoverGrid().AddRowToSelection(1);
    ASSERT_TRUE(page.rovers->IsCommandEnabled(GridCmd::kFixTransducerHeights));
    page.runner.Then<CTransDuserHDlg>([](CTransDuserHDlg& d) {
        d.ValueEdit()->setText("100,5");
        d.accept();
        EXPECT_EQ(d.result(), 0);
        d.ValueEdit()->setText("25");
    });
    ASSERT_TRUE(page.rovers->ExecuteCommand(GridCmd::kFixTransducerHeights));
    const CGPSNokta& r = *page.doc->FindLiveRover(page.RoverGrid().RowId(0));
    EXPECT_FLOAT_EQ(r.m_fTransducerHeight, 0.25f);
    EXPECT_EQ(page.RoverGrid().CellText(0, CRoverGridView::COL_TRANSDUCER).toStdString(), "0.250");
    EXPECT_EQ(page.RoverGrid().CellText(0, CRoverGridView::COL_DEPTH).toStdString(), "4.500");
    EXPECT_EQ(page.RoverGrid().CellText(0, CRoverGridView::COL_HEIGHT).toStdString(),
              FormatFixed(r.m_fWaterSurfaceHeight, 3));
    EXPECT_EQ(page.RoverGrid().CellText(0, CRoverGridView::COL_BOTTOM).toStdString(), FormatFixed(r.m_fBottomHeight, 3));
}

TEST(RoverCommands, DeleteTakesOnlyTheCurrentRowsRover) {
    RadioPage page;
    page.SelectRows({2, 3});  // rover 3's row is current
    page.prompt.QueueAnswer(PromptAnswer::No);
    page.rovers->ExecuteCommand(GridCmd::kDeletePoint);
    EXPECT_EQ(page.Questions(), std::vector<std::string>{"\"102\" isimli nokta silinecektir!"});
    EXPECT_EQ(page.RoverGrid().GetRowCount(), 3);
    page.SelectRows({2, 3});
    page.rovers->ExecuteCommand(GridCmd::kDeletePoint);
    EXPECT_EQ(page.RoverGrid().GetRowCount(), 2);
    EXPECT_EQ(page.doc->FindLiveRover(3), nullptr);
    EXPECT_NE(page.doc->FindLiveRover(2), nullptr);
    EXPECT_EQ(page.RoverGrid().CellText(1, CRoverGridView::COL_NUMBER).toStdString(), "2");
}

TEST(RoverCommands, NcnOfSelectedRowsInSelectionOrderAndAFailedWriteReported) {
    RadioPage page;
    page.SelectRows({4, 2});
    const std::string path = (page.root / "sec.ncn").string();
    page.runner.savePaths.push_back(QString::fromStdString(path));
    page.rovers->ExecuteCommand(GridCmd::kExportNcnSelected);
    EXPECT_EQ(ReadAll(path), "       103  482429.342  4419343.978  904.480 0 \"DIREK 12\"\r\n"
                             "       101  482309.537  4419236.099  903.824 0 \"KOSE\"\r\n");
    EXPECT_TRUE(page.prompt.shown.empty());

    const std::string bad = (page.root / "missing" / "sec.ncn").string();
    page.runner.savePaths.push_back(QString::fromStdString(bad));
    page.rovers->ExecuteCommand(GridCmd::kExportNcnSelected);
    ASSERT_EQ(page.prompt.shown.size(), 1u);
    EXPECT_NE(page.prompt.shown[0].text.find(bad), std::string::npos);
    EXPECT_FALSE(fs::exists(page.root / "missing"));
}

// The rover grid formats a row's cells when it shows them: a rover edited from another page (the
// unmatched points' "Nokta Özellikleri") is shown as it is now, not as it was when the grid was filled.
TEST(RoverCommands, AnEditFromAnotherPageShowsInTheListedRow) {
    RadioPage page;
    const float height = page.Rover(3).m_fHeight;
    ASSERT_EQ(page.doc->EditRoverProperties(3, "YENİ", page.Rover(3).m_fAntennaHeight + 0.5f),
              CVemiraGNSSDoc::RoverEditResult::Done);
    EXPECT_EQ(page.Cell(3, CRoverGridView::COL_NAME), "YENİ");
    EXPECT_EQ(page.Cell(3, CRoverGridView::COL_HEIGHT), FormatFixed(height - 0.5f, 3));
    EXPECT_FLOAT_EQ(std::stof(page.Cell(3, CRoverGridView::COL_ANTENNA_HEIGHT)), page.Rover(3).m_fAntennaHeight);
    EXPECT_EQ(page.Cell(2, CRoverGridView::COL_NAME), page.Rover(2).m_strName);
}
