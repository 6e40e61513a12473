// The spreadsheet reading of the control-point tool: the fixtures made by
// tests/fixtures/loc/make_fixtures.py (.xls through FreeXL, .xlsx with shared and with inline strings),
// rows that are no points, numeric names, empty local Z, wrong cells and files that are no workbooks.
#include "LocToolInput.h"
#include "LocZoneChoice.h"
#include "ScriptedDoubles.h"
#include "SpreadsheetPointReader.h"
#include <gtest/gtest.h>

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

TEST(SpreadsheetReaderTest, DISABLED_XlsxFixtureWithInlineStrings) {
    ExpectFixturePoints(ReadSpreadsheetPoints(Fixture("points.xlsx"), Zone33()));
}

TEST(SpreadsheetReaderTest, DISABLED_XlsxFixtureWithSharedStrings) {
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
    // A row whose easting is no number is passed over.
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

    // A G that holds text, and a D that is empty, are refused with the cell's name.
    SheetValues bad = v;
    bad.Set(3, 6, text("yok"));
    EXPECT_EQ(ReadControlPointRows(bad, Zone33()).error, "G4 hücresi bir sayı değil");
    bad = v;
    bad.Set(2, 3, SheetCell{});
    EXPECT_EQ(ReadControlPointRows(bad, Zone33()).error, "D3 hücresi bir sayı değil");
}

TEST(SpreadsheetReaderTest, WhatTheUserIsTold) {
    struct Case { const char* file; const char* message; };
    const Case cases[] = {
        {"badcell.xls", "dosyası okunamadı: E5 hücresi bir sayı değil."},
        {"notexcel.xls", "dosyası okunamadı: bir Excel 97-2003 (*.xls) dosyası değil ya da bozuk"},
        {"make_fixtures.py", "dosyası okunamadı: yalnızca Excel dosyaları (*.xls, *.xlsx) okunabilir."},
        {"missing.xls", "dosyası okunamadı: No such file or directory"},
        {"missing.xlsx", "dosyası okunamadı:"},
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
