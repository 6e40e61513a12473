// The spreadsheet reading of the control-point tool: the fixtures made by
// tests/fixtures/loc/make_fixtures.py (.xls through FreeXL, .xlsx with shared and with inline strings),
// header rows passed over, rows skipped and counted (no number in B or C, a name that is no finite
// number, a position outside the zone), numeric names, empty local Z, wrong cells and files that are no
// workbooks.
#include "LocToolInput.h"
#include "LocZoneChoice.h"
#include "ScriptedDoubles.h"
#include "SpreadsheetPointReader.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

std::string Fixture(const std::string& name) { return std::string(VEMIRA_TEST_FIXTURES) + "/loc/" + name; }
const DatumZone& Zone33() { return *LocZoneForMeridian("33"); }

void ExpectFixturePoints(const SpreadsheetReadResult& r) {
    ASSERT_TRUE(r.read) << r.error;
    ASSERT_EQ(r.points.size(), 4u);
    EXPECT_EQ(r.points[0].m_strName, "P1");
    EXPECT_EQ(r.points[0].m_dY, 458123.456);
    EXPECT_EQ(r.points[0].m_dX, 4412345.678);
    EXPECT_EQ(r.points[0].m_dHeight, 85.1234);
    EXPECT_EQ(r.points[0].m_dLocalX, 1001.25);
    EXPECT_EQ(r.points[0].m_dLocalY, 2002.5);
    EXPECT_EQ(r.points[0].m_dLocalZ, 58.2101);
    EXPECT_EQ(r.points[1].m_strName, "101");
    EXPECT_EQ(r.points[2].m_strName, "Ğüşİ&<1");
    EXPECT_EQ(r.points[2].m_dLocalZ, 0.0);          // empty G
    EXPECT_EQ(r.points[2].m_dLat, r.points[2].m_dLat);
    EXPECT_NEAR(r.points[2].m_dLon, 33.0, 1e-12);   // on the central meridian
    EXPECT_EQ(r.points[3].m_strName, "K-4");
    for (const C2DNokta& p : r.points) EXPECT_EQ(p.m_zone, Zone33());
}

} // namespace

TEST(SpreadsheetReaderTest, XlsFixture) {
    ExpectFixturePoints(ReadSpreadsheetPoints(Fixture("points.xls"), Zone33()));
}

TEST(SpreadsheetReaderTest, XlsxFixtureWithInlineStrings) {
    ExpectFixturePoints(ReadSpreadsheetPoints(Fixture("points.xlsx"), Zone33()));
}

TEST(SpreadsheetReaderTest, XlsxFixtureWithSharedStrings) {
    ExpectFixturePoints(ReadSpreadsheetPoints(Fixture("points_shared.xlsx"), Zone33()));
}

