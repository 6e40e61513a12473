// The KTB tool end to end: the run it takes, the files it asks for and writes, what it reads from
// irregular files, and that a failure leaves no file under a chosen name.
#include "CKtbConverter.h"
#include "InputTextFile.h"
#include "KtbFile.h"
#include "MemoryLimit.h"
#include "RoadTestSupport.h"
#include "ScriptedDoubles.h"
#include "TextCodec.h"
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace roadtest;

namespace {

// Members are constructed in declaration order, so prompt and files exist before tool is built
// from them; keep tool declared last.
struct Session {
    ScriptedPrompt prompt;
    ScriptedRoadFileChooser files;
    CKtbConverter tool{files, prompt};
    // Returns an empty string when no message was shown, so a test can check a run that stayed
    // silent without indexing an empty vector.
    std::string Last() const { return prompt.shown.empty() ? std::string() : prompt.shown.back().text; }
};

// North 1000 m to P1, then east 1000 m with radius 300 at P1, closed by "$SON" with CRLF line
// ends; tests append sections after it.
const char* kRoad = "$YATAY\r\nP0 1000 1000 0\r\nP1 1000 2000 300\r\nP2 2000 2000 0\r\n$SON\r\n";

} // namespace

// The chosen path has no extension and its folder name holds a dot: the centerline is written to
// exactly that path and the profile to the path plus ".pro", so the dot in "v1.2" is not taken for
// an extension.
TEST(KtbConverter, PlainRunWritesClAndProBesideIt) {
    TempFolder t("plain");
    fs::create_directories(t.path / "v1.2");
    Session s;
    s.files.answers = {t.Path("v1.2/yol")};
    ASSERT_TRUE(s.tool.ConvertKtbToCarlson(Fixture("right_turn.ktb")));
    ASSERT_EQ(s.files.requests.size(), 1u);
    EXPECT_EQ(s.files.requests[0].title, "Carlson centerline(CL) DOSYASI OLARAK KAYDET");
    EXPECT_EQ(s.files.requests[0].defaultName, "right_turn.cl");
    EXPECT_EQ(s.files.requests[0].filter, "Carlson centerline (*.cl)|*.cl|All Files (*.*)|*.*||");
    const std::string cl = t.Path("v1.2/yol"), pro = t.Path("v1.2/yol.pro");
    // The first 48 bytes are the first centerline line: number 0, chainage 0, kind L, then P0's
    // coordinates.
    EXPECT_EQ(ReadFile(cl).substr(0, 48), "0,0.00000000,L,1000.0000000000,1000.0000000000\r\n");
    // Each profile point becomes one CRLF line of values with five decimals, each followed by a
    // comma.
    EXPECT_EQ(ReadFile(pro), "0.00000,100.00000,0.00000,\r\n500.00000,110.00000,200.00000,\r\n"
                             "1171.23900,105.50000,0.00000,\r\n");
    // The message is compared whole, spacing included; it lists every written file in angle
    // brackets.
    EXPECT_EQ(s.Last(), "<" + cl + "> <" + pro + ">  dosyası başarıyla oluşturuldu");
    EXPECT_EQ(s.prompt.shown.back().icon, PromptIcon::Information);
    EXPECT_TRUE(s.tool.m_bClWritten && s.tool.m_bProWritten);
}

// With an answer of No, exactly one question is asked, the old profile keeps its bytes, and the
// success message names only the centerline.
TEST(KtbConverter, ExistingProfileIsReplacedOnlyWhenTheUserAgrees) {
    TempFolder t("existing");
    const std::string pro = t.File("yol.pro", "eski");
    Session s;
    s.prompt.QueueAnswer(PromptAnswer::No);
    s.files.answers = {t.Path("yol.cl")};
    EXPECT_TRUE(s.tool.ConvertKtbToCarlson(Fixture("right_turn.ktb")));
    EXPECT_EQ(s.prompt.QuestionCount(), 1);
    EXPECT_EQ(s.prompt.shown[0].text, "<" + pro + "> dosyası zaten var. Üzerine yazılsın mı?");
    EXPECT_EQ(ReadFile(pro), "eski");
    EXPECT_EQ(s.Last(), "<" + t.Path("yol.cl") + ">  dosyası başarıyla oluşturuldu");

    // No answer is queued here, and the profile's new first bytes show that the file was replaced.
    Session yes;
    yes.files.answers = {t.Path("yol.cl")};
    EXPECT_TRUE(yes.tool.ConvertKtbToCarlson(Fixture("right_turn.ktb")));
    EXPECT_EQ(ReadFile(pro).substr(0, 8), "0.00000,");
}

