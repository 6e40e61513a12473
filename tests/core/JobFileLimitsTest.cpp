// Job files that are large, broken off or written with other line ends: a file that is not a job file is
// refused after a reading of all of it in bounded memory, a job with a line of any length (a card's tail of zero bytes)
// is read in bounded memory with the right line numbers, a radio's lone-CR line ends read like CR LF, a
// job that would take the document past its points is refused whole, and a job without a point is not
// added.
#include "DocumentTestSupport.h"
#include "MemoryLimit.h"
#include "NumberText.h"
#include <gtest/gtest.h>
#include <fstream>
#include <fcntl.h>
#include <unistd.h>

using namespace doctest;

namespace {

// A file of the given bytes, then zero bytes up to size (a hole: no disk is used for them), then the tail.
std::string SparseFile(const std::string& path, const std::string& start, off_t size, const std::string& tail = "") {
    WriteFile(path, start);
    if (::truncate(path.c_str(), size) != 0) return {};
    std::ofstream(path, std::ios::binary | std::ios::app) << tail;
    return path;
}

} // namespace

TEST(JobFileLimits, AHugeFileIsRefusedInBoundedMemory) {
    // Two or three gigabytes under an address space that may grow by 200 MB, read to their end for the
    // maker's and the method's words: a reader that held the file, or its decoded copy, would fail with an
    // allocation error instead of the message.
    constexpr off_t kSize = off_t(3) << 30;
    struct Case {
        const char* name;
        std::string start;
        off_t size;  // with the hole of zero bytes
        std::string tail;
        const char* message;  // "%s" is the path
    } cases[] = {
        // One line of code page 1254 letters (a file renamed by mistake).
        {"renamed.rw5", std::string(1 << 20, '\xFE'), kSize, "", "<%s> geçerli bir Vemira dosyası değil!"},
        // Nothing but zero bytes (a card's tail without its job).
        {"zeros.rw5", "", kSize, "", "<%s> geçerli bir Vemira dosyası değil!"},
        // The maker named after two gigabytes, and no method line: the whole file is read for both.
        {"maker-last.rw5", "JB,NMX\r\n", off_t(2) << 30, "\r\n--Vemira Saha Yazilimi, Alici: ZR200\r\n",
         "<%s> Vemira ÖLÇÜ dosyası değil!"},
    };
    for (const Case& c : cases) {
        DocFixture fx;
        const std::string path = SparseFile(fx.work.File(c.name), c.start, c.size, c.tail);
        ASSERT_FALSE(path.empty());
        const std::string expected = FormatC(c.message, path.c_str());
        const int rc = testsupport::RunWithMemoryLimit(200ull << 20, [&] {
            const bool imported = fx.doc->OnOpenDocument(path);
            const std::vector<std::string> shown = fx.Messages();
            if (shown.size() == 1 && shown[0] == expected && !imported && fx.doc->m_jobs.empty()) return true;
            for (const std::string& s : shown) std::fprintf(stderr, "shown: %s\n", s.c_str());
            return false;
        });
        EXPECT_EQ(rc, 0) << c.name;
    }
}

TEST(JobFileLimits, LoneCrLineEndsReadLikeCrLf) {
    // The sample radio job as a radio wrote it, every line ending in a bare CR.
    DocFixture crlf, cr;
    ASSERT_TRUE(crlf.doc->OnOpenDocument(SourceRes("samples/radio.rw5")));
    ASSERT_TRUE(cr.doc->OnOpenDocument(std::string(VEMIRA_TEST_FIXTURES) + "/rw5/radio-cr-line-ends.rw5"));
    EXPECT_TRUE(cr.Messages().empty());
    const CJobHeader& a = *crlf.doc->m_jobs.at(0);
    const CJobHeader& b = *cr.doc->m_jobs.at(0);
    EXPECT_EQ(b.m_strName, a.m_strName);
    EXPECT_EQ(b.m_datumZone.m_nID, a.m_datumZone.m_nID);
    ASSERT_EQ(b.m_bases.size(), a.m_bases.size());
    ASSERT_FALSE(a.m_bases.empty());
    for (size_t i = 0; i < a.m_bases.size(); ++i) {
        ASSERT_EQ(b.m_bases[i]->m_rovers.size(), a.m_bases[i]->m_rovers.size()) << i;
        EXPECT_EQ(b.m_bases[i]->m_strName, a.m_bases[i]->m_strName);
        for (size_t k = 0; k < a.m_bases[i]->m_rovers.size(); ++k) {
            const CGPSNokta& ra = *a.m_bases[i]->m_rovers[k];
            const CGPSNokta& rb = *b.m_bases[i]->m_rovers[k];
            EXPECT_EQ(rb.m_strName, ra.m_strName);
            EXPECT_EQ(rb.m_strCode, ra.m_strCode);
            EXPECT_EQ(rb.m_dEasting, ra.m_dEasting);
            EXPECT_EQ(rb.m_dNorthing, ra.m_dNorthing);
            EXPECT_EQ(rb.m_fHeight, ra.m_fHeight);
            EXPECT_EQ(rb.m_strSessionTime, ra.m_strSessionTime);
        }
    }
}

