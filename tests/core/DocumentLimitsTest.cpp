// What the import admits, the project holds: a document of jobs exactly at the document's limit on points
// or at the project's limit on bytes is saved and opens again equal, and one point or one byte more is
// refused at the import with one message, before a point is built. Every limit counts a job the same way
// (its file's bytes, and the points its identity scan counts): repeated reference records, the points a
// network job gets that no record names, records in the header and in the later pieces of a long line are
// counted alike by the import, the project open and the project save.
#include "DocumentTestSupport.h"
#include "NumberText.h"
#include "RecordLimits.h"
#include <functional>
#include <gtest/gtest.h>

using namespace doctest;

namespace {

const std::string kRadio = "--RTK Method: CMR+, UHF\n";
const std::string kNetwork = "--RTK Method: RTCM V3.1, Internet, RTCM3NET\n";

std::string Base(int i) {
    return FormatC("BP,PNB%d,LA39.53158%d586869,LN32.42009%d714567,EL957.8313,AG1.500,--B\n", i, i, i);
}

std::string Rovers(int count) {
    std::string s;
    for (int i = 0; i < count; ++i)
        s += FormatC("GPS,PNR%d,LA39.5317%05d,LN32.4202%05d,EL960.1,--X\n--HSDV:0.008, VSDV:0.012, STATUS:FIXED\n", i,
                     i * 7, i * 3);
    return s;
}

// A document like the fixture's, with the given limits.
void Limit(DocFixture& fx, size_t maxPoints, unsigned long long maxBytes) {
    CVemiraGNSSDoc::Options o;
    o.antennaTablePath = SourceRes("AntenTip.txt");
    o.workRoot = fx.work.File("limited");
    o.prompt = &fx.prompt;
    o.maxPoints = maxPoints;
    o.maxProjectBytes = maxBytes;
    fx.doc = std::make_unique<CVemiraGNSSDoc>(o);
    fx.doc->SetViews(&fx.views);
    fx.doc->SetDatumChooser(&fx.chooser);
}

// Every point of every job as the views show it, at full precision.
std::string Shown(const CVemiraGNSSDoc& doc) {
    std::string s;
    auto point = [&s](const char* kind, const CGPSNokta& p) {
        s += FormatC("%s %s E%.17g N%.17g h%.9g lat%.17g lon%.17g d%d m%d p%d\n", kind, p.m_strName.c_str(),
                     p.m_dEasting, p.m_dNorthing, double(p.m_fHeight), p.m_dLat, p.m_dLon, int(p.m_bDeleted),
                     int(p.m_bModified), int(p.m_bProcessed));
    };
    for (const CJobHeader* job : doc.m_jobs) {
        s += FormatC("JOB %s %d %d\n", job->m_strFileName.c_str(), job->m_nLinkType, job->m_datumZone.m_nID);
        for (const CGPSBaseNokta* b : job->m_bases) {
            point("BASE", *b);
            for (const CGPSNokta* r : b->m_rovers) point("  ROVER", *r);
        }
    }
    return s;
}

// The bytes a project may need for a job of that file and those points: two entry records, the file, and
// its configuration at the largest its points allow (64 KiB and 4 KiB a point).
unsigned long long Share(size_t fileBytes, size_t points) { return 2 * 784 + fileBytes + (64 << 10) + points * 4096; }

struct Case {
    const char* what;
    std::vector<std::string> jobs;  // job files, imported in this order
    size_t points;                  // what the jobs count together
    bool byBytes;                   // the project's bytes are the limit at stake, not the points
    std::function<void(CVemiraGNSSDoc&)> work = [](CVemiraGNSSDoc&) {};  // the user's edits before saving
};

} // namespace

