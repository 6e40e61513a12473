// The reference point dialog: loading from a point, what counts as a change, Enter in a numeric field,
// negative ellipsoidal heights, and the refusals of a slant height below the antenna's radius and of a name
// longer than a point name may be.
#include "CBasePointOptDlg.h"
#include "CNumEdit.h"
#include "GridTestSupport.h"
#include "NumberText.h"
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace gridtest;

namespace {

// A dialog opened on a reference point of the radio sample, its antenna preselected.
class PointDialog : public ::testing::Test {
protected:
    // The fixture takes the first reference point of the first job in the radio sample. It copies
    // that point's antenna into the document's selected antenna before it builds the dialog, then
    // calls SetFromReference and OnInitDialog in that order, the same order each test below uses
    // when it builds its own dialog.
    void SetUp() override {
        ASSERT_TRUE(page.Open(SampleJob("radio.rw5")));
        base = page.doc->m_jobs[0]->m_bases[0];
        page.doc->m_selectedAntenna = base->m_anten;
        dlg = std::make_unique<CBasePointOptDlg>(*page.doc);
        dlg->SetFromReference(*base);
        dlg->OnInitDialog();
    }
    // Returns the first antenna in the document whose name differs from the point's antenna, or
    // nullptr when every antenna shares that name, which is why the antenna test asserts it is not
    // null.
    const CAnten* OtherAntenna() const {
        for (const CAnten* a : page.doc->m_antennas)
            if (a->m_strName != base->m_anten.m_strName) return a;
        return nullptr;
    }
    JobPage page;
    CGPSBaseNokta* base = nullptr;
    std::unique_ptr<CBasePointOptDlg> dlg;
};

// Each case has a label printed on failure, an action applied to a freshly initialised dialog, and
// the m_bChanged value expected after accept.
struct ChangeCase {
    const char* what;
    std::function<void(CBasePointOptDlg&)> act;
    bool changed;
};

// Fills a numeric field in code and then calls Commit, the step the height field also gets at its
// own Commit call after keyClicks, so the typed text is taken before accept.
void Type(CNumEdit* edit, const std::string& text) {
    edit->setText(QString::fromStdString(text));
    edit->Commit();
}

}  // namespace

// The coordinates and the height are compared at three decimals and the antenna height at four,
// the same counts the caption test checks on each field's m_nDecimals.
TEST_F(PointDialog, OpensWithThePointsValues) {
    EXPECT_EQ(dlg->NameEdit()->text().toStdString(), base->m_strName);
    EXPECT_EQ(dlg->EastingEdit()->text().toStdString(), FormatFixed(base->m_dEasting, 3));
    EXPECT_EQ(dlg->HeightEdit()->text().toStdString(), FormatFixed(base->m_fHeight, 3));
    EXPECT_EQ(dlg->AntennaHeightEdit()->text().toStdString(), FormatFixed(base->m_fAntennaHeight, 4));
    EXPECT_EQ(dlg->VerticalButton()->isChecked(), base->m_nAntennaMeasure == MEASURE_VERTICAL);
    EXPECT_EQ(dlg->AntennaList()->currentText().toStdString(), base->m_anten.m_strName);
    EXPECT_EQ(dlg->AntennaList()->count(), static_cast<int>(page.doc->m_antennas.size()));
    EXPECT_FALSE(dlg->m_bCorrected);

    // A point with a pending correction opens with its correction block.
    base->m_bModified = true;
    base->m_strCorrName = "DUZ";
    base->m_dCorrEasting = 1234.5;
    // A second dialog is needed because the fixture's dialog was initialised before the correction
    // fields were set; 1234.5 shown at three decimals reads "1234.500".
    CBasePointOptDlg again(*page.doc);
    again.SetFromReference(*base);
    again.OnInitDialog();
    EXPECT_TRUE(again.m_bCorrected);
    EXPECT_EQ(again.NameEdit()->text().toStdString(), "DUZ");
    EXPECT_EQ(again.EastingEdit()->text().toStdString(), "1234.500");
}

