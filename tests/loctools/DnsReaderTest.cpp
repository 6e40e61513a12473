// The Netcad DNS reader: a table of point-section lines to point or no point, and whole files (sections,
// line ends, code page 1254 names, unreadable lines counted, files that cannot be read).
#include "DnsPointReader.h"
#include "LocToolInput.h"
#include "LocZoneChoice.h"
#include "ScriptedDoubles.h"
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const DatumZone& Zone33() { return *LocZoneForMeridian("33"); }

std::string WriteTemp(const std::string& name, const std::string& bytes) {
    const fs::path p = fs::temp_directory_path() / ("dnsreader_" + std::to_string(::getpid()) + "_" + name);
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
}

} // namespace

TEST(DnsPointLineTest, LinesToPointOrNoPoint) {
    struct Case {
        const char* line;
        DnsLineKind kind;
        const char* name;
        double y, x, localX, localY;
    };
    const Case cases[] = {
        {"  P7,458123.456,4412345.678,1001.250,2002.500", DnsLineKind::Point, "P7", 458123.456, 4412345.678, 1001.25, 2002.5},
        {"X,0.000,0.000,0.000,5", DnsLineKind::NotPoint},
        {"X, 0.000 ,Y,abc,5", DnsLineKind::NotPoint},
        // Several commas count as one separator.
        {"P8,,458123.456,,,4412345.678,1.5,2.5", DnsLineKind::Point, "P8", 458123.456, 4412345.678, 1.5, 2.5},
        // Only the whole token "0.000" is missing: 1230.000 and 10.0005 are values.
        {"P9,441230.000,4410.0005,1230.000,2", DnsLineKind::Point, "P9", 441230.0, 4410.0005, 1230.0, 2.0},
        // A local X of "0.000" is zero; trailing blanks of the name stay; extra tokens are ignored.
        {"P10 ,458123.456,4412345.678, 0.000 ,2.5,extra", DnsLineKind::Point, "P10 ", 458123.456, 4412345.678, 0.0, 2.5},
        {"P11,458123.456,4412345.678,1.5", DnsLineKind::Unreadable},
        {"P12,0.000,4412345.678,1.5,2", DnsLineKind::Unreadable},
        {"P13,458123.456,abc,1.5,2", DnsLineKind::Unreadable},
        {"P14,458123.456,4412345.678,abc,2", DnsLineKind::Unreadable},
        {"P15,458123.456,4412345.678,1.5,abc", DnsLineKind::Unreadable},
        {"P16,458123.456,4412345.678,1.5,2,5", DnsLineKind::Point, "P16", 458123.456, 4412345.678, 1.5, 2.0},
        {"P17,1e400,4412345.678,1.5,2", DnsLineKind::Unreadable},
        {"P18,458123.456,4412345.678,1.5,nan", DnsLineKind::Unreadable},
        {"", DnsLineKind::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        C2DNokta p;
        p.m_dHeight = 99;  // every member starts afresh
        ASSERT_EQ(ParseDnsPointLine(c.line, Zone33(), p), c.kind);
        if (c.kind != DnsLineKind::Point) continue;
        EXPECT_EQ(p.m_strName, c.name);
        EXPECT_EQ(p.m_dY, c.y);
        EXPECT_EQ(p.m_dX, c.x);
        EXPECT_EQ(p.m_dLocalX, c.localX);
        EXPECT_EQ(p.m_dLocalY, c.localY);
        EXPECT_EQ(p.m_dHeight, 0.0);
        EXPECT_EQ(p.m_dLocalZ, 0.0);
        EXPECT_EQ(p.m_zone, Zone33());
        EXPECT_TRUE(std::isfinite(p.m_dLat) && std::isfinite(p.m_dLon));
    }
}

TEST(DnsFileTest, SectionsLineEndsAndNames) {
    const std::string path = WriteTemp("sections.dns",
        "NETCAD DONUSUM\r\n"
        "$PAR\r\n1,2,3\r\n$SON\r\n"                     // "$SON" of another section ends nothing
        "$NOK\r\n"
        "A1,458123.456,4412345.678,1001.250,2002.500\r\n"
        "\r\n"                                          // blank: passed over
        "X,0.000,0.000,0.000,5\r\n"                     // not a point: silent
        "\xD0\xDD\xDE-2,459010.020,4413001.500,1.000,2.000\n"  // code page 1254 "ĞİŞ", LF only
        "SHORT,1,2\r\n"                                 // counted
        "$SON\r\n"
        "B1,458000,4412000,1,2\r\n"                     // after the section: not read
        "$NOK\r\n"
        "C1,458500,4412500,3,4");                       // no line end at the end
    const DnsReadResult r = ReadDnsFile(path, Zone33());
    fs::remove(path);
    ASSERT_TRUE(r.opened);
    ASSERT_EQ(r.points.size(), 3u);
    EXPECT_EQ(r.points[0].m_strName, "A1");
    EXPECT_EQ(r.points[1].m_strName, "ĞİŞ-2");
    EXPECT_EQ(r.points[2].m_strName, "C1");
    EXPECT_EQ(r.unreadableLines, 1);
    EXPECT_EQ(r.firstUnreadableLine, 10);
}

TEST(DnsFileTest, WhatTheUserIsToldBeforeAnythingIsWritten) {
    ScriptedPrompt prompt;
    std::vector<C2DNokta> points(1);
    EXPECT_FALSE(ReadDnsControlPoints("/no/such/file.dns", Zone33(), prompt, points));
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(prompt.CountShown("\"/no/such/file.dns\" dosyası açılamadı: "), 1);

    EXPECT_FALSE(ReadDnsControlPoints(fs::temp_directory_path().string(), Zone33(), prompt, points));
    EXPECT_EQ(prompt.CountShown("açılamadı"), 2);

    EXPECT_FALSE(ReadDnsControlPoints("", Zone33(), prompt, points));
    EXPECT_EQ(prompt.CountShown("dosya seçilmedi"), 1);

    // "$SON" ends the point section only; a file whose section holds no point gives no LOC file.
    const std::string empty = WriteTemp("empty.dns", "$SON\r\n$NOK\r\nX,0.000,0.000,0.000,5\r\nP,1,2\r\n$SON\r\n");
    EXPECT_FALSE(ReadDnsControlPoints(empty, Zone33(), prompt, points));
    EXPECT_EQ(prompt.CountShown("okunamayan 1 satır atlandı (ilki 4. satır)"), 1);
    EXPECT_EQ(prompt.CountShown("\"" + empty + "\" dosyasında nokta bulunamadı"), 1);
    fs::remove(empty);
    for (const auto& s : prompt.shown) EXPECT_NE(s.icon, PromptIcon::Information);
}
