// The scan of a whole job file: a word is found where one piece of its line holds it whole, however long
// the line and whatever its letters; the points it counts bound what an import builds (and equal it for a
// radio job); bytes held in memory scan as the file of those bytes.
#include "BufferLine.h"
#include "DocumentTestSupport.h"
#include "NumberText.h"
#include "Rw5JobScan.h"
#include "Rw5LineReader.h"
#include <gtest/gtest.h>
#include <algorithm>

using namespace doctest;

namespace {

Rw5JobScan ScanFile(const std::string& path) {
    Rw5LineReader reader;
    if (!reader.Open(path)) return {};
    return ScanRw5Job(reader);
}

Rw5JobScan ScanBytes(std::string_view bytes) {
    Rw5LineReader reader;
    reader.OpenBytes(bytes);
    return ScanRw5Job(reader);
}

std::string Describe(const Rw5JobScan& s) {
    return FormatC("maker %d rtk %d depth %d sounder \"%s\" points %zu", s.maker, s.rtk, s.depth, s.sounder.c_str(),
                   s.points);
}

// The points an import builds: every reference point (one merged away later too), every rover placed
// under one, and a network job's "$CORS$" point each take the next point id. Zero when refused.
size_t PointsBuilt(const std::string& path) {
    DocFixture fx;
    const int first = fx.doc->m_nPointCounter;
    if (!fx.doc->OnOpenDocument(path)) return 0;
    return static_cast<size_t>(fx.doc->m_nPointCounter - first);
}

const std::string kBase = "BP,PNB1,LA39.531585586869,LN32.420094714567,EL957.8313,AG1.500,PA0.000,--B1\r\n";
const std::string kBase2 = "BP,PNB2,LA39.541585586869,LN32.430094714567,EL958.8313,AG1.500,PA0.000,--B2\r\n";

std::string Rover(int n) {
    return FormatC("GPS,PN%d,LA39.5317%05d,LN32.420200000000,EL960.1000,--X\r\n", n, n) +
           "--HSDV:0.008, VSDV:0.012, STATUS:FIXED, SATS:14, PDOP:1.600\r\n";
}

// A comment of `chars` characters and no line end: what follows it starts a later piece of its line.
std::string Comment(size_t chars) { return "--" + std::string(chars - 2, 'y'); }

} // namespace

TEST(Rw5JobScan, AWordIsFoundWhereOnePieceHoldsItWhole) {
    // One line of letters with a word after them, at the end of a piece, across the end of a piece, or at
    // the start of one, in the first pieces of the line or far into it (past the reader's parts of 64 KiB
    // and its reads of 256 KiB), after ASCII letters or Turkish ones of one byte (code page 1254) or two
    // (UTF-8). A word counts only where one piece holds it whole; a record only where it starts a piece.
    struct Letter {
        const char* what;
        std::string bytes;  // one character
    } letters[] = {{"ASCII", "y"}, {"code page 1254", "\xFE"}, {"UTF-8", "\xC5\x9F"}};
    struct Word {
        std::string text;
        bool onlyAtStart;  // a record, counted where it starts a piece
        bool Rw5JobScan::*flag;
    } words[] = {{"ZR200", false, &Rw5JobScan::maker},
                 {"--RTK Method:", false, &Rw5JobScan::rtk},
                 {"--Depth Sounder:", false, &Rw5JobScan::depth},
                 {"GPS,PN", true, nullptr}};
    TempFolder t;
    for (const Letter& letter : letters) {
        for (const size_t piece : {size_t(1), size_t(2), size_t(400), size_t(1500)}) {
            for (const Word& word : words) {
                const size_t boundary = piece * kBufferLinePiece;
                struct Place {
                    const char* what;
                    size_t at;  // characters before the word in its line
                    bool found;
                } places[] = {{"ending a piece", boundary - word.text.size(), !word.onlyAtStart},
                              {"across the end of a piece", boundary - word.text.size() + 1, false},
                              {"starting a piece", boundary, true}};
                for (const Place& place : places) {
                    SCOPED_TRACE(FormatC("\"%s\" %s after %zu %s letters", word.text.c_str(), place.what, place.at,
                                         letter.what));
                    std::string line;
                    for (size_t i = 0; i < place.at; ++i) line += letter.bytes;
                    const std::string path =
                        WriteFile(t.File("word.rw5"), "JB,NMX\r\n" + line + word.text + " EKO\r\nLS,\r\n");
                    const Rw5JobScan scan = ScanFile(path);
                    if (word.flag)
                        EXPECT_EQ(scan.*word.flag, place.found) << Describe(scan);
                    else
                        EXPECT_EQ(scan.points, place.found ? 1u : 0u) << Describe(scan);
                }
            }
        }
    }
}

