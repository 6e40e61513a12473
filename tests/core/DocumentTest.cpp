// The survey document: construction, the per-instance working folder, lookups, point lists and refresh.
#include "DocumentTestSupport.h"
#include <gtest/gtest.h>
#include <functional>
#include <set>

using namespace doctest;

namespace {

std::string Job2() {
    return Header() + "--RTK Method: CMR+, UHF\n"
                      "BP,PNB1,LA39.3,LN33.1,EL900.0,AG1.5,--\n"
                      "GPS,PN1,LA39.301,LN33.1,EL901.0,--A\n"
                      "GPS,PN2,LA39.302,LN33.1,EL902.0,--B\n"
                      "BP,PNB1,LA39.4,LN33.2,EL950.0,AG1.5,--\n"
                      "GPS,PN1,LA39.401,LN33.2,EL951.0,--C\n";
}

} // namespace

TEST(Document, Construction) {
    DocFixture fx;
    const CVemiraGNSSDoc& d = *fx.doc;
    for (int i = 0; i < kDatumZoneCount; ++i) EXPECT_EQ(d.m_datumZones[i], DatumZoneTable()[i]);
    EXPECT_EQ(d.m_networkNames.front(), "VRSRTCM31");
    EXPECT_EQ(d.m_correctionFormats.size(), 10u);
    EXPECT_EQ(d.m_nJobCounter, 0);
    EXPECT_EQ(d.m_nPointCounter, 1);
    EXPECT_FLOAT_EQ(d.m_fCentralMeridian, -1.0f);
    EXPECT_DOUBLE_EQ(d.m_dMatchTolerance, 0.99);
    ASSERT_FALSE(d.m_strTempFolder.empty());
    EXPECT_EQ(d.m_strTempFolder.substr(d.m_strTempFolder.size() - 5), "temp/");
    EXPECT_TRUE(fs::is_directory(d.m_strTempFolder));
    EXPECT_TRUE(fs::is_empty(d.m_strTempFolder));
    EXPECT_EQ(d.m_strTempFolder.rfind(fx.work.File("work"), 0), 0u);
    EXPECT_EQ(d.m_strExeFolder.back(), '/');
}

TEST(Document, WorkingFolderPerInstanceEmptiedAndRemoved) {
    TempFolder root;
    CVemiraGNSSDoc::Options o;
    o.antennaTablePath = SourceRes("AntenTip.txt");
    o.workRoot = root.Path();
    ScriptedPrompt prompt;
    o.prompt = &prompt;
    std::string firstTemp;
    {
        CVemiraGNSSDoc a(o), b(o);
        EXPECT_NE(a.m_strTempFolder, b.m_strTempFolder);  // two instances never share one
        firstTemp = a.m_strTempFolder;

        // Leftovers: files, a read-only file, a sub-folder with files, a link to a folder outside.
        const std::string outside = WriteFile(root.File("outside/keep.txt"), "keep");
        WriteFile(firstTemp + "a.txt", "a");
        WriteFile(firstTemp + "ro.txt", "r");
        fs::permissions(firstTemp + "ro.txt", fs::perms::owner_read, fs::perm_options::replace);
        WriteFile(firstTemp + "sub/deeper/b.txt", "b");
        fs::create_directory_symlink(root.File("outside"), firstTemp + "link");
        a.PrepareTempFolder();
        EXPECT_EQ(a.m_strTempFolder, firstTemp);
        EXPECT_TRUE(fs::is_directory(firstTemp));
        EXPECT_TRUE(fs::is_empty(firstTemp));
        EXPECT_TRUE(fs::exists(outside));  // never followed
    }
    EXPECT_FALSE(fs::exists(firstTemp));  // removed at exit
    EXPECT_TRUE(prompt.shown.empty());
}

TEST(Document, StaleInstanceFoldersOfEndedProcessesAreRemoved) {
    TempFolder root;
    // A process id that cannot be running (above the kernel's maximum).
    const std::string stale = root.File("2147483646-abcdef");
    WriteFile(stale + "/temp/x.rw5", "x");
    const std::string foreign = root.File("notes");
    WriteFile(foreign + "/keep.txt", "k");
    CVemiraGNSSDoc::Options o;
    o.antennaTablePath = SourceRes("AntenTip.txt");
    o.workRoot = root.Path();
    CVemiraGNSSDoc d(o);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(foreign + "/keep.txt"));
}