namespace {

// What a user sees of a job's points: names, codes, grid coordinates, heights and times, in list order.
std::vector<std::string> PointRows(const CJobHeader& job) {
    std::vector<std::string> rows;
    for (const CGPSBaseNokta* b : job.m_bases) {
        rows.push_back(FormatC("B %s %.4f %.4f %.4f", b->m_strName.c_str(), b->m_dEasting, b->m_dNorthing,
                               b->m_fHeight));
        for (const CGPSNokta* r : b->m_rovers)
            rows.push_back(FormatC("R %s %s %.4f %.4f %.4f %s", r->m_strName.c_str(), r->m_strCode.c_str(),
                                   r->m_dEasting, r->m_dNorthing, r->m_fHeight, r->m_strSessionTime.c_str()));
    }
    return rows;
}

// A document like the fixture's, holding at most maxPoints points.
void LimitPoints(DocFixture& fx, size_t maxPoints) {
    CVemiraGNSSDoc::Options o;
    o.antennaTablePath = SourceRes("AntenTip.txt");
    o.workRoot = fx.work.File("limited");
    o.prompt = &fx.prompt;
    o.maxPoints = maxPoints;
    fx.doc = std::make_unique<CVemiraGNSSDoc>(o);
    fx.doc->SetViews(&fx.views);
    fx.doc->SetDatumChooser(&fx.chooser);
}

} // namespace

TEST(JobFileLimits, AJobWithAZeroByteTailImportsItsPointsInBoundedMemory) {
    // The sample radio job with the zero bytes a controller's card holds after a power cut: one line
    // without an end, of 2 MiB (what a card holds) or of 384 MiB (as much as a project still holds) under an
    // address space that may grow by 200 MB. Either imports with exactly the job's points and no message.
    DocFixture plain;
    ASSERT_TRUE(plain.doc->OnOpenDocument(SourceRes("samples/radio.rw5")));
    const std::vector<std::string> expected = PointRows(*plain.doc->m_jobs.at(0));
    ASSERT_EQ(expected.size(), 7u);  // two reference points, five rovers
    const std::string job = ReadFile(SourceRes("samples/radio.rw5"));
    for (const off_t tail : {off_t(2) << 20, off_t(384) << 20}) {
        DocFixture fx;
        const std::string path = SparseFile(fx.work.File("card.rw5"), job, static_cast<off_t>(job.size()) + tail);
        ASSERT_FALSE(path.empty());
        const int rc = testsupport::RunWithMemoryLimit(200ull << 20, [&] {
            const bool imported = fx.doc->OnOpenDocument(path);
            for (const std::string& s : fx.Messages()) std::fprintf(stderr, "shown: %s\n", s.c_str());
            return imported && fx.Messages().empty() && fx.doc->m_jobs.size() == 1 &&
                   PointRows(*fx.doc->m_jobs[0]) == expected;
        });
        EXPECT_EQ(rc, 0) << tail;
    }
}

TEST(JobFileLimits, RecordsAfterALongLineAreReadWithTheirLineNumbers) {
    // A comment of 3 MB of code page 1254 letters and a rover whose code runs on for 300,000 characters:
    // the rover's code is what its first 199 characters hold, the records after both lines are read, and
    // a faulty record after them is reported with its own line number.
    const std::string start = Header() + "--RTK Method: CMR+, UHF\r\n"                                    // 5
                              "BP,PNB1,LA39.531585586869,LN32.420094714567,EL957.8313,AG1.500,--B1\r\n"  // 6
                              "--Not: " + std::string(3 << 20, '\xFE') + "\r\n";                           // 7
    const std::string rover = "GPS,PNR1,LA39.531700000000,LN32.420200000000,EL960.1000,--";
    const std::string longRover = rover + std::string(300000, 'K') + "\r\n";                              // 8
    DocFixture fx;
    ASSERT_TRUE(fx.Open("long.rw5", start + longRover +
                                        "GPS,PNR2,LA39.531800000000,LN32.420300000000,EL960.2000,--AGAC\r\n"));
    EXPECT_TRUE(fx.Messages().empty());
    const std::vector<CGPSNokta*>& rovers = fx.doc->m_jobs.at(0)->m_bases.at(0)->m_rovers;
    ASSERT_EQ(rovers.size(), 2u);
    EXPECT_EQ(rovers[0]->m_strCode, std::string(199 - rover.size(), 'K'));
    EXPECT_EQ(rovers[1]->m_strName, "R2");
    EXPECT_EQ(rovers[1]->m_strCode, "AGAC");

    const std::string path =
        fx.Job("bad.rw5", start + longRover + "GPS,PNR2,LA39.531800000000,LN32.420300000000,ELabc,--AGAC\r\n");
    EXPECT_FALSE(fx.doc->OnOpenDocument(path));
    ASSERT_EQ(fx.Messages().size(), 1u);
    EXPECT_EQ(fx.Messages()[0].rfind(path + " dosyasının 9. satırında hatalı kayıt", 0), 0u) << fx.Messages()[0];
    EXPECT_EQ(fx.doc->m_jobs.size(), 1u);
}