TEST(Rw5JobScan, TheLastPieceThatNamesADepthSounderGivesItsName) {
    // The name is what the piece holds after the keyword, cut where the piece ends; the last such piece
    // of the file gives it, also from far into a long line.
    const std::string letters(2 * kBufferLinePiece, 'y');
    struct Case {
        std::string text;
        const char* sounder;
    } cases[] = {
        {"--Depth Sounder: EKO-1\r\n--Depth Sounder:  EKO-2 \r\n", "EKO-2"},
        {"--Depth Sounder: EKO-1\r\n" + letters + "--Depth Sounder: EKO-3\r\n", "EKO-3"},
        // The keyword and three characters of the name end the line's first piece.
        {std::string(kBufferLinePiece - 19, 'y') + "--Depth Sounder: EKO-4\r\n", "EK"},
        {std::string(70000 * kBufferLinePiece - 19, 'y') + "--Depth Sounder: EKO-5\r\n", "EK"},
        // A keyword across the end of a piece names nothing: the earlier name stays.
        {"--Depth Sounder: EKO-6\r\n" + std::string(kBufferLinePiece - 5, 'y') + "--Depth Sounder: EKO-7\r\n",
         "EKO-6"},
    };
    for (const Case& c : cases) {
        const Rw5JobScan scan = ScanBytes("JB,NMX\r\n" + c.text);
        EXPECT_TRUE(scan.depth);
        EXPECT_EQ(scan.sounder, c.sounder) << c.text.substr(0, 40);
    }
}

TEST(Rw5JobScan, NoImportBuildsMorePointsThanTheScanCounts) {
    // Crafted jobs, each with the points the scan counts and those the import builds.
    const std::string radio = "--RTK Method: CMR+, UHF\r\n";
    const std::string network = "--RTK Method: RTCM V3.1, Internet, RTCM3NET\r\n";
    struct Case {
        const char* what;
        std::string text;
        size_t counted, built;
    } cases[] = {
        {"records starting later pieces of their lines",
         Header() + radio + kBase + Rover(1) + Comment(199) + Rover(2) + Comment(398) + kBase2 + Rover(3), 5, 5},
        // "0000" before the first rover, "$CORS$" after the last.
        {"a network job without a reference point record", Header() + network + Rover(1) + Rover(2), 4, 4},
        {"a network job with a reference point before its first rover", Header() + network + kBase + Rover(1) + Rover(2),
         5, 4},
        {"a network method in a later piece of a line",
         Header() + radio + kBase + Rover(1) + Comment(199) + network + Rover(2), 5, 4},
        {"a radio method, then a network one", Header() + radio + kBase + Rover(1) + network + Rover(2), 5, 4},
        // The parser takes the method from its first piece, where the network word is cut.
        {"a network word across the end of the method's piece",
         Header() + "--RTK Method: " + std::string(kBufferLinePiece - 14 - 4, 'y') + "Internet\r\n" + kBase + Rover(1),
         2, 2},
        {"a network word beside a radio word", Header() + "--RTK Method: UHF, GSM\r\n" + kBase + Rover(1), 2, 2},
        // Before the method line only the first reference point record that starts a line is read.
        {"records in the header",
         Header() + kBase + kBase2 + Rover(9) + Comment(199) + Rover(8) + radio + Rover(1), 5, 2},
        // Merged into one after the import, each was built.
        {"a reference point record three times", Header() + radio + kBase + kBase + kBase + Rover(1), 4, 4},
        // A rover before any reference point of a radio job is set aside.
        {"a rover before the reference point", Header() + radio + Rover(9) + kBase + Rover(1), 3, 2},
    };
    DocFixture fx;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = fx.Job("crafted.rw5", c.text);
        EXPECT_EQ(ScanFile(path).points, c.counted);
        EXPECT_EQ(PointsBuilt(path), c.built);
    }

    // Every job file the tests and the samples hold; the radio samples, and the network sample without a
    // reference point record, count exactly the points they make.
    std::vector<std::string> files;
    for (const std::string& root : {std::string(VEMIRA_TEST_FIXTURES), SourceRes("samples")})
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.path().extension() == ".rw5") files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 20u);
    const std::vector<std::string> exact = {SourceRes("samples/radio.rw5"), Fixture("shared/sample-radio.rw5"),
                                            Fixture("rw5/radio-cr-line-ends.rw5"),
                                            Fixture("rw5/records-after-piece-ends.rw5"),
                                            Fixture("shared/sample-network.rw5")};
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const size_t counted = ScanFile(file).points, built = PointsBuilt(file);
        EXPECT_LE(built, counted);
        if (std::find(exact.begin(), exact.end(), file) != exact.end()) {
            EXPECT_GT(built, 0u);
            EXPECT_EQ(built, counted);
        }
    }
}

