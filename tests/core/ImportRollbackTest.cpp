// A job whose import ends part-way leaves nothing behind. Whichever allocation of an import, a reload or a
// project's imports fails, the document holds the job whole or as if it had never been read (its rows,
// its merged-away points, the id counters, its working copy). An error thrown after a job joined the
// document (a message, a view that cannot be filled) takes it back out of a plain import, a reload (the
// old job stays as it was) and a project's open alike, while a configuration that its checks refuse
// leaves the job with its file's values.
#include "CFileTar.h"
#include "ConfigProjectSupport.h"
#include "FailingAllocations.h"
#include "ImportRollbackSupport.h"
#include "ZipArchive.h"
#include <atomic>
#include <cstdlib>
#include <functional>

using namespace rollback;

using failing_allocations::FailAllocation;

namespace {

// A prompt that has the allocation numbered failAt fail, counted from the question before a project's
// open closes the open jobs (from there on the open runs on one thread).
class AllocationFailingPrompt : public ScriptedPrompt {
public:
    explicit AllocationFailingPrompt(long at) : m_at(at) {}
    PromptAnswer Show(const std::string& text, PromptIcon icon, PromptButtons buttons,
                      const std::string& caption = {}) override {
        const PromptAnswer answer = ScriptedPrompt::Show(text, icon, buttons, caption);
        if (text == "Açık tüm işler kapatılacak!") FailAllocation(m_at);
        return answer;
    }

private:
    long m_at;
};

// The sample job open with its output in another zone, and a job of marks set up twice with a rover
// before the first set-up (the import merges set-ups and warns of the rover), a rover renamed.
void OpenTwoJobs(DocFixture& f) {
    OpenSampleJob(f);
    ASSERT_TRUE(f.Open("erken.rw5", TwiceSetUpJob(2, 3, true)));
    const CGPSNokta* r = f.doc->m_jobs.back()->m_bases.at(0)->m_rovers.at(1);
    ASSERT_EQ(f.doc->EditRoverProperties(r->m_nID, "YENI", r->m_fAntennaHeight),
              CVemiraGNSSDoc::RoverEditResult::Done);
    ASSERT_TRUE(f.doc->ApplyOutputDatumZone(f.doc->m_jobs.front()->m_datumZone, kItrf33, 0));
}

// The holding with every output row back in its job's own system: what a failure of the views leaves
// (the output panel was told of the jobs' own system already).
Held WithOutputInItsOwnSystem(DocFixture& f) {
    f.doc->RebuildRoverLists();
    return HeldBy(*f.doc);
}

} // namespace

