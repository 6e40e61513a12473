// Closing one job or all, reloading a job from its working copy (also when that fails), and deleting
// rovers, through the document with scripted answers and recorded view refreshes.
#include "CEslesenNokta.h"
#include "DocumentTestSupport.h"
#include <gtest/gtest.h>

#include <clocale>

#include <algorithm>
#include <filesystem>

using namespace doctest;
namespace fs = std::filesystem;

namespace {

// The suite runs in the environment's locale, as the application does (the Turkish run of the tests
// checks that nothing here depends on the decimal separator).
[[maybe_unused]] const bool kEnvironmentLocale = std::setlocale(LC_ALL, "") != nullptr;

// The output system id that the DeleteRover test expects in the recorded SetOutputSettings call
// once the output list is rebuilt in the jobs' own systems.
constexpr int kItrf33 = 3;
// The question CloseAllJobs shows, compared byte for byte with the prompt's text, so it must match
// the document's message exactly.
const char* const kCloseAll = "Açık tüm işler kapatılacak!";

// Two jobs imported and matched, giving four matches. The recorded view calls and shown prompts
// are then cleared, so each test sees only what its own calls cause.
struct ClosingDoc : DocFixture {
    ClosingDoc() {
        EXPECT_TRUE(doc->OnOpenDocument(Fixture("process/itrf33.rw5")));
        EXPECT_TRUE(doc->OnOpenDocument(Fixture("process/ed50_33.rw5")));
        // The tolerance has to be set before MatchPoints runs, because the expected count of four
        // depends on it.
        doc->m_dMatchTolerance = 0.5;
        doc->MatchPoints();
        EXPECT_EQ(doc->m_matches.size(), 4u);
        // Without these clears, the import's own refreshes and messages would break the tests that
        // expect no view call or exactly one prompt.
        views.calls.clear();
        prompt.shown.clear();
    }
    // The job's working copy, built by joining the document's temp folder and the job's file name.
    // The tests check its existence with fs::exists.
    std::string WorkingCopy(const CJobHeader* job) const { return doc->m_strTempFolder + job->m_strFileName; }
    // True if the call appears anywhere in the record, whatever its position or how often it
    // appears.
    bool Called(const std::string& call) const {
        return std::find(views.calls.begin(), views.calls.end(), call) != views.calls.end();
    }
};

// Ids in the order of m_rovers, so comparing two results also checks the order.
std::vector<int> RoverIds(const CVemiraGNSSDoc& doc) {
    std::vector<int> ids;
    for (const CGPSNokta* r : doc.m_rovers) ids.push_back(r->m_nID);
    return ids;
}

} // namespace