TEST(Rw5JobScan, BytesInMemoryScanAsTheFileOfThoseBytes) {
    // The fixtures, and texts whose reading turns on their bytes: code page 1254 or UTF-8 letters (the
    // depth sounder's name decoded from them), a byte order mark, lone CRs, CR LF pairs across the
    // reader's reads, and lines longer than its parts and its reads.
    std::vector<std::string> texts;
    for (const std::string& root : {std::string(VEMIRA_TEST_FIXTURES), SourceRes("samples")})
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.path().extension() == ".rw5") texts.push_back(ReadFile(e.path().string()));
    const std::string job = "JB,NMX\r\n--Vemira, ZR100\r\n--RTK Method: RTCM V3.1, GSM\r\n" + kBase + Rover(1);
    const std::string sounderCp1254 = "--Depth Sounder: \xDE\xFE\xF0 \xDD\xFD\r\n";              // Şşğ İı
    const std::string sounderUtf8 = "--Depth Sounder: \xC5\x9E\xC5\x9F\xC4\x9F \xC4\xB0\xC4\xB1\r\n";  // Şşğ İı
    const std::string far(Rw5LineReader::kChunkBytes - 1, 'y');
    for (const std::string& t : {
             job + sounderCp1254,
             job + sounderUtf8,
             "\xEF\xBB\xBF" + job + sounderUtf8,    // UTF-8 with a byte order mark
             "\xEF\xBB\xBF" + job + sounderCp1254,  // the mark's bytes are letters of code page 1254
             "\xEF\xBB\xBF" "GPS,PN1,LA1,LN2,EL3,--\r\n" + job,
             far + "\r\n" + job + sounderUtf8,       // a CR LF pair across the first read
             far + "\r" + job + Comment(3 * 65536) + Rover(2) + sounderCp1254,
             std::string(5 * Rw5LineReader::kChunkBytes + 7, '\xFE') + "\r" + job + Comment(199) + Rover(2),
             Repeat("\xC5\x9F", 3 * Rw5LineReader::kMaxPartBytes + 1) + "GPS,PN3,--\r" + job + sounderUtf8,
         })
        texts.push_back(t);
    for (std::string t : std::vector<std::string>(texts)) {
        std::replace(t.begin(), t.end(), '\n', '\r');  // every line end a lone CR, or a pair of them
        texts.push_back(t);
    }
    TempFolder tf;
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(FormatC("text %zu: %s", i, texts[i].substr(0, 30).c_str()));
        const Rw5JobScan fromFile = ScanFile(WriteFile(tf.File("same.rw5"), texts[i]));
        const Rw5JobScan fromBytes = ScanBytes(texts[i]);
        EXPECT_EQ(Describe(fromBytes), Describe(fromFile));
    }
    // What the crafted texts give, so that the comparison compares something.
    EXPECT_EQ(Describe(ScanBytes(job + sounderCp1254)), "maker 1 rtk 1 depth 1 sounder \"Şşğ İı\" points 4");
    EXPECT_EQ(Describe(ScanBytes(job + sounderUtf8)), "maker 1 rtk 1 depth 1 sounder \"Şşğ İı\" points 4");
    EXPECT_EQ(Describe(ScanBytes("\xEF\xBB\xBF" + job + sounderCp1254)),
              "maker 1 rtk 1 depth 1 sounder \"Şşğ İı\" points 4");
}