// An empty answer cancels the centerline; the tool then asks again for the profile with its own
// title and default name, and only that file appears in the folder.
TEST(KtbConverter, CancelledCenterlineStillOffersTheProfile) {
    TempFolder t("cancel");
    Session s;
    s.files.answers = {"", t.Path("p.pro")};
    EXPECT_TRUE(s.tool.ConvertKtbToCarlson(Fixture("right_turn.ktb")));
    ASSERT_EQ(s.files.requests.size(), 2u);
    EXPECT_EQ(s.files.requests[1].title, "Carlson profile(PRO) DOSYASI OLARAK KAYDET");
    EXPECT_EQ(s.files.requests[1].defaultName, "right_turn.pro");
    EXPECT_EQ(t.Names(), std::vector<std::string>{"p.pro"});
    EXPECT_EQ(s.Last(), "<" + t.Path("p.pro") + ">  dosyası başarıyla oluşturuldu");

    // With no scripted answers both requests come back empty, and the run returns false.
    Session none;  // both cancelled: nothing written, no success message
    EXPECT_FALSE(none.tool.ConvertKtbToCarlson(Fixture("right_turn.ktb")));
    EXPECT_TRUE(none.prompt.shown.empty());
}

// The transition layout numbers its lines from 18 rather than 0, and uses TS where a curve has a
// transition on at least one side, PC where it has none.
TEST(KtbConverter, TransitionRunWritesItsLayoutAndTheProfile) {
    TempFolder t("spiral");
    Session s;
    s.files.answers = {t.Path("s.cl")};
    ASSERT_TRUE(s.tool.ConvertKtbToCarlson(Fixture("spirals.ktb")));
    const auto lines = ParseCl(ReadFile(t.Path("s.cl")));
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines.front().number, 18);
    // Index 0's value is the start chainage from "$KM0", even though that section comes after the
    // horizontal one in the fixture.
    EXPECT_NEAR(lines.front().value, 2150, 1e-9);  // "$KM0" after the horizontal section still counts
    EXPECT_EQ(lines.back().number, 48);
    EXPECT_EQ(lines[2].kind, "TS");   // both sides
    EXPECT_EQ(lines[10].kind, "TS");  // entry only
    EXPECT_EQ(lines[18].kind, "PC");  // none
    EXPECT_EQ(lines[22].kind, "TS");  // exit only
    EXPECT_EQ(s.Last(), "<" + t.Path("s.cl") + "> <" + t.Path("s.pro") + "> dosyası başarıyla oluşturuldu");
    // The profile comes from the fixture's vertical section, written as in the plain run.
    EXPECT_EQ(ReadFile(t.Path("s.pro")), "2150.00000,850.25000,0.00000,\r\n2600.00000,862.00000,1500.00000,\r\n");
}

// A length of 0.000001 on both sides still counts as no transition, while 0.0000011 on one side
// does, so the threshold lies between those two values.
TEST(KtbConverter, RunKindFollowsTheTransitionLengths) {
    struct Case {
        const char* gecis;
        bool transition;
    } cases[] = {
        {"", false},
        {"$GECIS\r\nP0 0 0 0\r\nP1 1 0.000001 0.000001\r\nP2 0 0 0\r\n$SON\r\n", false},
        {"$GECIS\r\nP0 0 0 0\r\nP1 1 0 0.0000011\r\nP2 0 0 0\r\n$SON\r\n", true},   // one side is enough
        {"$GECIS\r\nP0 0 0 0\r\nP1 1 30 0\r\nP2 0 0 0\r\n$SON\r\n", true},
        {"$SON\r\n$GECIS\r\nP0 0 0 0\r\n$SON\r\nP1 1 30 30\r\n", false},             // after its "$SON"
    };
    // Each case uses its own folder and session, so no file or recorded request carries over.
    for (const Case& c : cases) {
        TempFolder t("kind");
        Session s;
        s.files.answers = {t.Path("k.cl")};
        ASSERT_TRUE(s.tool.ConvertKtbToCarlson(t.File("k.ktb", std::string(kRoad) + c.gecis))) << c.gecis;
        // Only the transition layout starts its first centerline line with "18,"; the plain layout
        // starts with "0,".
        EXPECT_EQ(ReadFile(t.Path("k.cl")).substr(0, 3) == "18,", c.transition) << c.gecis;
    }
}