TEST_F(PointDialog, ChangeDetection) {
    ASSERT_EQ(base->m_nAntennaMeasure, MEASURE_VERTICAL);
    // Appending "0" to the decimal text keeps the number the same (for example "500000.125"
    // becomes "500000.1250"), so that case must not count as a change, while the other actions
    // alter a value or a set-up.
    const std::vector<ChangeCase> cases = {
        {"nothing touched", [](CBasePointOptDlg&) {}, false},
        {"same value, another digit",
         [](CBasePointOptDlg& d) { Type(d.EastingEdit(), d.EastingEdit()->GetText() + "0"); }, false},
        {"easting", [](CBasePointOptDlg& d) { Type(d.EastingEdit(), "500000.125"); }, true},
        {"name typed", [](CBasePointOptDlg& d) { QTest::keyClicks(d.NameEdit(), "X"); }, true},
        {"slant set-up only", [](CBasePointOptDlg& d) { d.SlantButton()->click(); }, true},
        {"antenna type only",
         [this](CBasePointOptDlg& d) {
             d.AntennaList()->setCurrentText(QString::fromStdString(OtherAntenna()->m_strName));
         },
         true},
    };
    for (const ChangeCase& c : cases) {
        // Reset on every pass because accepting the "antenna type only" case writes the picked
        // antenna back into the document, and it would otherwise carry over into later cases.
        page.doc->m_selectedAntenna = base->m_anten;
        CBasePointOptDlg d(*page.doc);
        d.SetFromReference(*base);
        d.OnInitDialog();
        c.act(d);
        d.accept();
        EXPECT_EQ(d.result(), QDialog::Accepted) << c.what;
        EXPECT_EQ(d.m_bChanged, c.changed) << c.what;
    }
    // Untouched fields keep their exact values, not the rounded text.
    CBasePointOptDlg d(*page.doc);
    d.SetFromReference(*base);
    d.OnInitDialog();
    // Retyping the shown, rounded text must leave the stored easting exact, for example when the
    // point has more decimals than the three shown; the typed "Y" makes the dialog see a change,
    // so accept copies the values out.
    Type(d.EastingEdit(), d.EastingEdit()->GetText());
    QTest::keyClicks(d.NameEdit(), "Y");
    d.accept();
    EXPECT_EQ(d.m_dEasting, base->m_dEasting);
    EXPECT_EQ(d.m_dNorthing, base->m_dNorthing);
    EXPECT_EQ(d.m_strName, base->m_strName + "Y");
}

TEST_F(PointDialog, PickedAntennaIsHandedBackThroughTheDocument) {
    const CAnten* other = OtherAntenna();
    ASSERT_NE(other, nullptr);
    dlg->AntennaList()->setCurrentText(QString::fromStdString(other->m_strName));
    dlg->accept();
    EXPECT_TRUE(dlg->m_bChanged);
    // The selected antenna is compared by ID and radius, the fields that identify which antenna
    // the dialog handed back.
    EXPECT_EQ(page.doc->m_selectedAntenna.m_nID, other->m_nID);
    EXPECT_EQ(page.doc->m_selectedAntenna.m_fRadius, other->m_fRadius);
}

TEST_F(PointDialog, EnterInAFieldTakesTheTypedValue) {
    // The dialog must be shown and active so the key clicks reach the focused field; Return then
    // reaches the default OK button, as the caption test checks.
    dlg->show();
    QApplication::setActiveWindow(dlg.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    dlg->EastingEdit()->setFocus();
    dlg->EastingEdit()->selectAll();
    QTest::keyClicks(dlg->EastingEdit(), "500100.5");
    QTest::keyClick(dlg->EastingEdit(), Qt::Key_Return);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(dlg->m_bChanged);
    EXPECT_DOUBLE_EQ(dlg->m_dEasting, 500100.5);
}

TEST_F(PointDialog, NegativeEllipsoidalHeightIsAcceptedOtherFieldsTakeNoMinus) {
    for (CNumEdit* e : {dlg->EastingEdit(), dlg->NorthingEdit(), dlg->AntennaHeightEdit()}) {
        // With the cursor at the start, an accepted minus would show at the front, so unchanged
        // text means the field refused it; only the height field below takes "-12.5".
        e->setCursorPosition(0);
        const QString before = e->text();
        QTest::keyClicks(e, "-");
        EXPECT_EQ(e->text(), before);
    }
    dlg->HeightEdit()->selectAll();
    QTest::keyClicks(dlg->HeightEdit(), "-12.5");
    EXPECT_EQ(dlg->HeightEdit()->text().toStdString(), "-12.5");
    dlg->HeightEdit()->Commit();
    dlg->accept();
    EXPECT_TRUE(dlg->m_bChanged);
    EXPECT_FLOAT_EQ(dlg->m_fHeight, -12.5f);
}

TEST_F(PointDialog, SlantHeightBelowTheAntennaRadiusIsRefused) {
    const float radius = base->m_anten.m_fRadius;
    ASSERT_GT(radius, 0.01f);
    dlg->SlantButton()->click();
    // Half the radius at four decimals, for example a radius of 0.08 giving "0.0400", must be
    // refused: the dialog stays unaccepted and exactly one prompt is shown, and then "1.5" passes
    // as a slant height.
    Type(dlg->AntennaHeightEdit(), FormatFixed(radius / 2, 4));
    dlg->accept();
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    ASSERT_EQ(page.prompt.shown.size(), 1u);
    EXPECT_NE(page.prompt.shown[0].text.find("yarıçap"), std::string::npos);

    Type(dlg->AntennaHeightEdit(), "1.5");
    dlg->accept();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->m_nMeasure, MEASURE_SLANT);
    EXPECT_FLOAT_EQ(dlg->m_fAntennaHeight, 1.5f);
}