// A plain import (a radio job of set-ups merged by the import and a rover it warns of, and a network job
// with its "$CORS$" point) and a reload, into a document whose output is in another zone: each allocation
// of the operation fails in turn. The operation then holds the job whole, or the document is as it was
// (the working copy the import made removed, the copy a reload reads kept), with only the other jobs'
// output rows back in their own system when the views had been told of the job.
TEST(ImportRollback, AnImportOrAReloadWhoseAllocationFailsAnywhereLeavesTheDocumentAsItWas) {
    struct Case {
        const char* what;
        std::function<void(DocFixture&)> prepare;
        std::function<bool(DocFixture&)> run;
    };
    // The job files are written before: only the operation's own allocations fail.
    TempFolder t;
    const std::string radio = WriteFile(t.File("erken.rw5"), TwiceSetUpJob(2, 3, true));
    const std::string network = Fixture("shared/sample-network.rw5");
    const Case cases[] = {
        {"a radio job", [](DocFixture& f) { OpenSampleJob(f); },
         [&](DocFixture& f) { return f.doc->OnOpenDocument(radio); }},
        {"a network job", [](DocFixture& f) { OpenSampleJob(f); },
         [&](DocFixture& f) { return f.doc->OnOpenDocument(network); }},
        {"a reload", [](DocFixture& f) { OpenTwoJobs(f); },
         [](DocFixture& f) { return f.doc->ReloadJob(f.doc->m_jobs.back()->m_nID); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Held whole;
        long allocations = 0;
        {
            DocFixture f;
            c.prepare(f);
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            FailAllocation(0);
            ASSERT_TRUE(c.run(f));
            allocations = failing_allocations::Allocations();
            whole = HeldBy(*f.doc);
        }
        ASSERT_GT(allocations, 50);
        std::string seen;  // W whole, B as before, R as before with the output rows in their own system
        for (long at = 1; at <= allocations; ++at) {
            DocFixture f;
            c.prepare(f);
            const Held before = HeldBy(*f.doc);
            FailAllocation(at);
            const bool ok = c.run(f);
            failing_allocations::StopFailing();
            const Held now = HeldBy(*f.doc);
            if (ok && now == whole) {
                seen += 'W';
            } else if (!ok && now == before) {
                seen += 'B';
            } else if (!ok && now.counters == before.counters && now.jobs == before.jobs && now.files == before.files &&
                       now.rows == WithOutputInItsOwnSystem(f).rows) {
                seen += 'R';
            } else {
                seen += 'X';
                ADD_FAILURE() << "allocation " << at << " of " << allocations << ": returned " << ok
                              << ", the document differs in " << FirstDifference(now, ok ? whole : before);
            }
        }
        std::printf("%s, %ld allocations failed in turn: %s\n", c.what, allocations, seen.c_str());
        EXPECT_NE(seen.find('B'), std::string::npos);
    }
}

// Two small jobs of marks set up twice (the import merges the second set-up into the first), each with a
// session's work, the second moved into another zone. From the question before the open job is closed the
// open runs on one thread: its allocations (closing, reading, joining, merging, collecting the rows, the
// configuration's steps, the views, the messages) fail in turn.
TEST(ImportRollback, AnOpenWhoseAllocationFailsAnywhereHoldsEachJobWholeOrNotAtAll) {
    TempFolder t;
    const TwoJobProject project = MakeTwoJobProject(t, 2, 2, 3);
    ASSERT_FALSE(project.path.empty());
    long allocations = 0;  // from the close to the end of the open
    auto openFailing = [&](long at) {
        DocFixture f;
        OpenSampleJob(f);
        AllocationFailingPrompt prompt(at);
        f.doc->SetPrompt(&prompt);
        const bool ok = f.doc->OpenProject(project.path);
        failing_allocations::StopFailing();
        allocations = failing_allocations::Allocations();
        return project.Classify(*f.doc, ok, prompt);
    };
    ASSERT_EQ(openFailing(0), TwoJobProject::kOpened);
    const long total = allocations;
    ASSERT_GT(total, 200);
    std::string seen;
    for (long at = 1; at <= total; ++at) {
        const int outcome = openFailing(at);
        seen += TwoJobProject::Letter(outcome);
        EXPECT_NE(outcome, TwoJobProject::kOther) << "allocation " << at << " of " << total;
    }
    std::printf("%ld allocations after the close, failed in turn: %s\n", total, seen.c_str());
    // Each job's import was ended, the other's came in as if it had never been read.
    EXPECT_NE(seen.find('F'), std::string::npos);
    EXPECT_NE(seen.find('S'), std::string::npos);
}

// A message that cannot be shown (the import's warning of a rover it could not place) or a view that
// cannot be filled, after the job joined: the import, or the reload, ends, and the document is as it was.
// The next import of the file takes the ids the failed one would have taken.
TEST(ImportRollback, AnErrorThrownAfterAJobJoinedTakesItBackOut) {
    const std::string warning = "referans noktasından önce ölçülmüş 1 gezici nokta alınmadı";
    for (const bool views : {false, true}) {
        SCOPED_TRACE(views ? "a view" : "a message");
        // A plain import: the job, its rows, its merged-away points and its working copy go.
        {
            FailingDocument failing;
            DocFixture& f = failing.f;
            FailingPrompt& prompt = failing.prompt;
            FailingViews& failingViews = failing.views;
            OpenSampleJob(f);
            const std::string path = f.Job("erken.rw5", TwiceSetUpJob(2, 3, true));
            const Held before = views ? WithOutputInItsOwnSystem(f) : HeldBy(*f.doc);
            failing.Arm(views, warning);
            EXPECT_FALSE(f.doc->OnOpenDocument(path));
            EXPECT_EQ(HeldBy(*f.doc), before) << FirstDifference(HeldBy(*f.doc), before);
            ASSERT_FALSE(prompt.shown.empty());
            EXPECT_EQ(prompt.shown.back().text, views ? path + " dosyası okunamadı: bellek yetmedi. Dosya alınmadı."
                                                      : path + " dosyası okunamadı: ileti gösterilemedi");
            EXPECT_EQ(prompt.shown.back().icon, PromptIcon::Error);
            // The views were filled again without the job, before the user was told.
            if (views) {
                const std::vector<std::string> refill{"FillJobs", "FillAllPoints", "FillOutput 0"};
                ASSERT_GE(failingViews.calls.size(), refill.size());
                EXPECT_TRUE(std::equal(refill.begin(), refill.end(), failingViews.calls.end() - 3));
            }
            // Imported again: the same as in a document that never saw the failed import.
            ASSERT_TRUE(f.doc->OnOpenDocument(path));
            DocFixture g;
            OpenSampleJob(g);
            if (views) g.doc->RebuildRoverLists();
            ASSERT_TRUE(g.doc->OnOpenDocument(g.Job("erken.rw5", TwiceSetUpJob(2, 3, true))));
            EXPECT_EQ(HeldBy(*f.doc), HeldBy(*g.doc)) << FirstDifference(HeldBy(*f.doc), HeldBy(*g.doc));
        }
        // A reload: the old job stays as it was, with its edit, its place, its rows and its working copy.
        {
            FailingDocument failing;
            DocFixture& f = failing.f;
            FailingPrompt& prompt = failing.prompt;
            FailingViews& failingViews = failing.views;
            OpenTwoJobs(f);
            const CJobHeader* old = f.doc->m_jobs.back();
            const std::string copy = f.doc->m_strTempFolder + old->m_strFileName;
            const Held before = views ? WithOutputInItsOwnSystem(f) : HeldBy(*f.doc);
            failing.Arm(views, warning);
            EXPECT_FALSE(f.doc->ReloadJob(old->m_nID));
            EXPECT_EQ(HeldBy(*f.doc), before) << FirstDifference(HeldBy(*f.doc), before);
            EXPECT_EQ(f.doc->m_jobs.back(), old);
            EXPECT_EQ(old->m_bases.at(0)->m_rovers.at(1)->m_strName, "YENI");
            EXPECT_TRUE(fs::exists(copy));
            EXPECT_EQ(prompt.shown.back().text, views ? copy + " dosyası okunamadı: bellek yetmedi. Dosya alınmadı."
                                                      : copy + " dosyası okunamadı: ileti gösterilemedi");
            // The views, filled without the job while it was out, show it again.
            if (views) EXPECT_EQ(failingViews.calls.back(), "FillOutput 0");
        }
    }
}

// A configuration that does not fit its job, refused after its zone step: the job stays with its file's
// values (the zone step undone) and the user is told. Should telling the user fail, the import ends, and
// the open holds nothing of the job.
TEST(ImportRollback, ARefusedConfigurationKeepsTheJobAThrownErrorRemovesIt) {
    TempFolder t;
    const std::string jobPath = WriteFile(t.File("uymayan.rw5"), TwiceSetUpJob(2, 3));
    std::string config;
    {
        DocFixture s;
        ASSERT_TRUE(s.doc->OnOpenDocument(jobPath));
        EditJob(*s.doc, true);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        const CJobHeader* job = s.doc->m_jobs.back();
        ASSERT_TRUE(s.doc->WriteJobConfigXml(job, job->m_strXmlName));
        config = ReadFile(s.doc->m_strTempFolder + job->m_strXmlName);
    }
    // The second rover of the first reference point stored under a name the job does not have there.
    const size_t at = config.find("firstname=\"2\"");
    ASSERT_NE(at, std::string::npos);
    config.replace(at, 13, "firstname=\"X\"");
    const std::string project = doctest::OneJobProject(t, jobPath, config, fs::path(jobPath).stem().string() + ".vemira");
    const std::string refused = "İş, dosyadaki değerleriyle açıldı.";

    DocFixture kept;
    OpenSampleJob(kept);
    const Held sample = HeldBy(*kept.doc);
    ASSERT_TRUE(kept.doc->OpenProject(project));
    ASSERT_EQ(kept.doc->m_jobs.size(), 1u);
    const CJobHeader& job = *kept.doc->m_jobs[0];
    EXPECT_EQ(job.m_datumZone.m_nID, kItrf33);
    EXPECT_NE(job.m_bases.at(0)->m_strName, "DUZELTILDI");
    EXPECT_FALSE(job.m_bases.at(1)->m_rovers.at(0)->m_bDeleted);
    EXPECT_EQ(kept.prompt.CountShown(refused), 1);
    EXPECT_EQ(kept.prompt.CountShown("şu işler açılamadı"), 0);
    // Its file's values: as an import of the file after the sample job gives them.
    DocFixture plain;
    OpenSampleJob(plain);
    ASSERT_TRUE(plain.doc->OnOpenDocument(jobPath));
    const Held a = HeldBy(*kept.doc), b = HeldBy(*plain.doc);
    EXPECT_EQ(a.jobs, b.jobs.substr(b.jobs.find("\nJOB ") + 1));

    DocFixture f;
    FailingPrompt prompt;
    f.doc->SetPrompt(&prompt);
    OpenSampleJob(f);
    prompt.failAt = refused;
    EXPECT_FALSE(f.doc->OpenProject(project));
    const Held now = HeldBy(*f.doc);
    EXPECT_EQ(now.counters, sample.counters);
    EXPECT_EQ(now.jobs, "");
    EXPECT_EQ(now.rows, "");
    EXPECT_EQ(now.files, a.files);  // the project's files stay in the working folder
    EXPECT_EQ(prompt.CountShown("uymayan.rw5 dosyası okunamadı: ileti gösterilemedi"), 1);
    EXPECT_EQ(prompt.CountShown("projesindeki şu işler açılamadı:\nuymayan.rw5"), 1);
}