TEST(KtbConverter, IrregularSectionsAreReadSafely) {
    TempFolder t("irregular");
    // No "$SON" at the end, blank lines inside, "$KM0" after the points, start and end without radius.
    const std::string text = "$YATAY\r\nP0 1000 1000\r\n\r\nP1 1000 2000 300\r\n \t \r\nP3 2000 2000\r\n"
                             "$KM0\r\n100\r\n";
    // The section still ends at the file's end and its start and end points have no radius: three
    // elements are read, and "$KM0" moves every chainage by 100.
    Session s;
    s.files.answers = {t.Path("i.cl")};
    ASSERT_TRUE(s.tool.ConvertKtbToCarlson(t.File("i.ktb", text)));
    ASSERT_EQ(s.tool.m_horizontalElements.size(), 3u);
    const auto lines = ParseCl(ReadFile(t.Path("i.cl")));
    ASSERT_EQ(lines.size(), 7u);
    // The 7 lines are 0 L, 1 L, 1 PC, 0 R, 2 PT, 3 L and the closing line; index 5 is 700 + 150π +
    // 700 = 1871.238898 plus the start chainage of 100.
    EXPECT_NEAR(lines[0].value, 100, 1e-9);
    EXPECT_NEAR(lines[5].value, 1971.238898, 1e-6);

    // Names are compared with their transition lines; extra transition lines are reported.
    const std::string road = "$YATAY\r\nP0 0 0 0\r\nP1 0 1000 300\r\nP2 800 1400 0\r\n$SON\r\n";
    Session names;
    names.files.answers = {t.Path("n.cl")};
    EXPECT_FALSE(names.tool.ConvertKtbToCarlson(
        t.File("n.ktb", road + "$GECIS\r\nP0 0 0 0\r\nPX 1 50 50\r\nP2 0 0 0\r\n$SON\r\n")));
    EXPECT_EQ(names.Last(), "<" + t.Path("n.ktb") + "> dosyası, 8. satır: geçiş bölümü nokta isimlerinde sorun var "
                            "(\"PX\" yazılmış, yatay bölümdeki sırasıyla \"P1\" olmalı). Hiçbir dosya oluşturulmadı.");
    // This refusal is expected with no icon, while the refusals below expect the error icon.
    EXPECT_EQ(names.prompt.shown.back().icon, PromptIcon::None);
    Session extra;
    extra.files.answers = {t.Path("n.cl")};
    EXPECT_FALSE(extra.tool.ConvertKtbToCarlson(
        t.File("e.ktb", road + "$GECIS\r\nP0 0 0 0\r\nP1 1 50 50\r\nP2 0 0 0\r\nP3 0 0 0\r\n$SON\r\n")));
    EXPECT_NE(extra.Last().find("fazla satır"), std::string::npos);
    // Both refusals happen before any save dialog is requested, so the centerline is never
    // created.
    EXPECT_TRUE(names.files.requests.empty() && extra.files.requests.empty());
    EXPECT_FALSE(fs::exists(t.Path("n.cl")));
}