TEST(JobFileLimits, AJobThatWouldPassTheDocumentsPointsIsRefusedWhole) {
    // The limit counts the reference points and rovers of every open job with the file's; a job that would
    // pass it is refused with its count before a point is built, and the document stays as it was. The
    // sample radio job, and the sample network job with its "$CORS$" point, just fit or just do not.
    DocFixture probe;
    ASSERT_TRUE(probe.doc->OnOpenDocument(SourceRes("samples/radio.rw5")));
    const size_t radio = probe.doc->PointCount();
    ASSERT_TRUE(probe.doc->OnOpenDocument(Fixture("shared/sample-network.rw5")));
    const size_t network = probe.doc->PointCount() - radio;
    ASSERT_GT(radio, 2u);
    ASSERT_GT(network, 2u);

    struct Case {
        size_t limit;
        std::string file;
        bool imported;
        const char* message;  // %s the path; the counts follow it
    } cases[] = {
        {radio, SourceRes("samples/radio.rw5"), true, ""},
        {radio - 1, SourceRes("samples/radio.rw5"), false, "%s dosyasında %zu nokta var; en çok %zu nokta tutulabilir. Dosya alınmadı."},
        {network, Fixture("shared/sample-network.rw5"), true, ""},
        {network - 1, Fixture("shared/sample-network.rw5"), false, "%s dosyasında %zu nokta var; en çok %zu nokta tutulabilir. Dosya alınmadı."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " " + std::to_string(c.limit));
        DocFixture fx;
        LimitPoints(fx, c.limit);
        EXPECT_EQ(fx.doc->OnOpenDocument(c.file), c.imported);
        if (c.imported) {
            EXPECT_TRUE(fx.Messages().empty());
            continue;
        }
        EXPECT_EQ(fx.Messages(), std::vector<std::string>{FormatC(c.message, c.file.c_str(), c.limit + 1, c.limit)});
        EXPECT_TRUE(fx.doc->m_jobs.empty());
        EXPECT_EQ(fx.doc->m_nPointCounter, 1);
        EXPECT_TRUE(fs::is_empty(fx.doc->m_strTempFolder));
    }

    // With a job open, the message names the points already held; the open job and its lists stay.
    DocFixture fx;
    LimitPoints(fx, radio + network - 1);
    ASSERT_TRUE(fx.doc->OnOpenDocument(SourceRes("samples/radio.rw5")));
    const std::vector<std::string> before = PointRows(*fx.doc->m_jobs[0]);
    const size_t rovers = fx.doc->m_rovers.size();
    const int nextId = fx.doc->m_nPointCounter;
    EXPECT_FALSE(fx.doc->OnOpenDocument(Fixture("shared/sample-network.rw5")));
    EXPECT_EQ(fx.Messages(), std::vector<std::string>{FormatC(
                                 "%s dosyasında %zu nokta var; açık işlerdeki %zu noktayla birlikte en çok %zu nokta "
                                 "tutulabilir. Dosya alınmadı.",
                                 Fixture("shared/sample-network.rw5").c_str(), network, radio, radio + network - 1)});
    ASSERT_EQ(fx.doc->m_jobs.size(), 1u);
    EXPECT_EQ(PointRows(*fx.doc->m_jobs[0]), before);
    EXPECT_EQ(fx.doc->m_rovers.size(), rovers);
    EXPECT_EQ(fx.doc->m_outputPoints.size(), rovers);
    EXPECT_EQ(fx.doc->m_nPointCounter, nextId);
}

TEST(JobFileLimits, AJobOfMorePointsThanTheDocumentHoldsIsRefusedInBoundedMemory) {
    // One reference point and kMaxDocumentPoints rovers: refused with its count before any point is built,
    // under an address space that may grow by 200 MB (its points would take about a gigabyte).
    DocFixture fx;
    const std::string path = fx.work.File("big.rw5");
    {
        std::ofstream out(path, std::ios::binary);
        out << Header() << "--RTK Method: CMR+, UHF\r\n"
            << "BP,PNR1,LA39.531585586869,LN32.420094714567,EL957.8313,AG1.500,PA0.000,--R1\r\n";
        for (size_t i = 0; i < kMaxDocumentPoints; ++i)
            out << "GPS,PN" << i << ",LA39.5" << i % 90000 << ",LN32.4" << i / 90000 << ",EL960.1,--X\r\n";
    }
    const std::string expected =
        FormatC("%s dosyasında %zu nokta var; en çok %zu nokta tutulabilir. Dosya alınmadı.", path.c_str(),
                kMaxDocumentPoints + 1, kMaxDocumentPoints);
    const int rc = testsupport::RunWithMemoryLimit(200ull << 20, [&] {
        const bool imported = fx.doc->OnOpenDocument(path);
        for (const std::string& s : fx.Messages()) std::fprintf(stderr, "shown: %s\n", s.c_str());
        return !imported && fx.Messages() == std::vector<std::string>{expected} && fx.doc->m_jobs.empty();
    });
    EXPECT_EQ(rc, 0);
}
