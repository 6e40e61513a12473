// The zone change dialog (the zones of the job's datum only; OK only after another choice) and the datum
// problem dialog behind the import's datum-problem question (preselection, the chosen zone's id, cancel).
#include "CDatumProblem.h"
#include "CJobGridOptDlg.h"
#include "DatumProblemDialogChooser.h"
#include "GridTestSupport.h"
#include <QComboBox>
#include <QImage>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <type_traits>

using namespace gridtest;

namespace {

// The id is looked up and dereferenced without a check, so callers pass only ids that exist in the
// zone table.
const DatumZone& Zone(int id) { return *FindDatumZoneById(id); }

// Collects the ids of the given datum's zones in table order, which is the order the zone change
// dialog is expected to list them in.
std::vector<int> ZoneIdsOfDatum(int datum) {
    std::vector<int> ids;
    for (const DatumZone& z : DatumZoneTable())
        if (z.m_nDatum == datum) ids.push_back(z.m_nID);
    return ids;
}

// One datum and the number of table zones it owns; the count is asserted first, so a changed table
// fails as a count mismatch before the list is compared.
struct OfferCase {
    int datum;
    size_t count;
};

class ZoneChangeOffers : public ::testing::TestWithParam<OfferCase> {};

}  // namespace

// The current zone is the datum's first and the target its last, so the preselected row is count -
// 1 (15 for the sixteen zones of the first case).
TEST_P(ZoneChangeOffers, OnlyTheZonesOfTheJobsDatum) {
    const OfferCase c = GetParam();
    const std::vector<int> ids = ZoneIdsOfDatum(c.datum);
    ASSERT_EQ(ids.size(), c.count);
    CJobGridOptDlg dlg(DatumZoneTable());
    dlg.m_currentZone = Zone(ids.front());
    dlg.m_targetZone = Zone(ids.back());
    dlg.OnInitDialog();
    // The list holds exactly the datum's zones, neither more nor fewer, and item i names the i-th
    // id.
    ASSERT_EQ(static_cast<size_t>(dlg.ZoneList()->count()), c.count);
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(dlg.ZoneList()->itemText(static_cast<int>(i)).toStdString(), Zone(ids[i]).m_strName);
    EXPECT_EQ(dlg.m_nInitialSel, static_cast<int>(c.count) - 1) << "the proposed target is selected";
    EXPECT_EQ(dlg.CurrentZoneEdit()->text().toStdString(), Zone(ids.front()).m_strName);
    EXPECT_FALSE(dlg.CurrentZoneEdit()->isEnabled());
}

// The test names are built from each datum constant's numeric value.
INSTANTIATE_TEST_SUITE_P(Datums, ZoneChangeOffers,
                         ::testing::Values(OfferCase{DATUM_ITRF, 16}, OfferCase{DATUM_ED50, 11},
                                           OfferCase{DATUM_WGS84, 4}),
                         [](const auto& info) { return "Datum" + std::to_string(info.param.datum); });