// Each case is refused while reading or computing, before a save dialog; neither output may exist
// afterwards.
TEST(KtbConverter, RefusalsAndFailuresLeaveNoFile) {
    TempFolder t("refuse");
    struct Case {
        std::string text;
        const char* fragment;
    } cases[] = {
        {"$YATAY\r\nP0 0 0 0\r\n$SON\r\n$DUSEY\r\n0 1 0 0\r\n$SON\r\n", "en az iki nokta"},
        // A transition needs a radius.
        {"$YATAY\r\nP0 0 0 0\r\nQ1 0 100 0\r\nP2 100 100 0\r\n$SON\r\n$GECIS\r\nP0 0 0 0\r\nQ1 0 10 10\r\n"
         "P2 0 0 0\r\n$SON\r\n",
         "Q1 noktasının yarıçapı sıfır, geçiş eğrisi hesaplanamıyor!"},
        {"$YATAY\r\nP0 0 0 0\r\nQ4 0 100 -90\r\nP2 100 100 0\r\n$SON\r\n", "Q4 noktasının yarıçapı negatif"},
        // The findings' road: a last leg longer than any number (the chainage would be "inf").
        {ReadFile(Fixture("transition_inf_chainage.ktb")), "P2 noktasının hesabı geçersiz bir değer verdi!"},
        {"$YATAY\r\nP0 0 0 0\r\nQ2 0 100 90\r\nP2 100 100 0\r\n$SON\r\n$GECIS\r\nP0 0 0 0\r\nQ2 0 60 60\r\n",
         "Q2 noktasının kurbu"},
        {"$YATAY\r\nP0 0 0 0\r\nQ3 0 100 90\r\nP2 100 100 0\r\n$SON\r\n$GECIS\r\nP0 0 0 0\r\nQ3 0 -5 60\r\n",
         "Q3 noktasının geçiş eğrisi boyu negatif"},
        {"$KM0\r\nbaşlangıç\r\n$YATAY\r\nP0 0 0 0\r\nP1 0 100 0\r\n$SON\r\n", "$KM0"},
        {"bir metin dosyası\r\n", "geçerli bir NetCad KTB dosyası değil"},
    };
    for (const Case& c : cases) {
        Session s;
        s.files.answers = {t.Path("r.cl")};
        EXPECT_FALSE(s.tool.ConvertKtbToCarlson(t.File("r.ktb", c.text)));
        EXPECT_NE(s.Last().find(c.fragment), std::string::npos) << s.Last();
        // Every refusal names the file and says that nothing was written.
        EXPECT_EQ(s.Last().rfind("<" + t.Path("r.ktb") + "> ", 0), 0u) << s.Last();
        EXPECT_TRUE(s.Last().ends_with(" Hiçbir dosya oluşturulmadı.")) << s.Last();
        EXPECT_TRUE(s.files.requests.empty());
        EXPECT_FALSE(fs::exists(t.Path("r.cl")));
        EXPECT_FALSE(fs::exists(t.Path("r.pro")));
    }

    // A file that cannot be opened gets a message that starts differently from the refusals above,
    // naming the cause.
    Session missing;
    EXPECT_FALSE(missing.tool.ConvertKtbToCarlson(t.Path("yok.ktb")));
    EXPECT_EQ(missing.Last(), "Dosya problemi: <" + t.Path("yok.ktb") + "> dosyası okunamadı (dosya bulunamadı). "
                              "Hiçbir dosya oluşturulmadı.");

    // A folder that cannot be written: a message naming the file, nothing left behind, no success.
    if (::geteuid() != 0) {
        // Mode 0555 lets the test read the folder but not create files in it.
        fs::create_directories(t.path / "ro");
        ::chmod((t.path / "ro").c_str(), 0555);
    }
    Session failing;
    // As root the mode bits do not stop the write, so the target goes into a folder that does not
    // exist; either way writing fails.
    const std::string target = ::geteuid() != 0 ? t.Path("ro/yol.cl") : t.Path("yok/klasör/yol.cl");
    failing.files.answers = {target};
    EXPECT_FALSE(failing.tool.ConvertKtbToCarlson(Fixture("right_turn.ktb")));
    // A write failure puts the quoted path at the very start of the message, and no success
    // message follows it.
    EXPECT_EQ(failing.Last().find("\"" + target + "\" dosyası yazılamadı"), 0u) << failing.Last();
    EXPECT_TRUE(failing.Last().ends_with(". Hiçbir dosya oluşturulmadı.")) << failing.Last();
    EXPECT_EQ(failing.prompt.CountShown("başarıyla"), 0);
    EXPECT_FALSE(fs::exists(target));
    // Neither flag may be set when a write fails, even though the file was chosen.
    EXPECT_FALSE(failing.tool.m_bClWritten || failing.tool.m_bProWritten);
}

