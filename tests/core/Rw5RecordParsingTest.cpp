// RW5 record parsing: angles, the line reader, header records and every body record kind, one table each.
#include "BufferLine.h"
#include "DmsAngle.h"
#include "DocumentTestSupport.h"
#include "GpsTime.h"
#include "Rw5Fields.h"
#include "Rw5Keywords.h"
#include "Rw5LineReader.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <clocale>
#include <tuple>
#include <cmath>

using namespace doctest;

namespace {

const Rw5Keyword& Entry(int code) { return *FindRw5RecordKeyword(code); }
const Rw5Keyword& HeaderEntry(int code) {
    for (const Rw5Keyword& k : Rw5HeaderKeywords)
        if (k.code == code) return k;
    throw std::logic_error("no header keyword");
}

struct ParserFixture : ::testing::Test {
    ParserFixture() {
        doc = fx.doc.get();
        doc->m_pImportAntenna = doc->FindAntennaById(3);  // ZRA-200: phase offset 0.0605
        job.m_datumZone = *FindDatumZoneById(3);
        job.m_strName = "J";
    }
    CGPSBaseNokta ParseBase(const std::string& line) {
        CGPSBaseNokta b;
        doc->ParseRw5Record(&job, &b, nullptr, line, Entry(RW5_BASE));
        return b;
    }
    CGPSNokta ParseRover(const std::string& line) {
        CGPSNokta v;
        doc->ParseRw5Record(&job, nullptr, &v, line, Entry(RW5_ROVER));
        return v;
    }
    DocFixture fx;
    CVemiraGNSSDoc* doc;
    CJobHeader job;
};

} // namespace

TEST(DmsAngle, DigitsGiveDegreesMinutesSeconds) {
    std::setlocale(LC_ALL, "");
    struct Case {
        const char* text;
        double degrees;
    } cases[] = {
        {"39.531585586869", 39.88773774130278},
        {"32.420094714567", 32.70026309601944},
        {"-32.420094714567", -32.70026309601944},
        {"32.290000000000", 32.0 + 29.0 / 60.0},       // whole minutes
        {"32.300000000000", 32.5},
        {"39.595999000000", 39.0 + 59.0 / 60.0 + 59.99 / 3600.0},
        {"-0.300000", -0.5},                           // the sign of a zero degree count
        {"32", 32.0},
        {"32.", 32.0},
        {"32.2", 32.0 + 20.0 / 60.0},                  // missing minute digit counts as 0
        {"  39.3000\n", 39.5},                          // blanks before, terminator after
        {"", 0.0},
        {"abc", 0.0},
        {"39.531585586869LN", 39.88773774130278},
        {"32.421", 32.0 + 42.0 / 60.0 + 10.0 / 3600.0},  // a missing second digit counts as 0
    };
    for (const Case& c : cases) EXPECT_NEAR(ParseDmsAngle(c.text), c.degrees, 1e-13) << c.text;
    // Fractions of a second of any length: 0.555... seconds, written with 20 to 200 digits.
    for (size_t n : {20u, 59u, 60u, 61u, 200u}) {
        const std::string text = "39.3000" + std::string(n, '5');
        EXPECT_NEAR(ParseDmsAngle(text), 39.5 + (5.0 / 9.0) / 3600.0, 1e-13) << n;
    }
}

TEST(BufferLine, PiecesOfAtMost199CharactersKeepTheirTerminator) {
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"abc\n", {"abc\n"}},
        {"\n", {"\n"}},
        {"last", {"last"}},
        {"a\rb\n", {"a\r", "b\n"}},
        {std::string(250, 'x') + "\n", {std::string(199, 'x'), std::string(51, 'x') + "\n"}},
        {std::string(198, 'y') + "\n", {std::string(198, 'y') + "\n"}},
        // Characters, not bytes: a Turkish letter is one character and is never cut in two.
        {Repeat("ş", 250) + "\n", {Repeat("ş", 199), Repeat("ş", 51) + "\n"}},
        {"x" + Repeat("ğ", 198) + "\n", {"x" + Repeat("ğ", 198), "\n"}},
        {Repeat("Ö", 198) + "\r\n", {Repeat("Ö", 198) + "\r", "\n"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        std::string piece;
        size_t pos = 0;
        while (ReadBufferLine(piece, c.text, pos)) got.push_back(piece);
        EXPECT_EQ(got, c.pieces) << c.text.substr(0, 20);
    }
}