// Current and target are both zone 17, so the dialog opens with nothing else chosen yet.
TEST(ZoneChangeDialog, OkOnlyAfterAnotherChoiceAndReturnsThatZone) {
    CJobGridOptDlg dlg(DatumZoneTable());
    dlg.m_currentZone = Zone(17);
    dlg.m_targetZone = Zone(17);
    dlg.OnInitDialog();
    EXPECT_FALSE(dlg.OkButton()->isEnabled());
    dlg.accept();
    EXPECT_FALSE(dlg.m_bChanged) << "accept without a choice does nothing";
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    // Row 3 of this list is zone 20, as the accepted result below shows; going back to row 0 turns
    // OK off again.
    dlg.ZoneList()->setCurrentIndex(3);
    EXPECT_TRUE(dlg.OkButton()->isEnabled());
    dlg.ZoneList()->setCurrentIndex(0);
    EXPECT_FALSE(dlg.OkButton()->isEnabled());
    dlg.ZoneList()->setCurrentIndex(3);
    dlg.accept();
    EXPECT_TRUE(dlg.m_bChanged);
    EXPECT_EQ(dlg.m_targetZone, Zone(20));
    EXPECT_EQ(dlg.m_strChosenName, Zone(20).m_strName);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

// This list holds the whole zone table, so for these ids the row is id - 1: the file's zone 5 sits
// at row 4.
TEST(DatumProblemDialog, ShowsTheTextsAndTheZoneTheFileDeclares) {
    CDatumProblem dlg(DatumZoneTable());
    dlg.m_fileZone = Zone(5);
    dlg.m_strMessage = "\"/tmp/a.rw5\"\nisimli dosyadaki kullanıcı tanımlı Dilim orta meridyeni ile dosyadaki "
                       "noktaların coğrafi koordinatları arasında tutarsızlık var.";
    dlg.m_strExpectedMeridian = "33";
    dlg.m_nSuggestedZoneId = 7;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.ZoneList()->count(), kDatumZoneCount);
    EXPECT_EQ(dlg.MessageEdit()->toPlainText().toStdString(), dlg.m_strMessage);
    EXPECT_TRUE(dlg.MessageEdit()->isReadOnly());
    EXPECT_EQ(dlg.MeridianEdit()->text().toStdString(), "33");
    // The file's zone wins over the suggested zone 7.
    EXPECT_EQ(dlg.m_nInitialSel, 4) << "index of the file's zone";
    EXPECT_EQ(dlg.ZoneList()->currentIndex(), 4) << "the zone the file declares, not the fitting one";
    dlg.accept();
    EXPECT_EQ(dlg.m_nChosenZoneId, 5);
    EXPECT_EQ(dlg.m_strChosenName, Zone(5).m_strName);
}

// With no zone from the file, the suggested zone 7 is preselected at row 6.
TEST(DatumProblemDialog, AFileWithoutAZoneOpensOnTheFittingOne) {
    CDatumProblem dlg(DatumZoneTable());
    dlg.m_nSuggestedZoneId = 7;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.ZoneList()->currentIndex(), 6);
}

// No suggestion is given, so zone 22 is preselected at row 21, and accepting unchanged returns it.
TEST(DatumProblemDialog, WithoutSuggestionTheFilesZoneIsSelected) {
    CDatumProblem dlg(DatumZoneTable());
    dlg.m_fileZone = Zone(22);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.ZoneList()->currentIndex(), 21);
    dlg.accept();
    EXPECT_EQ(dlg.m_nChosenZoneId, 22) << "Güncelle without a change returns the file's zone";
}

// ChooseDatumZone returns the accepted row's zone id: row 9 gives 10, the untouched preselection
// gives the file's zone 3, and cancel gives 0.
TEST(DatumProblemChooser, AnswersTheImportWithTheChosenIdOrZeroOnCancel) {
    JobPage page;
    DatumProblemDialogChooser chooser(*page.doc);
    DatumProblemRequest request;
    request.message = "m";
    request.expectedMeridian = "30";
    request.fileZoneId = 3;
    request.suggestedZoneId = 2;

    // Each scripted step applies to the next dialog the runner shows, in order: pick row 9, leave
    // the preselection, then cancel.
    page.runner.Then<CDatumProblem>([](CDatumProblem& d) { d.ZoneList()->setCurrentIndex(9); });
    EXPECT_EQ(chooser.ChooseDatumZone(request), 10);
    page.runner.Then<CDatumProblem>([](CDatumProblem&) {});
    EXPECT_EQ(chooser.ChooseDatumZone(request), 3) << "the preselected zone of the file";
    page.runner.ThenCancel();
    EXPECT_EQ(chooser.ChooseDatumZone(request), 0) << "Vazgeç";
    // The runner records the class of each dialog it ran, so this checks that all three calls
    // showed the datum problem dialog.
    EXPECT_EQ(page.runner.seen, (std::vector<std::string>{"CDatumProblem", "CDatumProblem", "CDatumProblem"}));
}