// One tool runs twice; the second file has no vertical section, so no profile is written and the
// message names only the centerline.
TEST(KtbConverter, SecondConversionHoldsOnlyItsOwnPoints) {
    TempFolder t("twice");
    Session s;
    s.files.answers = {t.Path("a.cl"), t.Path("b.cl")};
    ASSERT_TRUE(s.tool.ConvertKtbToCarlson(Fixture("right_turn.ktb")));
    ASSERT_TRUE(s.tool.ConvertKtbToCarlson(t.File("b.ktb", "$YATAY\r\nX 0 0 0\r\nY 0 50 0\r\n$SON\r\n")));
    // The element lists hold only the second file's points, not those of the first run added to
    // them.
    EXPECT_EQ(s.tool.m_horizontalElements.size(), 2u);
    EXPECT_TRUE(s.tool.m_verticalElements.empty());
    // Two points give three centerline lines: start, end and the closing line.
    EXPECT_EQ(ParseCl(ReadFile(t.Path("b.cl"))).size(), 3u);
    EXPECT_FALSE(fs::exists(t.Path("b.pro")));
    EXPECT_EQ(s.Last(), "<" + t.Path("b.cl") + ">  dosyası başarıyla oluşturuldu");
}

// The message names the line, the section and the point: the first word of a horizontal or
// transition line, even ";", or the point's position in the vertical section.
TEST(KtbConverter, ALineThatCannotBeReadRefusesTheConversionNamingLineAndPoint) {
    TempFolder t("damaged");
    // The road of spirals.ktb with one line damaged: (line number, damaged line, what the message says).
    const std::string good[] = {
        "$KM0",         "2150",          "$YATAY",        "A0 5000 4000 0", "A1 5400 4300 250", "A2 5500 4900 180",
        "A3 5900 5200 0", "$SON",        "$GECIS",        "A0 0 0 0",       "A1 1 60 60",       "A2 1 40 0",
        "A3 0 0 0",     "$SON",          "$DUSEY",        "2150 850.25 0 0", "2600 862.00 1500 0", "$SON",
    };
    // line is 1-based and is the line of good that the damaged text replaces.
    struct Case {
        int line;
        const char* text;
        const char* said;
    } cases[] = {
        {5, "KV1 5400 43O0 250", "5. satırı okunamadı (yatay bölüm, KV1 noktası): \"43O0\" bir sayı değil."},
        {5, "A1 5400 4300,5 250",
         "5. satırı okunamadı (yatay bölüm, A1 noktası): \"4300,5\" bir sayı değil (ondalık ayırıcı nokta olmalı)."},
        {5, "A1 5400 4300", "5. satırı okunamadı (yatay bölüm, A1 noktası): yarıçap yazılmamış"},
        {6, "A2 5500", "6. satırı okunamadı (yatay bölüm, A2 noktası): değerleri eksik"},
        {6, "A2 5500 4900 180 25", "6. satırı okunamadı (yatay bölüm, A2 noktası): fazla değer var (\"25\")."},
        {6, "; A2 kaldırıldı", "6. satırı okunamadı (yatay bölüm, ; noktası): \"A2\" bir sayı değil."},
        {4, "A0 5000 4000 O", "4. satırı okunamadı (yatay bölüm, A0 noktası): \"O\" bir sayı değil."},
        {11, "A1 1 60 6O", "11. satırı okunamadı (geçiş bölümü, A1 noktası): \"6O\" bir sayı değil."},
        {11, "A1 1.5 60 60", "11. satırı okunamadı (geçiş bölümü, A1 noktası): \"1.5\" bir tam sayı değil."},
        {12, "A2 1 40", "12. satırı okunamadı (geçiş bölümü, A2 noktası): değerleri eksik"},
        {17, "2600 862,00 1500 0", "17. satırı okunamadı (düşey bölüm, 2. nokta): \"862,00\" bir sayı değil"},
        {16, "2150 850.25", "16. satırı okunamadı (düşey bölüm, 1. nokta): değerleri eksik"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text;
        // The damaged text stands in for good[c.line - 1]; every other line is kept, so message
        // line numbers match this array.
        for (int i = 0; i < static_cast<int>(std::size(good)); ++i) text += (i + 1 == c.line ? c.text : good[i]) + std::string("\r\n");
        const std::string path = t.File("yol.ktb", text);
        Session s;
        s.files.answers = {t.Path("yol.cl")};
        EXPECT_FALSE(s.tool.ConvertKtbToCarlson(path));
        // Exactly one message, with the error icon, no save dialog, and the folder holds only the
        // input file.
        ASSERT_EQ(s.prompt.shown.size(), 1u);
        EXPECT_EQ(s.Last().rfind("<" + path + "> dosyasının " + c.said, 0), 0u) << s.Last();
        EXPECT_NE(s.Last().find("Hiçbir dosya oluşturulmadı."), std::string::npos);
        EXPECT_EQ(s.prompt.shown[0].icon, PromptIcon::Error);
        EXPECT_TRUE(s.files.requests.empty());
        EXPECT_EQ(t.Names(), std::vector<std::string>{"yol.ktb"});
    }
    // The undamaged road converts, and so does the plain run of a file whose transitions are all 0: its
    // damaged transition line refuses it all the same.
    Session s;
    s.files.answers = {t.Path("yol.cl")};
    std::string text;
    for (const std::string& line : good) text += line + "\r\n";
    // The undamaged road must convert, so each refusal above comes from its damaged line alone.
    EXPECT_TRUE(s.tool.ConvertKtbToCarlson(t.File("yol.ktb", text)));
    Session plain;
    EXPECT_FALSE(plain.tool.ConvertKtbToCarlson(
        t.File("duz.ktb", std::string(kRoad) + "$GECIS\r\nP0 0 0 0\r\nP1 1 0 0,5\r\nP2 0 0 0\r\n$SON\r\n")));
    EXPECT_NE(plain.Last().find("8. satırı okunamadı (geçiş bölümü, P1 noktası)"), std::string::npos) << plain.Last();
}

// Leaving out the radius at the start and end gives the same centerline bytes as writing 0, in
// plain and transition runs alike.
TEST(KtbConverter, StartAndEndPointsMayLeaveOutTheRadius) {
    TempFolder t("noradius");
    struct Case { const char* without; const char* with; } cases[] = {
        {"$YATAY\r\nBAS 0 0\r\nSON 1000 1000\r\n$SON\r\n", "$YATAY\r\nBAS 0 0 0\r\nSON 1000 1000 0\r\n$SON\r\n"},
        {"$YATAY\r\nBAS 0 0\r\nK1 0 1000 300\r\nSON 1000 1000\r\n$SON\r\n",
         "$YATAY\r\nBAS 0 0 0\r\nK1 0 1000 300\r\nSON 1000 1000 0\r\n$SON\r\n"},
        {"$YATAY\r\nBAS 0 0\r\nK1 0 1000 300\r\nSON 1000 1000\r\n$SON\r\n$GECIS\r\nBAS 0 0 0\r\nK1 1 50 50\r\n"
         "SON 0 0 0\r\n$SON\r\n",
         "$YATAY\r\nBAS 0 0 0\r\nK1 0 1000 300\r\nSON 1000 1000 0\r\n$SON\r\n$GECIS\r\nBAS 0 0 0\r\nK1 1 50 50\r\n"
         "SON 0 0 0\r\n$SON\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.without);
        Session a, b;
        a.files.answers = {t.Path("a.cl")};
        b.files.answers = {t.Path("b.cl")};
        ASSERT_TRUE(a.tool.ConvertKtbToCarlson(t.File("a.ktb", c.without))) << a.Last();
        ASSERT_TRUE(b.tool.ConvertKtbToCarlson(t.File("b.ktb", c.with))) << b.Last();
        EXPECT_EQ(ReadFile(t.Path("a.cl")), ReadFile(t.Path("b.cl")));
        EXPECT_GE(ParseCl(ReadFile(t.Path("a.cl"))).size(), 3u);
    }
}

// The expected text is the whole message except the file name in front and the closing sentence,
// so line numbers and punctuation are checked exactly.
TEST(KtbConverter, RefusalsNameTheFileTheLineAndThatNothingWasWritten) {
    TempFolder t("told");
    const std::string road = "$YATAY\r\nP0 0 0 0\r\nKV1 0 100 50\r\nP2 100 100 0\r\n$SON\r\n";
    struct Case {
        std::string text;
        const char* told;  // what follows "<path> dosyası"
    } cases[] = {
        {"$KM0\r\n1+250\r\n" + road,
         ", 2. satır: $KM0 satırından sonra başlangıç kilometresi okunamadı (\"1+250\" bir sayı değil)!"},
        {road + "$KM0\r\n   \r\n", ", 7. satır: $KM0 satırından sonra başlangıç kilometresi okunamadı (satır boş)!"},
        {road + "$KM0", ", 6. satır: $KM0 satırından sonra başlangıç kilometresi yazılmamış!"},
        {ReadFile(Fixture("transition_inf_chainage.ktb")), ", 3. satır: P2 noktasının hesabı geçersiz bir değer verdi!"},
        {road + "$GECIS\r\nP0 0 0 0\r\nKV1 1 100 100\r\nP2 0 0 0\r\n$SON\r\n",
         ", 3. satır: KV1 noktasında geçiş eğrileri sapma açısına sığmıyor!"},
        {"$YATAY\r\nP0 0 0 0\r\nKV1 0 100 50\r\nKV2 0 100 50\r\nP2 100 100 0\r\n$SON\r\n",
         ", 4. satır: KV1 ve KV2 noktaları aynı yerde, doğrultu hesaplanamıyor!"},
        {"$YATAY\r\nP0 0 0 0\r\nKV1 0 100 500\r\nP2 100 100 0\r\n$SON\r\n",
         ", 3. satır: KV1 noktasının kurbu komşu kurba ya da yolun ucuna taşıyor!"},
        // The transition run's last curve running over the end point shows at the curve's line.
        {"$YATAY\r\nP0 0 0 0\r\nKV1 0 1000 500\r\nP2 100 1000 0\r\n$SON\r\n"
         "$GECIS\r\nP0 0 0 0\r\nKV1 1 10 10\r\nP2 0 0 0\r\n$SON\r\n",
         ", 3. satır: KV1 noktasının kurbu komşu kurba ya da yolun ucuna taşıyor!"},
        {"$YATAY\r\nP0 0 0 0\r\nKV1 0 100 -5\r\nP2 100 100 0\r\n$SON\r\n",
         ", 3. satır: KV1 noktasının yarıçapı negatif olamaz!"},
        {road + "$GECIS\r\nP0 0 0 0\r\nKV1 1 10 10\r\nP2 0 0 0\r\nP3 0 0 0\r\n$SON\r\n",
         ", 10. satır: geçiş bölümünde yatay noktalardan fazla satır var!"},
        {"$YATAY\r\nP0 0 0 0\r\n$SON\r\n", ": Yatay bölümde en az iki nokta olmalı!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string path = t.File("yol.ktb", c.text);
        Session s;
        s.files.answers = {t.Path("yol.cl")};
        EXPECT_FALSE(s.tool.ConvertKtbToCarlson(path));
        ASSERT_EQ(s.prompt.shown.size(), 1u);
        // Errors found while computing a curve are reported at that point's horizontal line, not
        // at its transition line.
        EXPECT_EQ(s.Last(), "<" + path + "> dosyası" + c.told + " Hiçbir dosya oluşturulmadı.");
        EXPECT_EQ(s.prompt.shown[0].icon, PromptIcon::Error);
        EXPECT_TRUE(s.files.requests.empty());
        EXPECT_EQ(t.Names(), std::vector<std::string>{"yol.ktb"});
    }
}

// A road of a million points (the size that once took 1.4 GB) is refused at the first point beyond the
// limit, in bounded memory; so is every section just over it.
TEST(KtbConverter, SectionsBeyondTheLimitAreRefusedInBoundedMemory) {
    TempFolder t("limit");
    // Builds count lines from a format with two %d values: the index and 0 or 300 by parity; each
    // line fits in 64 bytes and snprintf's return gives its length.
    auto lines = [](int count, const char* format) {
        std::string text;
        char line[64];
        for (int i = 0; i < count; ++i) text.append(line, std::snprintf(line, sizeof line, format, i, i % 2 * 300));
        return text;
    };
    // One record past the limit, used for the transition and vertical cases.
    const int over = kMaxKtbRecords + 1;
    const std::string million =
        t.File("m.ktb", "yol dosyası\n$YATAY\n" + lines(1000000, "A%d 5000 %d 20\n") + "$SON\n");
    Session big;
    big.files.answers = {t.Path("m.cl")};
    // 400ull << 20 is 400 MiB; the run is expected to give status 0, so the refusal must be
    // reached within that memory.
    const int status = testsupport::RunWithMemoryLimit(400ull << 20, [&] {
        return !big.tool.ConvertKtbToCarlson(million) && big.prompt.shown.size() == 1 &&
               big.Last() == "<" + million + "> dosyası, 100003. satır: Yatay bölümde çok fazla nokta var; en çok "
                             "100000 nokta dönüştürülür! Hiçbir dosya oluşturulmadı.";
    });
    EXPECT_EQ(status, 0);

    const std::string two = "$YATAY\r\nA 0 0 0\r\nB 0 100 0\r\n$SON\r\n";
    struct Case {
        std::string text;
        std::string told;
    } cases[] = {
        {two + "$GECIS\r\n" + lines(over, "A%d 0 0 %d\n") + "$SON\r\n",
         "<@> dosyası, 100006. satır: Geçiş bölümünde çok fazla satır var; en çok 100000 satır dönüştürülür!"},
        {"$DUSEY\n" + lines(over, "%d 800 %d 0\n") + "$SON\n" + two,
         "<@> dosyası, 100002. satır: Düşey bölümde çok fazla nokta var; en çok 100000 nokta dönüştürülür!"},
    };
    for (Case& c : cases) {
        const std::string path = t.File("l.ktb", c.text);
        // The path is known only once the file is written, so '@' in the expected text is replaced
        // by it.
        c.told.replace(c.told.find('@'), 1, path);
        Session s;
        s.files.answers = {t.Path("l.cl")};
        EXPECT_FALSE(s.tool.ConvertKtbToCarlson(path));
        EXPECT_EQ(s.Last(), c.told + " Hiçbir dosya oluşturulmadı.");
        EXPECT_TRUE(s.files.requests.empty());
    }
    // A road at the limit converts.
    Session at;
    at.files.answers = {t.Path("at.cl")};
    // Exactly kMaxKtbRecords vertical points are accepted, so the limit counts the records it
    // allows.
    const std::string atLimit = "$DUSEY\n" + lines(kMaxKtbRecords, "%d 800 %d 0\n") + "$SON\n" + two;
    EXPECT_TRUE(at.tool.ConvertKtbToCarlson(t.File("at.ktb", atLimit))) << at.Last();
}

// Files beyond what a text input of the tools may be are refused before they are read.
TEST(KtbConverter, InputsBeyondTheReaderLimitsAreNotRead) {
    TempFolder t("huge");
    const std::string huge = t.Path("huge.ktb");
    { std::ofstream(huge) << "$YATAY\n"; }
    // resize_file pads with zero bytes to one byte over kMaxBytes.
    fs::resize_file(huge, InputTextFile::kMaxBytes + 1);
    // Each newline ends one empty line, so kMaxLines + 1 newlines make kMaxLines + 1 lines.
    const std::string lines = t.File("lines.ktb", std::string(InputTextFile::kMaxLines + 1, '\n'));
    Session s;
    EXPECT_FALSE(s.tool.ConvertKtbToCarlson(huge));
    EXPECT_FALSE(s.tool.ConvertKtbToCarlson(lines));
    // Both inputs are refused with the file-problem message and no save dialog.
    ASSERT_EQ(s.prompt.shown.size(), 2u);
    EXPECT_EQ(s.prompt.shown[0].text, "Dosya problemi: <" + huge + "> dosyası okunamadı (dosya çok büyük, en çok 64 MB "
                                      "okunur). Hiçbir dosya oluşturulmadı.");
    EXPECT_EQ(s.prompt.shown[1].text, "Dosya problemi: <" + lines + "> dosyası okunamadı (dosyada çok fazla satır var, "
                                      "en çok 4000000 satır okunur). Hiçbir dosya oluşturulmadı.");
}