TEST(Rw5LineReader, TextModeLineEndsAndCodePages) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a\n", "b\n"}},
        {"a\rb\r\r\nc", {"a\n", "b\n", "\n", "c"}},  // a lone CR ends a line too (a radio's file)
        {"\r\n\r\n\r", {"\n", "\n", "\n"}},
        {"x\r\ry\n\rz", {"x\n", "\n", "y\n", "\n", "z"}},
        {"\xDE\xFE\xF0\r\n", {"Şşğ\n"}},  // code page 1254
        {"ab\xFE" "cd\n", {"abşcd\n"}},
        {"\xC5\x9F" "ey\n", {"şey\n"}},  // well-formed UTF-8 is kept
        {"\xEF\xBB\xBF" "ZRA-200,0.0935\r\n", {"ZRA-200,0.0935\n"}},  // an editor's byte order mark goes
        {"", {}},
    };
    TempFolder t;
    for (const Case& c : cases) {
        Rw5LineReader reader;
        ASSERT_TRUE(reader.Open(WriteFile(t.File("lines.txt"), c.bytes)));
        std::vector<std::string> got;
        for (std::string_view line; reader.NextLine(line);) got.emplace_back(line);
        EXPECT_EQ(got, c.lines) << c.bytes;
        EXPECT_EQ(reader.LineNumber(), static_cast<int>(c.lines.size()));
    }
    Rw5LineReader missing;
    EXPECT_FALSE(missing.Open(t.File("none.txt")));
}

TEST(Rw5LineReader, CodePageIsChosenForTheWholeFile) {
    // Lines that are well-formed UTF-8 before a byte that is not: the whole file is code page 1254, also
    // the lines read before that byte, wherever it stands; a character cut by a piece of the reading is
    // still one character.
    TempFolder t;
    const std::string utf8Line = "\xC5\x9F" "ey\n";  // "şey" in UTF-8, "ÅŸey" in code page 1254
    for (size_t pad : {size_t(10), (size_t(1) << 18) - 1, (size_t(1) << 18) + 2}) {
        const std::string filler = std::string(pad, 'a') + "\n";
        const std::string utf8 = utf8Line + filler + "\xC4\xB1\n";  // "ı" at the end, cut or not
        const std::string mixed = utf8Line + filler + "\xFE\n";       // "ş" in code page 1254
        for (const auto& [bytes, first, last] : {std::tuple{utf8, std::string("şey\n"), std::string("ı\n")},
                                                 std::tuple{mixed, std::string("ÅŸey\n"), std::string("ş\n")}}) {
            Rw5LineReader reader;
            ASSERT_TRUE(reader.Open(WriteFile(t.File("coding.txt"), bytes)));
            std::vector<std::string> got;  // a long line's parts joined
            for (std::string_view line; reader.NextLine(line);) {
                if (reader.StartsLine())
                    got.emplace_back(line);
                else
                    got.back() += line;
            }
            ASSERT_EQ(got.size(), 3u) << pad;
            EXPECT_EQ(got[0], first) << pad;
            EXPECT_EQ(got[2], last) << pad;
            // A second pass reads the same lines.
            reader.Rewind();
            std::string_view line;
            ASSERT_TRUE(reader.NextLine(line));
            EXPECT_EQ(line, first);
        }
    }
}