TEST_F(PointDialog, CaptionLabelsAndControlsInTheirOrder) {
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Referans Nokta Özellikleri");
    std::vector<std::string> labels;
    // findChildren returns the labels in the order they were created, so the list pins down their
    // order as well as their texts.
    for (const QLabel* l : dlg->findChildren<QLabel*>()) labels.push_back(l->text().toStdString());
    EXPECT_EQ(labels, (std::vector<std::string>{"Nokta Adı:", "Sağa Değer (m):", "Yukarı Değer(m):",
                                                "Elipsoit Yüksekliği(m) :", "Anten Yüksekliği(m):"}));
    std::vector<std::string> groups;
    for (const QGroupBox* g : dlg->findChildren<QGroupBox*>()) groups.push_back(g->title().toStdString());
    EXPECT_EQ(groups, (std::vector<std::string>{"Anten Duruşu", "Anten Tipi"}));
    EXPECT_EQ(dlg->VerticalButton()->text().toStdString(), "Düşey");
    EXPECT_EQ(dlg->SlantButton()->text().toStdString(), "Eğik");
    EXPECT_EQ(dlg->OkButton()->text().toStdString(), "OK");
    EXPECT_TRUE(dlg->OkButton()->isDefault());
    // The decimals of the four numeric fields, in the order of their labels.
    EXPECT_EQ(dlg->EastingEdit()->m_nDecimals, 3);
    EXPECT_EQ(dlg->NorthingEdit()->m_nDecimals, 3);
    EXPECT_EQ(dlg->HeightEdit()->m_nDecimals, 3);
    EXPECT_EQ(dlg->AntennaHeightEdit()->m_nDecimals, 4);
    // Tab order follows the labels, then the set-up and the antenna type.
    const std::vector<QWidget*> order = {dlg->NameEdit(),          dlg->EastingEdit(),    dlg->NorthingEdit(),
                                         dlg->HeightEdit(),        dlg->AntennaHeightEdit(), dlg->VerticalButton(),
                                         dlg->AntennaList()};
    // Each step follows the focus chain from one control and skips widgets without TabFocus. After
    // the Vertical button it also steps over the Slant button, because the expected order lists
    // only one button of the set-up group.
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        QWidget* next = order[i]->nextInFocusChain();
        while (next && next != order[i + 1] && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
        if (order[i] == dlg->VerticalButton() && next == dlg->SlantButton()) next = next->nextInFocusChain();
        while (next && next != order[i + 1] && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
        EXPECT_EQ(next, order[i + 1]) << i;
    }
}

// A name longer than a point name may be (a clipboard pasted into the field by mistake) is refused on OK
// with a warning, as the numeric fields refuse theirs: the dialog stays open with the whole name selected
// in the focused name field, and the paste is not cut. A name of 199 characters is taken.
TEST_F(PointDialog, ANameLongerThanKeptIsRefusedOnOkWithTheNameSelected) {
    // The window must be active for the focus check after each refused OK to mean anything.
    dlg->show();
    QApplication::setActiveWindow(dlg.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    struct Case {
        const char* what;
        int length;
        bool paste;
    };
    for (const Case& c : {Case{"200 characters typed", 200, false}, Case{"30,000 characters pasted", 30000, true}}) {
        SCOPED_TRACE(c.what);
        // Each 'Ş' is a single UTF-16 unit, so the QString's length equals the character count
        // that the warning's %d must report.
        const QString name(c.length, QChar(u'Ş'));
        dlg->NameEdit()->setFocus();
        dlg->NameEdit()->selectAll();
        if (c.paste) {
            QGuiApplication::clipboard()->setText(name);
            dlg->NameEdit()->paste();
        } else {
            dlg->NameEdit()->insert(name);
        }
        ASSERT_EQ(dlg->NameEdit()->text(), name);
        // Focus is moved away first, so the later focus check shows that the refusal returned
        // focus to the name field.
        dlg->EastingEdit()->setFocus();
        QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_NE(dlg->result(), QDialog::Accepted);
        ASSERT_FALSE(page.prompt.shown.empty());
        EXPECT_EQ(page.prompt.shown.back().text,
                  FormatC("Nokta adı en çok 199 karakter olabilir; girilen ad %d karakter.", c.length));
        EXPECT_EQ(page.prompt.shown.back().icon, PromptIcon::Warning);
        EXPECT_EQ(QApplication::focusWidget(), dlg->NameEdit());
        EXPECT_EQ(dlg->NameEdit()->selectedText(), name);
    }
    // One warning was shown for each refused case.
    EXPECT_EQ(page.prompt.shown.size(), 2u);

    const QString longest(199, QChar(u'Ş'));
    dlg->NameEdit()->setText(longest);
    // setText clears QLineEdit's modified flag, so the flag is set again here as a typed edit
    // would set it; the 199-character name then passes with no new prompt.
    dlg->NameEdit()->setModified(true);
    QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(dlg->m_bChanged);
    EXPECT_EQ(dlg->m_strName, longest.toStdString());
    EXPECT_EQ(page.prompt.shown.size(), 2u);
}