TEST(Document, LookupsListsAndRefresh) {
    DocFixture fx;
    CVemiraGNSSDoc& d = *fx.doc;
    d.ShowCurrentDatumZone();
    EXPECT_FALSE(fx.views.applyEnabled);
    EXPECT_TRUE(fx.views.calls.empty());  // no jobs: only the flag changes

    ASSERT_TRUE(fx.Open("a.rw5", Job2()));
    const CJobHeader* job = d.m_jobs[0];
    ASSERT_EQ(job->m_bases.size(), 2u);  // two reference points of the same name at different places
    EXPECT_EQ(d.FindJobById(1), job);
    EXPECT_EQ(d.FindJobById(2), nullptr);
    EXPECT_EQ(d.FindBaseById(job->m_bases[1]->m_nID), job->m_bases[1]);
    EXPECT_EQ(d.FindBaseById(999), nullptr);
    EXPECT_EQ(d.FindJobOfBase(job->m_bases[1]->m_nID), job);
    EXPECT_EQ(d.FindBaseByName(job, "B1"), job->m_bases[0]);
    EXPECT_EQ(d.FindBaseByName(job, "b1"), nullptr);
    EXPECT_EQ(d.FindRoverInBase(job->m_bases[1]->m_nID, "1"), job->m_bases[1]->m_rovers[0]);
    EXPECT_EQ(d.FindRoverInBase(job->m_bases[0]->m_nID, "3"), nullptr);
    EXPECT_EQ(d.FindRoverInBase(999, "1"), nullptr);

    // A deleted rover is in neither list after a rebuild; the snapshot is retaken.
    job->m_bases[0]->m_rovers[0]->m_bDeleted = true;
    job->m_bases[0]->m_rovers[1]->m_dEasting += 1.0;
    fx.views.calls.clear();
    d.RebuildRoverLists();
    ASSERT_EQ(d.m_rovers.size(), 2u);
    ASSERT_EQ(d.m_outputPoints.size(), 2u);
    EXPECT_EQ(d.m_rovers[0], job->m_bases[0]->m_rovers[1]);
    EXPECT_EQ(d.m_rovers[0]->m_dSrcEasting, d.m_rovers[0]->m_dEasting);
    EXPECT_EQ(d.m_outputPoints[0].Rover().m_dSrcEasting, d.m_rovers[0]->m_dEasting);
    // The output row is no copy: it refers to the rover and shows the name and coordinates collected.
    EXPECT_EQ(&d.m_outputPoints[0].Rover(), d.m_rovers[0]);
    EXPECT_EQ(d.m_outputPoints[0].m_strName, d.m_rovers[0]->m_strName);
    EXPECT_EQ(d.m_outputPoints[0].m_dEasting, d.m_rovers[0]->m_dEasting);
    // The output panel returns to the source system with the fresh list.
    EXPECT_EQ(fx.views.calls, (std::vector<std::string>{"SetOutputSettings 3", "FillAllPoints", "FillOutput 0"}));
}

TEST(Document, RecordsAreReleasedOnce) {
    // A network job lists each rover twice; releasing the document frees each record once (checked by
    // the sanitiser builds and by this not crashing).
    DocFixture fx;
    ASSERT_TRUE(fx.doc->OnOpenDocument(SourceRes("samples/network.rw5")));
    ASSERT_TRUE(fx.doc->OnOpenDocument(SourceRes("samples/radio.rw5")));
    std::set<const CGPSNokta*> unique;
    for (const CJobHeader* j : fx.doc->m_jobs)
        for (const CGPSBaseNokta* b : j->m_bases)
            for (const CGPSNokta* r : b->m_rovers) unique.insert(r);
    EXPECT_EQ(unique.size(), fx.doc->m_rovers.size());
    fx.doc.reset();
}

namespace {

// Every output row refers to the rover in the same place of m_rovers, every listed rover is a live rover
// of an open job and every row names that job: no list keeps a record that was freed.
void ExpectListsReferToOpenJobs(const CVemiraGNSSDoc& d, const char* what) {
    std::set<const CGPSNokta*> live;
    std::set<const CJobHeader*> jobs(d.m_jobs.begin(), d.m_jobs.end());
    for (const CJobHeader* j : d.m_jobs)
        for (const CGPSBaseNokta* b : j->m_bases)
            for (const CGPSNokta* r : b->m_rovers) live.insert(r);
    ASSERT_EQ(d.m_outputPoints.size(), d.m_rovers.size()) << what;
    for (size_t i = 0; i < d.m_rovers.size(); ++i) {
        ASSERT_TRUE(live.count(d.m_rovers[i])) << what << " " << i;
        ASSERT_EQ(&d.m_outputPoints[i].Rover(), d.m_rovers[i]) << what << " " << i;
        ASSERT_TRUE(jobs.count(d.m_outputPoints[i].Job())) << what << " " << i;
        EXPECT_EQ(d.m_outputPoints[i].m_nID, d.m_rovers[i]->m_nID) << what;
        EXPECT_FALSE(d.m_rovers[i]->m_bDeleted) << what;
    }
}

} // namespace