TEST(JobClosing, ClosingOneJobAsksThenLeavesOnlyTheOther) {
    ClosingDoc f;
    CJobHeader* first = f.doc->m_jobs[0];
    const std::string copy = f.WorkingCopy(first);
    ASSERT_TRUE(fs::exists(copy));

    // No: nothing changes, nothing is refreshed.
    f.prompt.QueueAnswer(PromptAnswer::No);
    EXPECT_FALSE(f.doc->CloseJob(first->m_nID));
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_EQ(f.prompt.shown[0].text, "ITRF_OTURUM isimli iş kapatılacaktır!");
    EXPECT_EQ(f.prompt.shown[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(f.doc->m_jobs.size(), 2u);
    EXPECT_EQ(f.doc->m_matches.size(), 4u);
    EXPECT_TRUE(f.views.calls.empty());

    EXPECT_TRUE(f.doc->CloseJob(first->m_nID));
    ASSERT_EQ(f.doc->m_jobs.size(), 1u);
    EXPECT_EQ(f.doc->m_jobs[0]->m_strName, "ED50_OTURUM");
    // Closing one job deletes its working copy. Closing all jobs keeps the copies, as the next
    // test checks.
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_TRUE(f.doc->m_matches.empty());
    // Only the second job's rovers remain: ids 8 to 12, five points, with the match flags cleared.
    EXPECT_EQ(RoverIds(*f.doc), (std::vector<int>{8, 9, 10, 11, 12}));
    EXPECT_EQ(f.doc->m_outputPoints.size(), 5u);
    for (const CGPSNokta* r : f.doc->m_rovers) EXPECT_FALSE(r->m_bMatched);
    // The whole sequence is compared, so reordering or adding a refresh in CloseJob fails here.
    EXPECT_EQ(f.views.calls, (std::vector<std::string>{"ClearMatchViews", "SetOutputSettings 19", "FillAllPoints",
                                                       "FillOutput 0", "FillJobs"}));
}

TEST(JobClosing, ClosingAnUnknownJobAsksNothingAndRebuildsTheLists) {
    ClosingDoc f;
    // An unknown id asks nothing and closes nothing, yet the matches are discarded and the job
    // list is refreshed. Ten rovers stay listed, five from each job.
    EXPECT_FALSE(f.doc->CloseJob(99));
    EXPECT_TRUE(f.prompt.shown.empty());
    EXPECT_EQ(f.doc->m_jobs.size(), 2u);
    EXPECT_EQ(f.doc->m_rovers.size(), 10u);
    EXPECT_TRUE(f.doc->m_matches.empty());
    EXPECT_TRUE(f.Called("FillJobs"));
}

TEST(JobClosing, CloseAllAsksThenEmptiesEverythingAndTheOutputPanel) {
    ClosingDoc f;
    f.prompt.QueueAnswer(PromptAnswer::No);
    EXPECT_FALSE(f.doc->CloseAllJobs());
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_EQ(f.prompt.shown[0].text, kCloseAll);
    EXPECT_EQ(f.doc->m_jobs.size(), 2u);
    EXPECT_TRUE(f.views.calls.empty());

    const std::string copy = f.WorkingCopy(f.doc->m_jobs[0]);
    EXPECT_TRUE(f.doc->CloseAllJobs());
    EXPECT_TRUE(f.doc->m_jobs.empty());
    EXPECT_TRUE(f.doc->m_rovers.empty());
    EXPECT_TRUE(f.doc->m_outputPoints.empty());
    EXPECT_TRUE(f.doc->m_matches.empty());
    EXPECT_TRUE(fs::exists(copy));  // the working copies stay
    for (const char* call : {"ClearMatchViews", "ClearJobViews", "ClearAllPoints", "ClearOutput"})
        EXPECT_TRUE(f.Called(call)) << call;
    EXPECT_FALSE(f.views.applyEnabled);
    EXPECT_EQ(f.views.outputSource.m_nID, 0);

    // With no job open it asks nothing and does nothing.
    f.views.calls.clear();
    EXPECT_FALSE(f.doc->CloseAllJobs());
    // The count stays at two, the refused question and the agreed one: with no job open, no third
    // question is shown.
    EXPECT_EQ(f.prompt.shown.size(), 2u);
    EXPECT_TRUE(f.views.calls.empty());
}

TEST(JobClosing, CloseAllWithNoJobsAsksNothing) {
    // A plain fixture with nothing imported, so CloseAllJobs has no job to ask about.
    DocFixture f;
    EXPECT_FALSE(f.doc->CloseAllJobs());
    EXPECT_TRUE(f.prompt.shown.empty());
    EXPECT_TRUE(f.views.calls.empty());
}

TEST(JobClosing, ReloadBringsBackTheFileValues) {
    ClosingDoc f;
    CJobHeader* job = f.doc->m_jobs[0];
    const int oldId = job->m_nID;
    CGPSBaseNokta* base = job->m_bases[0];
    const double baseEasting = base->m_dEasting;
    base->m_dEasting += 1.5;            // an edit of the reference point
    base->m_bProcessed = true;
    base->m_rovers[0]->m_strName = "YENI";
    base->m_rovers[1]->m_bDeleted = true;
    // A configuration file is placed in the working folder so the test can check below that
    // reloading deletes it.
    const std::string xml = WriteFile(f.doc->m_strTempFolder + job->m_strXmlName, "<Root/>");
    const std::string fileName = job->m_strFileName;

    // The edits are thrown away only after the question.
    EXPECT_TRUE(f.doc->ReloadJob(oldId));
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_EQ(f.prompt.QuestionCount(), 1);
    ASSERT_EQ(f.doc->m_jobs.size(), 2u);
    EXPECT_EQ(f.doc->m_jobs[0]->m_strName, "ED50_OTURUM");
    const CJobHeader* fresh = f.doc->m_jobs[1];
    // The reloaded job comes back at the end of the list with a new id and the same file name, so
    // ED50_OTURUM is now first.
    EXPECT_NE(fresh->m_nID, oldId);
    EXPECT_EQ(fresh->m_strFileName, fileName);
    EXPECT_FALSE(fs::exists(xml));
    EXPECT_TRUE(fs::exists(f.WorkingCopy(fresh)));
    const CGPSBaseNokta* b = fresh->m_bases[0];
    EXPECT_EQ(b->m_dEasting, baseEasting);
    EXPECT_FALSE(b->m_bProcessed);
    EXPECT_EQ(b->m_rovers[0]->m_strName, "101");
    for (const CGPSNokta* r : b->m_rovers) EXPECT_FALSE(r->m_bDeleted);
    // The fresh points get ids beyond those the two imports had already given.
    EXPECT_GT(b->m_nID, 12);  // new point ids

    // Every live rover of every job listed once; the matches are gone.
    std::vector<int> ids = RoverIds(*f.doc);
    EXPECT_EQ(ids.size(), 10u);
    // After sorting, adjacent_find returns end only if no id repeats, that is, no rover is listed
    // twice after the reload.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_TRUE(f.doc->m_matches.empty());
    EXPECT_TRUE(f.Called("FillJobs"));
}

TEST(JobClosing, FailedReloadLeavesTheJobAndItsEditsAsTheyWere) {
    struct Case {
        const char* what;
        bool removeCopy;
        const char* copyText;
    };
    const Case cases[] = {
        {"working copy gone", true, nullptr},
        {"working copy not a job file", false, "bu bir iş dosyası değil\r\n"},
    };
    for (const Case& c : cases) {
        ClosingDoc f;
        CJobHeader* job = f.doc->m_jobs[0];
        CGPSNokta* rover = job->m_bases[0]->m_rovers[0];
        rover->m_strName = "YENI";
        const std::string xml = WriteFile(f.doc->m_strTempFolder + job->m_strXmlName, "<Root/>");
        // Two ways the working copy can fail: the file is gone, or it holds text that is not a
        // job.
        if (c.removeCopy)
            fs::remove(f.WorkingCopy(job));
        else
            WriteFile(f.WorkingCopy(job), c.copyText);
        const std::vector<int> rovers = RoverIds(*f.doc);
        // A failed reload must not use up a job number, so the counter is compared afterwards.
        const int jobs = f.doc->m_nJobCounter;

        EXPECT_FALSE(f.doc->ReloadJob(job->m_nID)) << c.what;
        ASSERT_EQ(f.doc->m_jobs.size(), 2u) << c.what;
        EXPECT_EQ(f.doc->m_jobs[0], job) << c.what;
        EXPECT_EQ(job->m_bases[0]->m_rovers[0]->m_strName, "YENI") << c.what;
        EXPECT_EQ(RoverIds(*f.doc), rovers) << c.what;
        EXPECT_EQ(f.doc->m_matches.size(), 4u) << c.what;
        EXPECT_TRUE(rover->m_bMatched) << c.what;
        EXPECT_TRUE(fs::exists(xml)) << c.what;
        EXPECT_EQ(f.doc->m_nJobCounter, jobs) << c.what;
        ASSERT_FALSE(f.prompt.shown.empty()) << c.what;
        EXPECT_EQ(f.prompt.shown.back().icon, PromptIcon::Error) << c.what;
        // The error names the working copy path, so the user can see which file could not be read.
        EXPECT_NE(f.prompt.shown.back().text.find(f.WorkingCopy(job)), std::string::npos) << c.what;
    }
    // No job with the id: nothing at all.
    ClosingDoc f;
    EXPECT_FALSE(f.doc->ReloadJob(77));
    EXPECT_EQ(f.doc->m_jobs.size(), 2u);
    EXPECT_EQ(f.doc->m_matches.size(), 4u);
    EXPECT_TRUE(f.views.calls.empty());
}

TEST(JobClosing, DeletingARoverTwiceKeepsItDeletedAndDiscardsMatchesEachTime) {
    ClosingDoc f;
    CGPSBaseNokta* base = f.doc->m_jobs[0]->m_bases[0];
    CGPSNokta* rover = base->m_rovers[0];
    EXPECT_EQ(f.doc->DeleteRover(base->m_nID, rover->m_nID), base);
    EXPECT_TRUE(rover->m_bDeleted);
    // Deletion only sets m_bDeleted. The base still holds five rovers, while the document's list
    // drops this one and keeps nine.
    EXPECT_EQ(base->m_rovers.size(), 5u);  // flagged, never removed
    EXPECT_TRUE(f.doc->m_matches.empty());
    EXPECT_EQ(f.doc->m_rovers.size(), 9u);
    EXPECT_EQ(std::count(f.doc->m_rovers.begin(), f.doc->m_rovers.end(), rover), 0);
    // The deleted rover's base rows are refilled before any other refresh.
    EXPECT_EQ(f.views.calls.front(), "FillRoverRows " + std::to_string(base->m_nID));
    EXPECT_TRUE(f.Called("ClearMatchViews"));
    // The output list is rebuilt in the jobs' own systems; the output panel returns to the source system.
    EXPECT_TRUE(f.Called("SetOutputSettings " + std::to_string(kItrf33)));

    // Matching again gives three matches, one fewer, because the deleted rover no longer takes
    // part.
    f.doc->MatchPoints();
    EXPECT_EQ(f.doc->m_matches.size(), 3u);
    // Deleting an already deleted rover again returns the base and again discards the matches made
    // since.
    EXPECT_EQ(f.doc->DeleteRover(base->m_nID, rover->m_nID), base);
    EXPECT_TRUE(rover->m_bDeleted);
    EXPECT_TRUE(f.doc->m_matches.empty());
    EXPECT_EQ(f.doc->m_rovers.size(), 9u);

    // No reference point with the id: nothing changes.
    f.doc->MatchPoints();
    f.views.calls.clear();
    // An unknown base id returns nullptr, keeps the three new matches and refreshes nothing.
    EXPECT_EQ(f.doc->DeleteRover(999, rover->m_nID), nullptr);
    EXPECT_EQ(f.doc->m_matches.size(), 3u);
    EXPECT_TRUE(f.views.calls.empty());
}

// Before jobs close, the application may offer to save their work: the offer comes only after the user
// agreed to close, names the jobs about to close, and a refused offer (cancelled, or the save failed)
// keeps every job with its matches and lists, refreshing nothing.
TEST(JobClosing, TheOfferToSaveFollowsTheQuestionAndCanKeepEverything) {
    // Records each set of job ids offered and how many questions were shown before the offer. goOn
    // is the answer that decides whether closing continues.
    struct OfferingPrompt : ScriptedPrompt {
        bool OfferSaveBeforeClosing(const std::vector<int>& jobIds) override {
            offered.push_back(jobIds);
            questionsBefore.push_back(QuestionCount());
            return goOn;
        }
        std::vector<std::vector<int>> offered;
        std::vector<int> questionsBefore;
        bool goOn = false;
    } offering;
    ClosingDoc f;
    f.doc->SetPrompt(&offering);
    const int first = f.doc->m_jobs[0]->m_nID;
    const int second = f.doc->m_jobs[1]->m_nID;

    offering.QueueAnswer(PromptAnswer::No);
    // Refused at the question, so the offer is never made.
    EXPECT_FALSE(f.doc->CloseAllJobs());
    EXPECT_TRUE(offering.offered.empty()) << "no offer without the user's agreement to close";

    // No answer is queued, so the question goes on to the offer. The offer refuses because goOn is
    // false, and both calls return false.
    EXPECT_FALSE(f.doc->CloseAllJobs());
    EXPECT_FALSE(f.doc->CloseJob(first));
    ASSERT_EQ(offering.offered, (std::vector<std::vector<int>>{{first, second}, {first}}));
    // The offers came after the second and third questions, that is, each offer followed its own
    // question.
    EXPECT_EQ(offering.questionsBefore, (std::vector<int>{2, 3}));
    EXPECT_EQ(f.doc->m_jobs.size(), 2u);
    EXPECT_EQ(f.doc->m_matches.size(), 4u);
    EXPECT_TRUE(f.views.calls.empty());

    offering.goOn = true;
    // With goOn set, the offer lets the close go ahead. The later CloseAllJobs is offered only the
    // job still open.
    EXPECT_TRUE(f.doc->CloseJob(first));
    ASSERT_EQ(f.doc->m_jobs.size(), 1u);
    EXPECT_TRUE(f.doc->CloseAllJobs());
    EXPECT_EQ(offering.offered.back(), std::vector<int>{second});
    EXPECT_TRUE(f.doc->m_jobs.empty());
    f.doc->SetPrompt(&f.prompt);
}