TEST(Rw5LineReader, ALineOfAnyLengthIsReadInPartsOfTheSamePieces) {
    // A long line comes in parts, but its pieces, their line numbers and the lines around it are those of
    // the whole line: wherever the part size falls (inside a character of two, three or four bytes, just
    // before a CR LF pair or between its two bytes), no byte is lost, added or changed. The lines are
    // written to files in code page 1254 or UTF-8 and compared with their text as the program reads it.
    struct Line {
        std::string bytes, text;  // in the file without its end; as read (UTF-8)
    };
    auto repeat = [](const Line& unit, const std::string& prefix, size_t bytes) {
        Line line{prefix, prefix};
        while (line.bytes.size() < bytes) {
            line.bytes += unit.bytes;
            line.text += unit.text;
        }
        return line;
    };
    const size_t part = Rw5LineReader::kMaxPartBytes;
    struct Kind {
        const char* what;
        Line unit;
        std::string prefix;
    } kinds[] = {
        {"zero bytes", {std::string(1, '\0'), std::string(1, '\0')}, ""},
        {"code page 1254", {"\xFE\x80", "ş€"}, ""},
        {"two-byte UTF-8", {"\xC5\x9F", "ş"}, "a"},
        {"three- and four-byte UTF-8", {"\xE2\x82\xAC\xF0\x9D\x84\x9E", "€𝄞"}, "ab"},
        {"four-byte UTF-8 after a mark", {"\xF0\x9D\x84\x9E", "𝄞"}, "abc"},
    };
    TempFolder t;
    for (const Kind& kind : kinds) {
        for (size_t size : {part - 1, part, part + 1, 3 * part + 5, (size_t(1) << 20) + 1}) {
            for (const std::string end : {"\r\n", "\r", "\n", ""}) {
                const Line longLine = repeat(kind.unit, kind.prefix, size);
                std::vector<Line> lines = {{"a", "a"}, longLine, {"b", "b"}, longLine};
                std::string bytes = std::string(kind.what).find("mark") != std::string::npos ? "\xEF\xBB\xBF" : "";
                for (size_t i = 0; i < lines.size(); ++i) {
                    const bool last = i + 1 == lines.size();
                    bytes += lines[i].bytes + (last ? end : "\r\n");
                    if (!last || !end.empty()) lines[i].text += "\n";
                }
                std::vector<std::pair<int, std::string>> expected, got;
                for (size_t i = 0; i < lines.size(); ++i) {
                    size_t pos = 0;
                    for (std::string_view p; !(p = NextBufferPiece(lines[i].text, pos)).empty();)
                        expected.emplace_back(static_cast<int>(i + 1), p);
                }
                Rw5LineReader reader;
                ASSERT_TRUE(reader.Open(WriteFile(t.File("long.txt"), bytes)));
                int starts = 0;
                for (std::string_view text; reader.NextLine(text);) {
                    starts += reader.StartsLine();
                    EXPECT_LE(text.size(), 3 * part);
                    size_t pos = 0;
                    for (std::string_view p; !(p = NextBufferPiece(text, pos)).empty();)
                        got.emplace_back(reader.LineNumber(), p);
                }
                SCOPED_TRACE(std::string(kind.what) + ", " + std::to_string(size) + " bytes, end of " +
                             std::to_string(end.size()));
                EXPECT_EQ(starts, 4);
                ASSERT_EQ(got.size(), expected.size());
                EXPECT_TRUE(got == expected);
            }
        }
    }
}

TEST(Rw5Fields, RecordsOfAnyLengthSplitInOrder) {
    // A few fields are held in place, more move to the heap: the fields are the same either way.
    for (size_t n : {1u, 2u, 15u, 16u, 17u, 40u}) {
        std::string text;
        std::vector<std::string> expected;
        for (size_t i = 0; i < n; ++i) {
            expected.push_back(i % 3 == 1 ? "" : "T" + std::to_string(i));
            text += (i ? "," : "") + expected.back();
        }
        text += "\r\n";
        Rw5FieldList fields = SplitRw5Fields(text);
        ASSERT_EQ(fields.size(), n);
        for (size_t i = 0; i < n; ++i) EXPECT_EQ(fields[i], expected[i]) << n << " " << i;
        EXPECT_EQ(CountFilledFields(fields), n - (n + 1) / 3);
        std::string_view value;
        EXPECT_TRUE(FindTaggedField(fields, 0, "T" + std::to_string(n - 1 - (n - 1) % 3), value)) << n;
        fields.resize(n / 2);
        ASSERT_EQ(fields.size(), n / 2);
        EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.end()),
                  std::vector<std::string>(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(n / 2)));
    }
}