TEST(SpreadsheetReaderTest, RowsInMemory) {
    auto num = [](double v) { SheetCell c; c.kind = SheetCell::Kind::Number; c.number = v; return c; };
    auto text = [](const char* t) { SheetCell c; c.kind = SheetCell::Kind::Text; c.text = t; return c; };
    SheetValues v;
    // Row 3 (index 2) is a point right away: reading starts there.
    const SheetCell row3[] = {num(7), num(458000), num(4412000), num(1), num(2), num(3), num(4)};
    for (int c = 0; c < 7; ++c) v.Set(2, c, row3[c]);
    // Text numbers with a decimal point or a decimal comma; an empty G is 0.
    const SheetCell row4[] = {text("T"), text(" 458000.5 "), text("4412000,25"), text("1,5"), num(2), num(3)};
    for (int c = 0; c < 6; ++c) v.Set(3, c, row4[c]);
    // A row whose easting is no number is skipped and counted.
    v.Set(4, 0, text("NOTE"));
    v.Set(4, 1, text("458000.5.1"));
    v.Set(4, 2, num(4412000));
    const SheetCell row6[] = {num(12.5), num(458000), num(4412000), num(1), num(2), num(3), text(" ")};
    for (int c = 0; c < 7; ++c) v.Set(5, c, row6[c]);
    v.Set(6, 0, text("  "));  // a blank name ends the list
    v.Set(7, 0, text("AFTER"));
    v.Set(7, 1, num(458000));
    v.Set(7, 2, num(4412000));
    const SpreadsheetReadResult r = ReadControlPointRows(v, Zone33());
    ASSERT_TRUE(r.read) << r.error;
    ASSERT_EQ(r.points.size(), 3u);
    EXPECT_EQ(r.points[0].m_strName, "7");
    EXPECT_EQ(r.points[1].m_dY, 458000.5);
    EXPECT_EQ(r.points[1].m_dX, 4412000.25);
    EXPECT_EQ(r.points[1].m_dHeight, 1.5);
    EXPECT_EQ(r.points[1].m_dLocalZ, 0.0);
    EXPECT_EQ(r.points[2].m_strName, "12.5");
    EXPECT_EQ(r.points[2].m_dLocalZ, 0.0);
    EXPECT_EQ(r.unreadable.Count(), 1);
    EXPECT_EQ(r.unreadable.FirstLine(), 5);
    EXPECT_EQ(r.unreadable.FirstName(), "NOTE");

    // A G that holds text, and a D that is empty, are refused with the cell's name.
    SheetValues bad = v;
    bad.Set(3, 6, text("yok"));
    EXPECT_EQ(ReadControlPointRows(bad, Zone33()).error, "G4 hücresi bir sayı değil");
    bad = v;
    bad.Set(2, 3, SheetCell{});
    EXPECT_EQ(ReadControlPointRows(bad, Zone33()).error, "D3 hücresi bir sayı değil");
}

TEST(SpreadsheetReaderTest, RowsThatAreNoPointsInTheZone) {
    auto num = [](double v) { SheetCell c; c.kind = SheetCell::Kind::Number; c.number = v; return c; };
    auto text = [](const char* t) { SheetCell c; c.kind = SheetCell::Kind::Text; c.text = t; return c; };
    struct Case {
        SheetCell a, b, c;
        bool header;         // passed over in silence when it stands above the first point
        bool outsideZone;    // counted as outside the zone rather than unreadable
        const char* name;    // the name the warning gives ("" for none)
    };
    const double nan = std::nan(""), inf = HUGE_VAL;
    const Case cases[] = {
        {text("NOKTA NO"), text("Y"), text("X"), true, false, "NOKTA NO"},  // counted below a point
        {text("P2"), text("459O10.02"), num(4413001.5), false, false, "P2"},       // a letter O
        {text("P3"), num(459010.02), text("4413001.5 m"), false, false, "P3"},     // a unit
        {text("P4"), num(459010.02), SheetCell{}, false, false, "P4"},            // nothing in C
        {text("P5"), SheetCell{}, SheetCell{}, false, false, "P5"},               // no coordinates at all
        {text("P6"), num(nan), num(4413001.5), false, false, "P6"},
        {num(nan), num(459010.02), num(4413001.5), false, false, ""},             // never the name "nan"
        {num(inf), num(459010.02), num(4413001.5), false, false, ""},
        {text("P7"), num(458123.456), num(44123456.78), false, true, "P7"},       // a digit too many
        {text("P8"), num(4412345.678), num(458123.456), false, true, "P8"},       // swapped
        {text("P9"), num(-90000), num(4412345.678), false, true, "P9"},           // west of the zone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row stands first (row 3), above a point, and again below the point (row 4).
        for (int at : {2, 3}) {
            SheetValues v;
            const SheetCell good[] = {text("G"), num(458123.456), num(4412345.678), num(1), num(2), num(3), num(4)};
            for (int col = 0; col < 7; ++col) v.Set(at == 2 ? 3 : 2, col, good[col]);
            const SheetCell row[] = {c.a, c.b, c.c, num(1), num(2), num(3), num(4)};
            for (int col = 0; col < 7; ++col)
                if (!(c.header && col >= 3)) v.Set(at, col, row[col]);
            const SpreadsheetReadResult r = ReadControlPointRows(v, Zone33());
            ASSERT_TRUE(r.read) << r.error;
            ASSERT_EQ(r.points.size(), 1u);
            EXPECT_EQ(r.points[0].m_strName, "G");
            const SkippedLines& counted = c.outsideZone ? r.outsideZone : r.unreadable;
            const SkippedLines& other = c.outsideZone ? r.unreadable : r.outsideZone;
            EXPECT_TRUE(other.Empty());
            if (c.header && at == 2) {
                EXPECT_TRUE(counted.Empty());
                continue;
            }
            EXPECT_EQ(counted.Count(), 1);
            EXPECT_EQ(counted.FirstLine(), at + 1);
            EXPECT_EQ(counted.FirstName(), c.name);
        }
    }
}