TEST(ZoneDialogs, CaptionsLabelsAndButtons) {
    // widgetType is a null pointer passed only for its type; group boxes yield their titles and
    // other widgets their text, in findChildren order.
    auto texts = [](const QDialog& dlg, auto widgetType) {
        std::vector<std::string> out;
        using W = std::remove_pointer_t<decltype(widgetType)>;
        for (const W* w : dlg.findChildren<W*>()) {
            // if constexpr is needed because QGroupBox has no text() and QLabel and QPushButton
            // have no title(), so the discarded branch must not be compiled.
            if constexpr (std::is_same_v<W, QGroupBox>)
                out.push_back(w->title().toStdString());
            else
                out.push_back(w->text().toStdString());
        }
        return out;
    };
    CJobGridOptDlg zoneChange(DatumZoneTable());
    EXPECT_EQ(zoneChange.windowTitle().toStdString(), "Dilim Orta Meridyeni Değişimi");
    EXPECT_EQ(texts(zoneChange, static_cast<QGroupBox*>(nullptr)),
              (std::vector<std::string>{"Geçerli Datum ve Dilim Orta Meridyeni", "Gidilecek Dilim Orta Meridyeni"}));
    EXPECT_EQ(texts(zoneChange, static_cast<QPushButton*>(nullptr)), (std::vector<std::string>{"OK", "Cancel"}));
    EXPECT_TRUE(zoneChange.OkButton()->isDefault());

    CDatumProblem problem(DatumZoneTable());
    EXPECT_EQ(problem.windowTitle().toStdString(), "Datum Problemi");
    EXPECT_EQ(texts(problem, static_cast<QLabel*>(nullptr)),
              (std::vector<std::string>{"NOKTA KOORDİNATLARINA GÖRE  OLMASI GEREKEN DİLİM ORTA MERİDYENİ",
                                        "DOSYADA SET EDİLMİŞ DATUM VE DİLİM ORTA MERİDYENİ"}));
    EXPECT_EQ(texts(problem, static_cast<QPushButton*>(nullptr)), (std::vector<std::string>{"Güncelle", "Vazgeç"}));
    EXPECT_TRUE(problem.MeridianEdit()->isReadOnly());
}

// The capitals of the datum problem dialog's captions show their accents: the dots of "Ö" in "GÖRE" stand
// apart from the letter (at the usual size they merge into it and the caption reads "GORE").
TEST(DatumProblemDialog, TheCaptionReadsGoreWithItsDots) {
    CDatumProblem problem(DatumZoneTable());
    QLabel* caption = nullptr;
    for (QLabel* l : problem.findChildren<QLabel*>())
        if (l->text().startsWith(QStringLiteral("NOKTA"))) caption = l;
    ASSERT_NE(caption, nullptr);
    // Draws the word in a fresh label with the caption's own font, sized to fit, and returns it as
    // an image.
    auto rendered = [&](const QString& word) {
        QLabel label(word);
        label.setFont(caption->font());
        label.adjustSize();
        return label.grab().toImage();
    };
    const QImage withDots = rendered(QString::fromUtf8("GÖRE"));
    const QImage without = rendered(QStringLiteral("GORE"));
    // Only the area both images share is compared, since the two words may render at slightly
    // different sizes; a pixel counts when it is dark (gray below 128) in "GÖRE" but light (above
    // 200) in "GORE".
    int dots = 0;  // dark pixels of "GÖRE" where "GORE" is light: the two dots
    for (int y = 0; y < std::min(withDots.height(), without.height()); ++y)
        for (int x = 0; x < std::min(withDots.width(), without.width()); ++x)
            if (qGray(without.pixel(x, y)) > 200 && qGray(withDots.pixel(x, y)) < 128) ++dots;
    // At least two such pixels mean the dots were drawn apart from the O.
    EXPECT_GE(dots, 2);
}