TEST(Rw5LineReader, LineEndsOfALargeFileWhereverTheyFall) {
    // A large file is read in pieces; a CR LF pair or a lone CR ends a line wherever a piece ends. The
    // line ends are put at every place around 256 KiB and 512 KiB and at the end of the file.
    TempFolder t;
    for (size_t at : {(size_t(1) << 18) - 2, (size_t(1) << 18) - 1, size_t(1) << 18, (size_t(1) << 19) - 1}) {
        for (const std::string end : {"\r\n", "\r", "\r\r\n", "\r\r"}) {
            const std::string head(at, 'a');
            const std::string bytes = head + end + "b" + std::string(300000, 'c') + end;
            std::string expected = bytes;
            for (size_t k = 0; (k = expected.find("\r\n", k)) != std::string::npos;) expected.erase(k, 1);
            std::replace(expected.begin(), expected.end(), '\r', '\n');
            Rw5LineReader reader;
            ASSERT_TRUE(reader.Open(WriteFile(t.File("large.txt"), bytes)));
            std::string text;
            for (std::string_view line; reader.NextLine(line);) text += line;
            EXPECT_EQ(text, expected) << at << " " << end.size();
        }
    }
}

TEST_F(ParserFixture, ReferencePointFieldsAreFoundByTheirTags) {
    struct Case {
        const char* line;
        const char* name;
        double lat, lon;
        float height, antenna;
    } cases[] = {
        {"BP,PNBASE1,LA39.531585586869,LN32.420094714567,EL957.8313,AG1.500,PA0.000,--BASE1\n", "BASE1",
         39.88773774130278, 32.70026309601944, 956.3313f, 1.5f},
        // An empty field between name and latitude moves nothing.
        {"BP,PNB2,,LA39.3,LN32.3,EL900.0,AG1.0,--\n", "B2", 39.5, 32.5, 899.0f, 1.0f},
        // An empty name stays empty instead of taking the latitude.
        {"BP,PN,LA39.3,LN32.3,EL900.0,AG1.0\n", "", 39.5, 32.5, 899.0f, 1.0f},
        // Tags in another order; no antenna height.
        {"BP,PNB3,LN32.3,EL900.0,LA39.3\r\n", "B3", 39.5, 32.5, 900.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const int id = doc->m_nPointCounter;
        const CGPSBaseNokta b = ParseBase(c.line);
        SCOPED_TRACE(c.line);
        EXPECT_EQ(b.m_strName, c.name);
        EXPECT_EQ(b.m_strOrigName, c.name);
        EXPECT_NEAR(b.m_dLat, c.lat, 1e-12);
        EXPECT_NEAR(b.m_dLon, c.lon, 1e-12);
        EXPECT_FLOAT_EQ(b.m_fHeight, c.height);
        EXPECT_FLOAT_EQ(b.m_fAntennaHeight, c.antenna);
        EXPECT_FLOAT_EQ(b.m_fPhaseHeight, c.antenna);  // a reference height is not reduced
        EXPECT_EQ(b.m_nID, id);
        EXPECT_EQ(b.m_anten.m_strName, "ZRA-200");
        EXPECT_EQ(b.m_datumZone.m_nID, 3);
        EXPECT_NE(b.m_dOrigEasting, 0.0);  // imported grid computed at once
    }
    EXPECT_EQ(job.m_bases.size(), 4u);
}

TEST_F(ParserFixture, RoverFieldsAndCodes) {
    doc->m_fEnteredAntennaHeight = 2.0f;
    doc->m_nEnteredAntennaMeasure = MEASURE_VERTICAL;
    struct Case {
        const char* line;
        const char* name;
        const char* code;
        double lat;
        float height;
    } cases[] = {
        {"GPS,PN1001,LA39.531700000000,LN32.420200000000,EL960.1000,--DEMIR\n", "1001", "DEMIR", 39.0 + 53.0 / 60 + 17.0 / 3600,
         960.1f - 2.0605f},
        {"GPS,PN1002,LA39.3,LN32.3,EL960.0,--DEMIR\r\n", "1002", "DEMIR", 39.5, 960.0f - 2.0605f},
        {"GPS,PN1003,LA39.3,LN32.3,EL960.0,---5\n", "1003", "-5", 39.5, 960.0f - 2.0605f},
        {"GPS,PN1004,LA39.3,LN32.3,EL960.0,--\n", "1004", "", 39.5, 960.0f - 2.0605f},
        {"GPS,PN1005,LA39.3,LN32.3,EL960.0,--KOSE, DUVAR\n", "1005", "KOSE, DUVAR", 39.5, 960.0f - 2.0605f},
        {"GPS,PN1006,,LA39.3,LN32.3,EL960.0,--X\n", "1006", "X", 39.5, 960.0f - 2.0605f},
        {"GPS,PN1007,LA39.3,LN32.3,EL960.0\n", "1007", "", 39.5, 960.0f - 2.0605f},
    };
    for (const Case& c : cases) {
        const CGPSNokta v = ParseRover(c.line);
        SCOPED_TRACE(c.line);
        EXPECT_EQ(v.m_strName, c.name);
        EXPECT_EQ(v.m_strCode, c.code);
        EXPECT_NEAR(v.m_dLat, c.lat, 1e-12);
        EXPECT_NEAR(v.m_fHeight, c.height, 1e-4);
        EXPECT_FLOAT_EQ(v.m_fAntennaHeight, 2.0f);
        EXPECT_EQ(v.m_nAntennaMeasure, MEASURE_VERTICAL);
        EXPECT_EQ(v.m_datumZone.m_nID, 3);
    }
}

TEST_F(ParserFixture, MalformedRecordsAreRefused) {
    const std::pair<int, const char*> cases[] = {
        {RW5_BASE, "BP,PNX,LA39.3,LN32.3\n"},                  // three fields
        {RW5_BASE, "BP,PNX,,,LA39.3,,LN32.3\n"},              // empty fields do not count
        {RW5_BASE, "BP,PNX,LN32.3,EL9.0,AG1.0\n"},            // no latitude
        {RW5_ROVER, "GPS,PN1,LA39.3\n"},
        {RW5_ROVER, "GPS,PN1,LA39.3,EL9.0,--LN32.3\n"},       // the longitude only inside the description
        {RW5_GPS_TIME, "--GT,PN1,SW2200\n"},
        {RW5_ENTERED, "--Entered Rover HR 2.0000 m, Vertical\n"},
    };
    for (const auto& [code, line] : cases) {
        CGPSBaseNokta b;
        CGPSNokta v;
        EXPECT_THROW(doc->ParseRw5Record(&job, &b, &v, line, Entry(code)), Rw5RecordError) << line;
    }
}

TEST_F(ParserFixture, EnteredAntennaHeightVariants) {
    struct Case {
        const char* line;
        float height;
        int measure;
    } cases[] = {
        {"--Entered Rover HR: 2.0000 m, Vertical\n", 2.0f, MEASURE_VERTICAL},
        {"--Entered Rover HR: 1.8000 m, Slant\n", 1.8f, MEASURE_SLANT},
        {"--Entered Rover HR: 2.0000 m, vertical\n", 2.0f, MEASURE_SLANT},  // exact word only
        {"--Entered Rover HR: 2.0000 m,  Vertical \r\n", 2.0f, MEASURE_VERTICAL},
        {"--Entered Rover HR: 1.5000 m,, Vertical\n", 1.5f, MEASURE_VERTICAL},
        {"--Entered Rover HR: 2.1000 m\n", 2.1f, MEASURE_SLANT},
        {"--Entered Base HR: 1.6500 m, Vertical\n", 1.65f, MEASURE_VERTICAL},
    };
    for (const Case& c : cases) {
        doc->ParseRw5Record(&job, nullptr, nullptr, c.line, Entry(RW5_ENTERED));
        EXPECT_FLOAT_EQ(doc->m_fEnteredAntennaHeight, c.height) << c.line;
        EXPECT_EQ(doc->m_nEnteredAntennaMeasure, c.measure) << c.line;
    }
}

TEST_F(ParserFixture, SlantHeightIsReducedWithTheAntenna) {
    doc->m_fEnteredAntennaHeight = 1.8f;
    doc->m_nEnteredAntennaMeasure = MEASURE_SLANT;
    const CGPSNokta v = ParseRover("GPS,PN1,LA39.3,LN32.3,EL960.0,--S\n");
    const float phase = static_cast<float>(std::sqrt(1.8f * 1.8f - 0.0935f * 0.0935f)) + 0.0605f;
    EXPECT_NEAR(v.m_fPhaseHeight, phase, 1e-6);
    EXPECT_NEAR(v.m_fHeight, 960.0f - phase, 1e-4);
}

TEST_F(ParserFixture, RtkMethodSetsFormatLinkAndNetwork) {
    struct Case {
        const char* text;
        const char* format;
        int link;
        const char* network;
    } cases[] = {
        {"--RTK Method: CMR+, UHF\n", "CMR+", LINK_RADIO, "RTK"},
        {"--RTK Method: sCMRX, GSM\n", "sCMRX", LINK_NETWORK, "VRSRTCM31"},
        {"--RTK Method: RTCM V3.1, Internet, RTCM3NET\n", "RTCM V3.1", LINK_NETWORK, "RTCM3NET"},
        {"--RTK Method: RTCM V2.3, Kontrol, ankarabb_rtcm30\n", "RTCM V2.3", LINK_NETWORK, "ankarabb_rtcm30"},
        {"--RTK Method: CMR, UHF GSM\n", "CMR", LINK_RADIO, "RTK"},
        {"--RTK Method: Radyo\n", "sCMRx", LINK_RADIO, "RTK"},
        {"--RTK Method: Bilinmeyen\n", "sCMRx", LINK_UNDETERMINED, "RTK"},  // the network keeps its value
    };
    for (const Case& c : cases) {
        doc->ParseRw5Record(&job, nullptr, nullptr, c.text, Entry(RW5_RTK_METHOD));
        EXPECT_EQ(doc->m_strCorrectionFormat, c.format) << c.text;
        EXPECT_EQ(job.m_nLinkType, c.link) << c.text;
        EXPECT_EQ(doc->m_strNetwork, c.network) << c.text;
    }
}

TEST_F(ParserFixture, TimeQualityAndDepthRecordsFillTheRover) {
    CGPSBaseNokta base;
    base.m_nID = 77;
    CGPSNokta v;
    v.m_fHeight = 700.0f;
    auto parse = [&](int code, const char* line) { doc->ParseRw5Record(&job, &base, &v, line, Entry(code)); };

    parse(RW5_GPS_TIME, "--GT,PN1,SW2200,ST389000000,EW2200,ET123456789\n");
    EXPECT_EQ(v.m_nStartWeek, 2200);
    EXPECT_EQ(v.m_nEndMs, 123456789);
    EXPECT_EQ(v.m_strSessionTime, FormatGpsDateTime(GpsWeekToDateTime(2200, 123456)));
    EXPECT_EQ(job.m_strStartTime, FormatGpsDateTime(GpsWeekToDateTime(2200, 389000)));
    parse(RW5_GPS_TIME, "--GT,PN2,SW2201,ST1000,EW2201,ET2000\n");
    EXPECT_EQ(job.m_strStartTime, FormatGpsDateTime(GpsWeekToDateTime(2200, 389000)));  // the first one stays

    parse(RW5_VALID_READINGS, "--Valid Readings: 5 of 5\n");
    EXPECT_EQ(v.m_nEpochs, 5);
    parse(RW5_FIXED_READINGS, "--Fixed Readings: 7 of 9\n");
    EXPECT_EQ(v.m_nEpochs, 7);
    parse(RW5_HRMS, "--HRMS Avg: 0.010 SD: 0.002\n");
    parse(RW5_VRMS_TR, "--DüşeyHata Avg: 0.022\n");
    parse(RW5_PDOP, "--PDOP Avg: 1.700 Min: 1.600 Max: 1.800\n");
    EXPECT_FLOAT_EQ(v.m_fHRms, 0.010f);
    EXPECT_FLOAT_EQ(v.m_fVRms, 0.022f);
    EXPECT_FLOAT_EQ(v.m_fPdop, 1.7f);
    EXPECT_EQ(v.m_nBaseID, -1);
    parse(RW5_SATELLITES, "--Number of Satellites Avg: 15 Min: 14 Max: 16\n");
    EXPECT_EQ(v.m_nSatellites, 15);
    EXPECT_EQ(v.m_nBaseID, 77);  // completed
    EXPECT_EQ(v.m_nLinkType, job.m_nLinkType);

    parse(RW5_HSDV, "--HSDV:0.008, VSDV:0.012, STATUS:FLOAT, SATS:14, AGE:1.0, PDOP:1.600\n");
    EXPECT_FLOAT_EQ(v.m_fHRms, 0.008f);
    EXPECT_FLOAT_EQ(v.m_fVRms, 0.012f);
    EXPECT_EQ(v.m_strStatus, "FLOAT");
    EXPECT_EQ(v.m_nSatellites, 14);
    EXPECT_FLOAT_EQ(v.m_fPdop, 1.6f);
    parse(RW5_HSIG, "--HSIG:0.011, VSIG:0.017, STATUS:FIXED\r\n");  // keys missing at the end
    EXPECT_FLOAT_EQ(v.m_fVRms, 0.017f);
    EXPECT_EQ(v.m_strStatus, "FIXED");
    EXPECT_EQ(v.m_nSatellites, 14);
    parse(RW5_HSIG, "--HSIG:,0.013, VSIG:0.019\n");  // an empty first field is skipped
    EXPECT_FLOAT_EQ(v.m_fHRms, 0.013f);
    EXPECT_FLOAT_EQ(v.m_fVRms, 0.019f);

    job.m_bDepthSounder = true;
    v.m_fTransducerHeight = 0.5f;
    parse(RW5_DEPTH, "DZ,PN1,DZ4.250\n");
    EXPECT_FLOAT_EQ(v.m_fRawDepth, 4.25f);
    EXPECT_FLOAT_EQ(v.m_fWaterSurfaceHeight, 700.5f);
    EXPECT_FLOAT_EQ(v.m_fBottomHeight, 695.75f);
    EXPECT_FLOAT_EQ(v.m_fDepth, 4.75f);
}

TEST_F(ParserFixture, HeaderJobNameAndCoordinateSystem) {
    struct NameCase {
        const char* line;
        const char* name;
    } names[] = {
        {"JB,NMRADIO01,DT03-10-2022,TM12:00:00\n", "RADIO01"},
        {"JB,NMMERKEZ,DT03-10-2022\n", "MERKEZ"},
        {"JB,NMNOKTA\n", "NOKTA"},
        {"JB,,NMX\n", "X"},
    };
    for (const NameCase& c : names) {
        doc->ParseRw5HeaderRecord(&job, c.line, HeaderEntry(RW5_JOB));
        EXPECT_EQ(job.m_strName, c.name) << c.line;
    }

    struct ZoneCase {
        int code;
        const char* line;
        const char* zoneName;  // nullptr: left unsettled
    } zones[] = {
        {RW5_USER_SYSTEM_EN, "--User Defined: Turkiye/ITRF/3 Derece-Dilim 33\n", "Türkiye/ITRF/3 Derece-Dilim 33"},
        {RW5_USER_SYSTEM_TR_ASCII, "--Kullanici Tanimli: Turkiye/ED-50/6 Derece-Dilim 39\n", "Türkiye/ED-50/6 Derece-Dilim 39"},
        // A fragment in several names of one datum and width: first for Turkish, last for English.
        {RW5_USER_SYSTEM_TR, "--Kullanıcı Tanımlı: Türkiye/ITRF/3 Derece-Dilim 3\n", "Türkiye/ITRF/3 Derece-Dilim 30"},
        {RW5_USER_SYSTEM_EN, "--User Defined: Turkiye/ITRF/3 Derece-Dilim 3\n", "Türkiye/ITRF/3 Derece-Dilim 39"},
        {RW5_USER_SYSTEM_EN, "--User Defined: UTM/WGS 84/UTM zone 36N 30-36E\n", "UTM/WGS 84/UTM zone 36N 30-36E"},
        {RW5_USER_SYSTEM_EN, "--User Defined: Turkiye/3 Derece\n", nullptr},  // ITRF and ED-50
        {RW5_USER_SYSTEM_EN, "--User Defined: Turkiye\n", nullptr},           // no "/": every row
        {RW5_USER_SYSTEM_EN, "--User Defined: Nowhere/Lambert 2\n", nullptr},
    };
    for (const ZoneCase& c : zones) {
        job.m_datumZone = DatumZone{};
        doc->ParseRw5HeaderRecord(&job, c.line, HeaderEntry(c.code));
        if (c.zoneName)
            EXPECT_EQ(job.m_datumZone.m_strName, c.zoneName) << c.line;
        else
            EXPECT_FALSE(job.m_datumZone.IsValid()) << c.line;
    }
}
