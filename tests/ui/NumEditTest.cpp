// The numeric edit: which typed and pasted characters it takes, how it reads and formats its text when it
// is left, the range check, and all of it under a Turkish locale as well.
#include "CNumEdit.h"
#include "ScriptedDoubles.h"
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <clocale>
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <tuple>

namespace {

struct KeyCase {
    const char* text;
    int selectionStart;
    int decimals;
    bool allowNegative;
    char16_t typed;
    bool accepted;
    const char* why;
};

const KeyCase kKeyCases[] = {
    {"", 0, 3, false, u'7', true, "digit into an empty field"},
    {"", 0, 3, false, u'.', true, "point into an empty field"},
    {"", 0, 0, false, u'.', false, "no point without decimals"},
    {"12", 0, 3, false, u'.', false, "point as first character of a non-empty text"},
    {"12", 2, 3, false, u'.', true, "point after digits"},
    {"1.2", 3, 3, false, u'.', false, "second point"},
    {"1.234", 5, 3, false, u'5', false, "digit after the last decimal"},
    {"1.234", 4, 3, false, u'5', false, "digit inside full decimals"},
    {"1.234", 2, 3, false, u'5', false, "selection over the decimals starts after the point"},
    {"1.234", 0, 3, false, u'5', true, "digit before the integer part"},
    {"1.234", 1, 3, false, u'5', true, "digit right before the point"},
    {"1.23", 4, 3, false, u'4', true, "third decimal"},
    {"1.234", 5, 3, false, u'\b', true, "backspace always"},
    {"12", 0, 3, false, u'-', false, "minus forbidden after Init"},
    {"12", 0, 3, true, u'-', true, "minus at the start when allowed"},
    {"12", 1, 3, true, u'-', false, "minus inside the number"},
    {"-12", 0, 3, true, u'-', false, "second minus"},
    {"12", 2, 3, false, u',', true, "comma after digits, as the point"},
    {"12", 0, 3, false, u',', false, "comma as first character of a non-empty text"},
    {"1.2", 3, 3, false, u',', false, "comma after a point"},
    {"1,2", 3, 3, false, u'.', false, "point after a comma"},
    {"1,234", 5, 3, false, u'5', false, "digit after the last decimal behind a comma"},
    {"", 0, 0, false, u',', false, "no comma without decimals"},
    {"12", 2, 3, false, u'a', false, "letter"},
    {"12", 2, 3, false, u' ', false, "blank"},
    {"12", 2, 3, false, u'\u0660', false, "Arabic-Indic digit"},
};

class NumEditKeys : public ::testing::TestWithParam<KeyCase> {};

struct ReadCase {
    const char* text;
    int decimals;
    double value;
    const char* shown;
};

const ReadCase kReadCases[] = {
    {"12.5", 3, 12.5, "12.500"},       {"abc", 3, 0, "0.000"},        {"", 2, 0, "0.00"},
    {"  7.25xyz", 3, 7.25, "7.250"},   {"-3.1", 1, -3.1, "-3.1"},     {"0.0005", 3, 0.0005, "0.001"},
    {"1e3", 2, 1000, "1000.00"},       {"12,75", 3, 12.75, "12.750"}, {"903,6", 1, 903.6, "903.6"}, {"1,75", 3, 1.75, "1.750"},    {"4.99999", 4, 4.99999, "5.0000"},
};

class NumEditRead : public ::testing::TestWithParam<ReadCase> {};

// Runs the body under a Turkish locale (C library and Qt), restoring both afterwards.
template <class Body>
void UnderTurkishLocale(Body body) {
    const std::string old = std::setlocale(LC_ALL, nullptr);
    const QLocale oldQt;
    if (!std::setlocale(LC_ALL, "tr_TR.UTF-8")) GTEST_SKIP() << "tr_TR.UTF-8 not installed";
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    body();
    std::setlocale(LC_ALL, old.c_str());
    QLocale::setDefault(oldQt);
}

void Paste(CNumEdit& edit, const QString& text) {
    QApplication::clipboard()->setText(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(&edit, &press);
}

}  // namespace

TEST_P(NumEditKeys, FollowsTheCharacterRule) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(CNumEdit::IsValidCharFor(QChar(c.typed), QString::fromUtf8(c.text), c.selectionStart, c.decimals,
                                       c.allowNegative),
              c.accepted)
        << c.why;
}