TEST(Document, OutputRowsReferOnlyToLiveRoversOfOpenJobs) {
    // Each way a rover or a job leaves, with the output list put into another system before it.
    struct Case {
        const char* what;
        std::function<void(CVemiraGNSSDoc&)> act;
        size_t rows;
    } cases[] = {
        {"close the first job", [](CVemiraGNSSDoc& d) { d.CloseJob(d.m_jobs[0]->m_nID); }, 3},
        {"reload the first job", [](CVemiraGNSSDoc& d) { d.ReloadJob(d.m_jobs[0]->m_nID); }, 6},
        {"delete a rover",
         [](CVemiraGNSSDoc& d) {
             const CGPSBaseNokta* b = d.m_jobs[1]->m_bases[0];
             d.DeleteRover(b->m_nID, b->m_rovers[0]->m_nID);
         },
         5},
        {"close all jobs", [](CVemiraGNSSDoc& d) { d.CloseAllJobs(); }, 0},
        // A job released while the lists still hold it (the callers empty them first): its rows go too.
        {"release a listed job",
         [](CVemiraGNSSDoc& d) {
             CJobHeader* first = d.m_jobs[0];
             d.m_jobs.erase(d.m_jobs.begin());
             d.ReleaseJob(first);
         },
         3},
    };
    for (const Case& c : cases) {
        DocFixture fx;
        ASSERT_TRUE(fx.Open("a.rw5", Job2()));
        ASSERT_TRUE(fx.Open("b.rw5", Job2()));
        ASSERT_TRUE(fx.doc->ApplyOutputDatumZone(fx.doc->m_jobs[0]->m_datumZone, 3, 0));  // ITRF zone 36
        c.act(*fx.doc);
        EXPECT_EQ(fx.doc->m_outputPoints.size(), c.rows) << c.what;
        ExpectListsReferToOpenJobs(*fx.doc, c.what);
    }
}

TEST(Document, AJobsConfigurationRebuildsTheListsAsAWholeRebuildDoes) {
    // A job added with its stored configuration takes only its own rows again; the lists come out as a
    // rebuild of every job makes them, also when the output list was in another system.
    DocFixture fx;
    ASSERT_TRUE(fx.Open("a.rw5", Job2()));
    ASSERT_TRUE(fx.Open("b.rw5", Job2()));
    CVemiraGNSSDoc& d = *fx.doc;
    CJobHeader* b = d.m_jobs[1];
    ASSERT_NE(d.DeleteRover(b->m_bases[0]->m_nID, b->m_bases[0]->m_rovers[1]->m_nID), nullptr);
    ASSERT_TRUE(d.WriteJobConfigXml(b, b->m_strXmlName));
    ASSERT_TRUE(d.ApplyOutputDatumZone(d.m_jobs[0]->m_datumZone, 3, 0));
    fx.views.calls.clear();
    ASSERT_TRUE(d.ReadJobConfigXml(b));
    const std::vector<std::string> calls = fx.views.calls;

    std::vector<CGPSNokta*> rovers;
    for (const CJobHeader* j : d.m_jobs)
        for (const CGPSBaseNokta* base : j->m_bases)
            for (CGPSNokta* r : base->m_rovers)
                if (!r->m_bDeleted) rovers.push_back(r);
    EXPECT_EQ(d.m_rovers, rovers);
    ExpectListsReferToOpenJobs(d, "configuration");
    for (const OutputPoint& p : d.m_outputPoints) {
        const CGPSNokta& r = p.Rover();
        EXPECT_EQ(p.m_datumZone.m_nID, r.m_datumZone.m_nID) << r.m_strName;
        EXPECT_EQ(p.m_dEasting, r.m_dEasting);
        EXPECT_EQ(p.m_dLat, r.m_dLat);
        EXPECT_EQ(p.m_dX, r.m_dX);
        EXPECT_EQ(p.m_fHeight, r.m_fHeight);
        EXPECT_EQ(r.m_dSrcEasting, r.m_dEasting);
        EXPECT_EQ(p.m_strName, r.m_strName);
    }
    fx.views.calls.clear();
    d.RebuildRoverLists();
    EXPECT_EQ(d.m_rovers, rovers);
    EXPECT_EQ(calls, fx.views.calls);
}
