// The Netcad DNS reader: a table of point-section lines to point, no point, unreadable or outside the
// zone, and whole files (sections, line ends, code page 1254 names, every skipped line counted and the
// first one named, files that cannot be read).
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
        {"X, 0.000 , 0.000 ,0.000,abc", DnsLineKind::NotPoint},
        // Letters are no "0.000": the line is unreadable, not silently no point.
        {"X, 0.000 ,Y,abc,5", DnsLineKind::Unreadable},
        {"P19,45812O.456,4412345.678,1.5,2", DnsLineKind::Unreadable},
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
        // Numbers written with a decimal comma split into more fields than a point line has: never read
        // as the first five (that would be northing 456, local Y 2).
        {"P16,458123.456,4412345.678,1.5,2,5", DnsLineKind::Unreadable},
        {"P2,458123,456,4412345,678,1001,250,2002,500", DnsLineKind::Unreadable},
        {"P17,1e400,4412345.678,1.5,2", DnsLineKind::Unreadable},
        {"P18,458123.456,4412345.678,1.5,nan", DnsLineKind::Unreadable},
        {"", DnsLineKind::Unreadable},
        // Read, but no place in zone 33: a northing with a digit too many, easting and northing swapped,
        // a position west of the zone, and positions of the findings.
        {"N1,458123.456,44123456.780,1,2", DnsLineKind::OutsideZone},
        {"N2,4412345.678,458123.456,1,2", DnsLineKind::OutsideZone},
        {"N3,-90000,4412345.678,1,2", DnsLineKind::OutsideZone},
        {"N4,1e15,1e15,1,2", DnsLineKind::OutsideZone},
        {"N5,500000,-4e7,1,2", DnsLineKind::OutsideZone},
        // The zone's edge and a little beyond it are still in the zone.
        {"E1,640000,4412345.678,1,2", DnsLineKind::Point, "E1", 640000, 4412345.678, 1, 2},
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
        EXPECT_TRUE(p.LiesInZone());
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
    EXPECT_EQ(r.unreadable.Count(), 1);
    EXPECT_EQ(r.unreadable.FirstLine(), 10);
    EXPECT_EQ(r.unreadable.FirstName(), "SHORT");
    EXPECT_TRUE(r.outsideZone.Empty());
}

TEST(DnsFileTest, EverySkippedLineIsCountedAndTheFirstNamedBeforeTheSaveDialog) {
    struct Case {
        std::string section;   // lines after "$NOK" (line 2 on)
        const char* warning;   // what the user reads, after the file's name
    };
    const Case cases[] = {
        // Two bad lines say 2: one with letters everywhere, one with a letter in the easting.
        {"P1,abc,def,ghi,2\r\nG1,458123.456,4412345.678,1,2\r\nP2,45812O.456,4412345.678,1,2\r\n",
         " dosyasının nokta bölümünde okunamayan 2 satır atlandı (ilki 2. satır, P1)."},
        // Outside the zone: counted and named the same way.
        {"G1,458123.456,4412345.678,1,2\r\nN1,458123.456,44123456.780,1,2\r\nN2,4412345.678,458123.456,1,2\r\n",
         " dosyasında seçilen dilimin (orta meridyen 33) dışında kalan 2 nokta atlandı (ilki 3. satır, N1)."},
        {"P1,458123.456\r\nN1,458123.456,44123456.780,1,2\r\nG1,458123.456,4412345.678,1,2\r\n",
         " dosyasının nokta bölümünde okunamayan 1 satır atlandı (ilki 2. satır, P1). Seçilen dilimin (orta "
         "meridyen 33) dışında kalan 1 nokta atlandı (ilki 3. satır, N1)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        const std::string path = WriteTemp("skipped.dns", "$NOK\r\n" + c.section + "$SON\r\n");
        ScriptedPrompt prompt;
        std::vector<C2DNokta> points;
        EXPECT_TRUE(ReadDnsControlPoints(path, Zone33(), prompt, points));
        fs::remove(path);
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text, "\"" + path + "\"" + c.warning);
        EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Warning);
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(points[0].m_strName, "G1");
    }

    // The positions of the findings file: none lies in the zone, so there is nothing to write.
    ScriptedPrompt prompt;
    std::vector<C2DNokta> points;
    const std::string findings = std::string(VEMIRA_TEST_FIXTURES) + "/loc/latlon_out_of_range.dns";
    EXPECT_FALSE(ReadDnsControlPoints(findings, Zone33(), prompt, points));
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_NE(prompt.shown[0].text.find("dışında kalan 4 nokta atlandı (ilki 2. satır, BIG)"), std::string::npos)
        << prompt.shown[0].text;
    EXPECT_NE(prompt.shown[1].text.find("nokta bulunamadı"), std::string::npos);
    EXPECT_TRUE(points.empty());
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
    EXPECT_EQ(prompt.CountShown("okunamayan 1 satır atlandı (ilki 4. satır, P)."), 1);
    EXPECT_EQ(prompt.CountShown("\"" + empty + "\" dosyasında nokta bulunamadı"), 1);
    fs::remove(empty);
    for (const auto& s : prompt.shown) EXPECT_NE(s.icon, PromptIcon::Information);
}