INSTANTIATE_TEST_SUITE_P(Table, NumEditKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_P(NumEditRead, LeavingTheFieldReadsAndFormats) {
    const ReadCase& c = GetParam();
    for (bool turkish : {false, true}) {
        auto check = [&] {
            CNumEdit edit;
            edit.Init(c.decimals, 0);
            edit.SetAllowNegative(true);
            edit.setText(QString::fromUtf8(c.text));
            EXPECT_TRUE(edit.Commit());
            EXPECT_DOUBLE_EQ(edit.m_dValue, c.value) << c.text << (turkish ? " (tr)" : "");
            EXPECT_EQ(edit.text().toStdString(), c.shown) << c.text;
            EXPECT_EQ(edit.GetText(), c.shown);
        };
        if (turkish)
            UnderTurkishLocale(check);
        else
            check();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, NumEditRead, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(NumEdit, TypingGoesThroughTheFilter) {
    auto run = [] {
        CNumEdit edit;
        edit.Init(3, 12.5);
        EXPECT_EQ(edit.text().toStdString(), "12.500");
        edit.setCursorPosition(0);
        QTest::keyClicks(&edit, "-");
        EXPECT_EQ(edit.text().toStdString(), "12.500") << "no minus after Init";
        edit.setCursorPosition(6);
        QTest::keyClicks(&edit, "7");
        EXPECT_EQ(edit.text().toStdString(), "12.500") << "no fourth decimal";
        edit.setCursorPosition(0);
        QTest::keyClicks(&edit, "3,");
        EXPECT_EQ(edit.text().toStdString(), "312.500") << "a comma is refused where a point is";
        // A comma typed on the main keys is the decimal point: "1,75" is 1.75, "903,6" is 903.6.
        for (const auto& [typed, value, shown] : {std::tuple{"1,75", 1.75, "1.750"}, {"903,6", 903.6, "903.600"}}) {
            edit.selectAll();
            QTest::keyClicks(&edit, typed);
            EXPECT_TRUE(edit.Commit());
            EXPECT_DOUBLE_EQ(edit.m_dValue, value) << typed;
            EXPECT_EQ(edit.text().toStdString(), shown) << typed;
        }
        edit.selectAll();
        QTest::keyClicks(&edit, "12.5");
        EXPECT_EQ(edit.text().toStdString(), "12.5");
        EXPECT_TRUE(edit.Commit());
        EXPECT_EQ(edit.text().toStdString(), "12.500");
        // The keypad's decimal key of a Turkish layout gives ","; it types the point.
        edit.selectAll();
        QTest::keyClicks(&edit, "4");
        QKeyEvent keypadComma(QEvent::KeyPress, Qt::Key_Comma, Qt::KeypadModifier, QStringLiteral(","));
        QApplication::sendEvent(&edit, &keypadComma);
        QTest::keyClicks(&edit, "25");
        EXPECT_EQ(edit.text().toStdString(), "4.25");
    };
    run();
    UnderTurkishLocale(run);
}

TEST(NumEdit, PastedTextIsCheckedLikeTypedText) {
    CNumEdit edit;
    edit.Init(3, 0);
    edit.clear();
    Paste(edit, "12.3456");
    EXPECT_EQ(edit.text().toStdString(), "") << "a fourth decimal";
    Paste(edit, "-1");
    EXPECT_EQ(edit.text().toStdString(), "") << "a minus sign";
    Paste(edit, "1,2345");
    EXPECT_EQ(edit.text().toStdString(), "") << "a fourth decimal behind a comma";
    Paste(edit, "1,5");
    EXPECT_EQ(edit.text().toStdString(), "1.5") << "a pasted comma is the point";
    EXPECT_TRUE(edit.Commit());
    EXPECT_DOUBLE_EQ(edit.m_dValue, 1.5);
    edit.clear();
    Paste(edit, "12.345");
    EXPECT_EQ(edit.text().toStdString(), "12.345");
    edit.setCursorPosition(6);
    Paste(edit, "9");
    EXPECT_EQ(edit.text().toStdString(), "12.345");
    edit.setCursorPosition(0);
    Paste(edit, "9");
    EXPECT_EQ(edit.text().toStdString(), "912.345");
}

TEST(NumEdit, RangeCheckRefusesAndBringsThePreviousValueBack) {
    ScriptedPrompt prompt;
    CNumEdit edit;
    edit.SetPrompt(&prompt);
    edit.Init(2, 1.5);
    edit.m_dMin = 0.05;
    edit.m_dMax = 10.25;
    edit.m_bRangeCheck = true;
    edit.setText("20");
    EXPECT_FALSE(edit.Commit());
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Girilen değer 0.05 ve 10.25 aralığında değil");
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Warning);
    EXPECT_DOUBLE_EQ(edit.m_dValue, 1.5);
    EXPECT_EQ(edit.text().toStdString(), "1.50");
    edit.setText("10.25");
    EXPECT_TRUE(edit.Commit());
    EXPECT_DOUBLE_EQ(edit.m_dValue, 10.25);
    edit.setText("0.04");
    EXPECT_FALSE(edit.Commit());
    EXPECT_DOUBLE_EQ(edit.m_dValue, 10.25);
}

TEST(NumEdit, UnsetLowerBoundMeansNoBound) {
    ScriptedPrompt prompt;
    CNumEdit edit;
    edit.SetPrompt(&prompt);
    edit.Init(3, 1);
    edit.m_dMax = 3;
    edit.m_bRangeCheck = true;
    for (const char* text : {"0", "-5"}) {
        edit.setText(text);
        EXPECT_TRUE(edit.Commit()) << text;
    }
    edit.setText("3.5");
    EXPECT_FALSE(edit.Commit());
    EXPECT_EQ(prompt.shown.size(), 1u);
}

TEST(NumEdit, LosingTheFocusCommitsAndGainingItShowsTheFormattedText) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new CNumEdit(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->Init(3, 2);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "7.5");
    EXPECT_EQ(edit->text().toStdString(), "7.5");
    other->setFocus();
    EXPECT_EQ(edit->text().toStdString(), "7.500");
    EXPECT_DOUBLE_EQ(edit->m_dValue, 7.5);
    edit->setText("garbage");
    edit->setFocus();
    EXPECT_EQ(edit->text().toStdString(), "7.500") << "focus shows the last formatted text";
}

namespace {

// Keys typed into a field opened with a value, as a user types them; what the field shows after the keys,
// and after it is left: the value read, or a refusal that brings the value it was opened with back.
struct GroupingCase {
    const char* keys;
    int decimals;
    const char* whileTyping;
    bool read;           // false: leaving the field shows a message and brings the opening value back
    double value;
    const char* shown;
};

const GroupingCase kGroupingCases[] = {
    // Turkish grouping reads as the number meant: the comma shows the points were grouping.
    {"482.759,566", 3, "482759.566", true, 482759.566, "482759.566"},
    {"4.417.106,25", 3, "4417106.25", true, 4417106.25, "4417106.250"},
    {"1.234,5", 4, "1234.5", true, 1234.5, "1234.5000"},
    {"482.759,5667", 3, "482759.566", true, 482759.566, "482759.566"},   // the fourth decimal beeps
    // Several points and no comma: grouping of a whole number.
    {"4.417.106", 3, "4.417.106", true, 4417106, "4417106.000"},
    // A single point or a single comma stays the decimal separator.
    {"482.759", 3, "482.759", true, 482.759, "482.759"},
    {"482,759", 3, "482.759", true, 482.759, "482.759"},
    // Grouping left half typed is no number: refused with a message, never read as 4.417.
    {"4.417.1", 3, "4.417.1", false, 0, nullptr},
    {"4.417.", 3, "4.417.", false, 0, nullptr},
    // A point after a group of other than three digits beeps and is dropped, as a second decimal point
    // always was; the field shows what it holds.
    {"4.41.7", 3, "4.417", true, 4.417, "4.417"},
};

class NumEditGrouping : public ::testing::TestWithParam<GroupingCase> {};

}  // namespace

TEST_P(NumEditGrouping, TypedGroupingIsReadAsMeantOrRefusedVisibly) {
    const GroupingCase& c = GetParam();
    auto run = [&] {
        ScriptedPrompt prompt;
        CNumEdit edit;
        edit.SetPrompt(&prompt);
        edit.Init(c.decimals, 1.5);
        const std::string opened = edit.text().toStdString();
        edit.selectAll();
        QTest::keyClicks(&edit, QString::fromUtf8(c.keys));
        EXPECT_EQ(edit.text().toStdString(), c.whileTyping) << c.keys;
        EXPECT_EQ(edit.Commit(), c.read) << c.keys;
        if (c.read) {
            EXPECT_DOUBLE_EQ(edit.m_dValue, c.value) << c.keys;
            EXPECT_EQ(edit.text().toStdString(), c.shown) << c.keys;
            EXPECT_TRUE(prompt.shown.empty()) << prompt.shown[0].text;
        } else {
            EXPECT_DOUBLE_EQ(edit.m_dValue, 1.5) << c.keys;
            EXPECT_EQ(edit.text().toStdString(), opened) << c.keys;
            ASSERT_EQ(prompt.shown.size(), 1u) << c.keys;
            EXPECT_NE(prompt.shown[0].text.find(std::string("\"") + c.whileTyping + "\""), std::string::npos)
                << prompt.shown[0].text;
            EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Warning) << c.keys;
        }
    };
    run();
    UnderTurkishLocale(run);
}