TEST(SpreadsheetReaderTest, SkippedRowsAreToldBeforeTheSaveDialog) {
    struct Case { const char* file; const char* warning; size_t points; };
    const Case cases[] = {
        {"skipped.xlsx", " dosyasında adı ya da koordinatı okunamayan 2 satır atlandı (ilki 5. satır, P2). Seçilen "
                         "dilimin (orta meridyen 33) dışında kalan 2 nokta atlandı (ilki 6. satır, P3).", 2},
        {"skipped.xls", " dosyasında adı ya da koordinatı okunamayan 2 satır atlandı (ilki 5. satır, P2). Seçilen "
                        "dilimin (orta meridyen 33) dışında kalan 2 nokta atlandı (ilki 6. satır, P3).", 2},
        {"name_nan.xls", " dosyasında adı ya da koordinatı okunamayan 1 satır atlandı (ilki 7. satır).", 3},
        {"y_nan.xls", " dosyasında adı ya da koordinatı okunamayan 1 satır atlandı (ilki 7. satır, K-4).", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ScriptedPrompt prompt;
        std::vector<C2DNokta> points;
        EXPECT_TRUE(ReadSpreadsheetControlPoints(Fixture(c.file), Zone33(), prompt, points));
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text, "\"" + Fixture(c.file) + "\"" + c.warning);
        EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Warning);
        EXPECT_EQ(points.size(), c.points);
        for (const C2DNokta& p : points) {
            EXPECT_NE(p.m_strName, "nan");
            EXPECT_TRUE(p.LiesInZone()) << p.m_strName;
        }
    }
}

TEST(SpreadsheetReaderTest, WhatTheUserIsTold) {
    struct Case { const char* file; const char* message; };
    const Case cases[] = {
        {"badcell.xls", "dosyası okunamadı: E5 hücresi bir sayı değil."},
        {"badcell.xlsx", "dosyası okunamadı: E5 hücresi bir sayı değil."},
        {"notexcel.xls", "dosyası okunamadı: bir Excel 97-2003 (*.xls) dosyası değil ya da bozuk"},
        {"make_fixtures.py", "dosyası okunamadı: yalnızca Excel dosyaları (*.xls, *.xlsx) okunabilir."},
        {"missing.xls", "dosyası okunamadı: No such file or directory"},
        {"missing.xlsx", "dosyası okunamadı: No such file or directory"},
        {"notexcel.xlsx", "dosyası okunamadı: dosya bir Excel çalışma kitabı (ZIP) değil ya da okunamıyor"},
        {"headers.xlsx", "dosyasında nokta bulunamadı; LOC dosyası oluşturulmadı."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ScriptedPrompt prompt;
        std::vector<C2DNokta> points;
        EXPECT_FALSE(ReadSpreadsheetControlPoints(Fixture(c.file), Zone33(), prompt, points));
        EXPECT_TRUE(points.empty());
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);
        EXPECT_EQ(prompt.CountShown("\"" + Fixture(c.file) + "\" " + c.message), 1) << prompt.shown[0].text;
    }
}