TEST(DocumentLimits, ADocumentAtALimitIsSavedAndReopenedEqualAndOneMoreIsRefusedAtImport) {
    const std::string repeated = Header() + kRadio + Base(1) + Base(1) + Base(1) + Rovers(4);
    const std::string network = Header() + kNetwork + Rovers(5);
    // The comment runs on past a piece of 199 characters without a line end; the rover record after it
    // starts the line's second piece.
    const std::string pieces = Header() + kRadio + Base(1) + "--" + std::string(197, 'y') +
                               "GPS,PNR9,LA39.5318,LN32.4203,EL960.1,--X\n" + Rovers(2);
    std::string largest = Header() + kRadio + Base(1) + Rovers(20) + "--Not: ";
    // A job as large as a project of 3 MiB holds beside its 21 points: the rest of the bytes a comment.
    const unsigned long long kBytes = 3ull << 20;
    largest += std::string(kBytes - 516 - Share(largest.size() + 1, 21), 'n') + "\n";

    const Case cases[] = {
        {"a reference record repeated: three records, one point", {repeated}, 7, false},
        {"a network job: its rovers, \"0000\" and \"$CORS$\"", {network}, 7, false},
        {"a network job with its own reference point", {Header() + kNetwork + Base(2) + Rovers(5)}, 8, false},
        {"records in the header", {Header() + "GPS,PNH1,LA39.5,LN32.4,EL9.1,--X\n" + kRadio + Base(1) + Rovers(3)}, 5,
         false},
        {"a rover in the second piece of a line", {pieces}, 4, false},
        {"the second of two jobs reaches the limit", {repeated, network}, 14, false},
        {"the largest job a project holds, every name at its longest",
         {largest},
         21,
         true,
         [](CVemiraGNSSDoc& doc) {
             CGPSBaseNokta* b = doc.m_jobs.at(0)->m_bases.at(0);
             ASSERT_EQ(doc.RecordBaseCorrection(b->m_nID, WorstPointName("B-", kMaxPointNameChars), b->m_dEasting + 0.25,
                                                b->m_dNorthing, b->m_fHeight, 2.99999976f, b->m_nAntennaMeasure,
                                                b->m_anten),
                       CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
             ASSERT_EQ(doc.ProcessBase(b->m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);
             std::vector<int> ids;
             for (const CGPSNokta* r : b->m_rovers) ids.push_back(r->m_nID);
             for (size_t k = 0; k < ids.size(); ++k)
                 ASSERT_EQ(doc.EditRoverProperties(ids[k], WorstPointName(FormatC("N%zu-", k), kMaxPointNameChars),
                                                   2.99999976f),
                           CVemiraGNSSDoc::RoverEditResult::Done);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t maxPoints = c.byBytes ? kMaxDocumentPoints : c.points;
        const unsigned long long maxBytes = c.byBytes ? kBytes : kMaxProjectBytes;

        // At the limit: every job imports, the project is saved and opens again equal, twice over.
        DocFixture session;
        Limit(session, maxPoints, maxBytes);
        for (size_t j = 0; j < c.jobs.size(); ++j)
            ASSERT_TRUE(session.Open(FormatC("j%zu.rw5", j), c.jobs[j])) << ::testing::PrintToString(session.Messages());
        EXPECT_EQ(session.doc->PointCount(), c.points);
        c.work(*session.doc);
        if (HasFatalFailure()) return;
        const std::string shown = Shown(*session.doc);
        const std::string project = session.work.File("p.vemira");
        ASSERT_TRUE(session.doc->SaveProject(project)) << ::testing::PrintToString(session.Messages());
        EXPECT_TRUE(session.Messages().empty()) << ::testing::PrintToString(session.Messages());
        for (int round = 0; round < 2; ++round) {
            DocFixture reopened;
            Limit(reopened, maxPoints, maxBytes);
            ASSERT_TRUE(reopened.doc->OpenProject(project)) << ::testing::PrintToString(reopened.Messages());
            EXPECT_TRUE(reopened.Messages().empty()) << ::testing::PrintToString(reopened.Messages());
            EXPECT_EQ(Shown(*reopened.doc), shown);
            EXPECT_EQ(reopened.doc->PointCount(), c.points);
            ASSERT_TRUE(reopened.doc->SaveProject(project));
        }

        // One point or one byte less room: the last job is refused with one message before a point of it
        // is built, and the jobs before it stay as they were.
        DocFixture over;
        Limit(over, maxPoints - (c.byBytes ? 0 : 1), maxBytes - (c.byBytes ? 1 : 0));
        for (size_t j = 0; j + 1 < c.jobs.size(); ++j) ASSERT_TRUE(over.Open(FormatC("j%zu.rw5", j), c.jobs[j]));
        const std::string before = Shown(*over.doc);
        const int nextId = over.doc->m_nPointCounter;
        const std::string last = over.Job("last.rw5", c.jobs.back());
        EXPECT_FALSE(over.doc->OnOpenDocument(last));
        const size_t lastPoints = c.points - (c.jobs.size() > 1 ? over.doc->PointCount() : 0);
        std::string expected;
        if (c.byBytes)
            // 3 MiB less the container's header, of which 2,992,092 bytes the file: the sizes rounded up,
            // the limit down.
            expected = FormatC("%s dosyası bir projede 3 MB yer tutar (dosyası 3 MB, 21 noktasının yapılandırması için "
                               "en çok 1 MB); bir proje en çok 2 MB olabilir. Dosya alınmadı.",
                               last.c_str());
        else if (c.jobs.size() == 1)
            expected = FormatC("%s dosyasında %zu nokta var; en çok %zu nokta tutulabilir. Dosya alınmadı.", last.c_str(),
                               lastPoints, c.points - 1);
        else
            expected = FormatC("%s dosyasında %zu nokta var; açık işlerdeki %zu noktayla birlikte en çok %zu nokta "
                               "tutulabilir. Dosya alınmadı.",
                               last.c_str(), lastPoints, over.doc->PointCount(), c.points - 1);
        EXPECT_EQ(over.Messages(), std::vector<std::string>{expected});
        EXPECT_EQ(Shown(*over.doc), before);
        EXPECT_EQ(over.doc->m_nPointCounter, nextId);
    }
}

// A project whose jobs pass the document's limits, counted as the import counts them, is refused before any
// open job closes; one none of whose jobs could be imported is not reported as opened.
TEST(DocumentLimits, AProjectOpenRefusesWhatItsImportsWouldAndReportsNoEmptyOpen) {
    DocFixture saver;
    const std::string network = saver.Job("net.rw5", Header() + kNetwork + Rovers(5));
    ASSERT_TRUE(saver.doc->OnOpenDocument(network));
    const std::string project = saver.work.File("net.vemira");
    ASSERT_TRUE(saver.doc->SaveProject(project));

    // Five rover records, seven points: a document of six is too small, before anything closes.
    DocFixture small;
    Limit(small, 6, kMaxProjectBytes);
    ASSERT_TRUE(small.Open("open.rw5", Header() + kRadio + Base(1) + Rovers(2)));
    const std::string open = Shown(*small.doc);
    EXPECT_FALSE(small.doc->OpenProject(project));
    ASSERT_EQ(small.Messages().size(), 1u) << ::testing::PrintToString(small.Messages());
    EXPECT_NE(small.Messages()[0].find("Projenin işleri birlikte 7 nokta tutuyor; program en çok 6 nokta açabilir "
                                       "(sınır net.rw5 işinde aşılıyor)."),
              std::string::npos)
        << small.Messages()[0];
    EXPECT_EQ(Shown(*small.doc), open);
    EXPECT_EQ(small.prompt.QuestionCount(), 0);

    // The project is sound, but the antenna its job names is not in this table: the job cannot be imported,
    // and the project is not open.
    const std::string table = saver.Job("AntenTip.txt", "[ZRA-100],0.0800,0.0150,0.0550,0.0580\n");
    DocFixture other(table);
    EXPECT_FALSE(other.doc->OpenProject(project));
    EXPECT_TRUE(other.doc->m_jobs.empty());
    ASSERT_FALSE(other.Messages().empty());
    EXPECT_NE(other.Messages().back().find("projesindeki şu işler açılamadı:\nnet.rw5"), std::string::npos)
        << ::testing::PrintToString(other.Messages());
}