INSTANTIATE_TEST_SUITE_P(Table, NumEditGrouping, ::testing::ValuesIn(kGroupingCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Pasted text: Turkish grouping comes in as the number it writes; separators that contradict each other,
// or more decimals than the field holds, leave the field as it was.
TEST(NumEdit, PastedGroupingIsReadAsMeant) {
    struct Case {
        const char* pasted;
        const char* text;  // the field after the paste ("" when refused)
        double value;
    };
    const Case cases[] = {
        {"482.759,566", "482759.566", 482759.566},
        {" 4.417.106,25\n", "4417106.25", 4417106.25},
        {"4.417.106", "4417106", 4417106},
        {"482,759.566", "", 0},
        {"1.234.5678", "", 0},
        {"482.759,5667", "", 0},
        {"4.417.1", "", 0},
    };
    for (const Case& c : cases) {
        CNumEdit edit;
        edit.Init(3, 0);
        edit.clear();
        Paste(edit, QString::fromUtf8(c.pasted));
        EXPECT_EQ(edit.text().toStdString(), c.text) << c.pasted;
        if (*c.text) {
            EXPECT_TRUE(edit.Commit());
            EXPECT_DOUBLE_EQ(edit.m_dValue, c.value) << c.pasted;
        }
    }
}

// Text put into the field by other means than typing (a composed input) is read the same way when the
// field is left: grouping as meant, contradicting separators refused.
TEST(NumEdit, LeavingTheFieldReadsGroupingAsMeant) {
    struct Case {
        const char* text;
        bool read;
        double value;
    };
    const Case cases[] = {
        {"482.759,566", true, 482759.566}, {"4.417.106", true, 4417106}, {"-1.234,5", true, -1234.5},
        {"482,759.566", false, 0},         {"1.2.3", false, 0},          {"1,2,3", false, 0},
    };
    for (const Case& c : cases) {
        ScriptedPrompt prompt;
        CNumEdit edit;
        edit.SetPrompt(&prompt);
        edit.Init(3, 2.25);
        edit.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(edit.Commit(), c.read) << c.text;
        EXPECT_DOUBLE_EQ(edit.m_dValue, c.read ? c.value : 2.25) << c.text;
        EXPECT_EQ(prompt.shown.size(), c.read ? 0u : 1u) << c.text;
    }
}
