// A reopened project ends exactly where the session ended: every point's values to the last digit, its
// flags and depth values, the output rows in another coordinate system, and a second save writes the same
// configuration byte for byte. Each case is a piece of work whose order of operations a plain re-application
// of the saved corrections and edits does not retrace.
#include "DocumentTestSupport.h"
#include "NumberText.h"
#include "RecordLimits.h"
#include "TextCodec.h"
#include <functional>
#include <gtest/gtest.h>

using namespace doctest;

namespace {

std::string Values(const CGPSNokta& p) {
    return FormatC(" %s E%.17g N%.17g h%.9g lat%.17g lon%.17g X%.17g Y%.17g Z%.17g zone%d ant%.9g/%d/%d phase%.9g "
                   "orig%.9g p%d m%d",
                   p.m_strName.c_str(), p.m_dEasting, p.m_dNorthing, double(p.m_fHeight), p.m_dLat, p.m_dLon, p.m_dX,
                   p.m_dY, p.m_dZ, p.m_datumZone.m_nID, double(p.m_fAntennaHeight), p.m_nAntennaMeasure,
                   p.m_anten.m_nID, double(p.m_fPhaseHeight), double(p.m_fOrigHeight), int(p.m_bProcessed),
                   int(p.m_bModified));
}

// Everything the views show of the jobs, at full precision, and the output rows in the given system.
std::string Shown(CVemiraGNSSDoc& doc, int outputZoneId) {
    std::string s;
    for (const CJobHeader* job : doc.m_jobs) {
        s += FormatC("JOB %d %s %d %d\n", job->m_nID, job->m_strName.c_str(), job->m_nLinkType, job->m_datumZone.m_nID);
        for (const CGPSBaseNokta* b : job->m_bases) {
            s += FormatC("BASE %d", b->m_nID) + Values(*b) + "\n";
            for (const CGPSNokta* r : b->m_rovers) {
                s += FormatC("ROVER %d %d", r->m_nID, int(r->m_bDeleted));
                // A deleted rover is in no view; its name and values are not kept.
                if (!r->m_bDeleted)
                    s += Values(*r) + FormatC(" depth %.9g %.9g %.9g %.9g", double(r->m_fTransducerHeight),
                                              double(r->m_fWaterSurfaceHeight), double(r->m_fBottomHeight),
                                              double(r->m_fDepth));
                s += "\n";
            }
        }
    }
    if (!doc.m_jobs.empty() && doc.ApplyOutputDatumZone(doc.m_jobs.front()->m_datumZone, outputZoneId - 1, 0))
        for (const OutputPoint& p : doc.m_outputPoints)
            s += FormatC("OUT %d %s E%.17g N%.17g h%.9g lat%.17g lon%.17g X%.17g Y%.17g Z%.17g\n", p.m_nID,
                         p.m_strName.c_str(), p.m_dEasting, p.m_dNorthing, double(p.m_fHeight), p.m_dLat, p.m_dLon,
                         p.m_dX, p.m_dY, p.m_dZ);
    // Back to the jobs' own systems, as a save or a later step finds them.
    doc.RebuildRoverLists();
    return s;
}

void Correct(CVemiraGNSSDoc& doc, int baseId, double e, double n, float h, float antennaHeight, int measure,
             int antennaId) {
    const CGPSBaseNokta* b = doc.FindBaseById(baseId);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(doc.RecordBaseCorrection(baseId, b->m_strName, e, n, h, antennaHeight, measure,
                                       *doc.FindAntennaById(antennaId)),
              CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
    ASSERT_EQ(doc.ProcessBase(baseId), CVemiraGNSSDoc::BaseCommandResult::Done);
}

void ChangeZone(CVemiraGNSSDoc& doc, int jobId, int zoneId) {
    CJobHeader* job = doc.FindJobById(jobId);
    ASSERT_NE(job, nullptr);
    job->m_targetDatumZone = *FindDatumZoneById(zoneId);
    job->m_bZoneChangePending = true;
    ASSERT_TRUE(doc.ApplyJobZoneChange(job));
}

// One of the first two reference points of the first job corrected onto the other one and processed
// (the second onto the first, or the first onto the second), then the grid's merge, which keeps the first;
// its id. The point merged away is processed only when it was the one corrected.
int MergeSecondIntoFirst(CVemiraGNSSDoc& doc, bool firstOntoSecond = false) {
    CJobHeader* job = doc.m_jobs.at(0);
    const CGPSBaseNokta* a = job->m_bases.at(firstOntoSecond ? 1 : 0);
    const CGPSBaseNokta* b = job->m_bases.at(firstOntoSecond ? 0 : 1);
    EXPECT_EQ(doc.RecordBaseCorrection(b->m_nID, a->m_strName, a->m_dEasting, a->m_dNorthing, a->m_fHeight,
                                       b->m_fAntennaHeight, b->m_nAntennaMeasure, b->m_anten),
              CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
    EXPECT_EQ(doc.ProcessBase(b->m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);
    const size_t before = job->m_bases.size();
    doc.MergeDuplicateBases(job);
    doc.RebuildRoverLists();
    EXPECT_EQ(job->m_bases.size(), before - 1);
    return job->m_bases.at(0)->m_nID;
}

// The reference point grid's merge of a job's identical set-ups, as they stand.
void MergeJob(CVemiraGNSSDoc& doc, int jobId) {
    CJobHeader* job = doc.FindJobById(jobId);
    ASSERT_NE(job, nullptr);
    const size_t before = job->m_bases.size();
    doc.MergeDuplicateBases(job);
    doc.ResetMatching();
    EXPECT_LT(job->m_bases.size(), before);
}

// A correction of the survivor after the merge, which reaches the merged rovers too.
void CorrectSurvivor(CVemiraGNSSDoc& doc, int baseId) {
    const CGPSBaseNokta* b = doc.FindBaseById(baseId);
    ASSERT_NE(b, nullptr);
    Correct(doc, baseId, b->m_dOrigEasting + 0.3127, b->m_dOrigNorthing - 0.2041, b->m_fOrigHeight + 0.05f, 1.6f, 0,
            b->m_anten.m_nID);
}

struct Case {
    const char* name;
    std::string job;
    int datumAnswer;   // the answer to the import's zone question, 0 when it asks none
    int outputZone;
    std::function<void(CVemiraGNSSDoc&)> work;
};

// Session, save, reopen, save again, reopen again: the three documents show the same values and the two
// saves store the same configuration.
void ExpectReopensExactly(const Case& c) {
    DocFixture session;
    if (c.datumAnswer) session.chooser.answers.push_back(c.datumAnswer);
    ASSERT_TRUE(session.doc->OnOpenDocument(c.job)) << ::testing::PrintToString(session.Messages());
    c.work(*session.doc);
    if (::testing::Test::HasFatalFailure()) return;
    const std::string first = session.work.File("first.vemira");
    ASSERT_TRUE(session.doc->SaveProject(first));
    const std::string xmlName = session.doc->m_jobs.at(0)->m_strXmlName;
    const std::string shown = Shown(*session.doc, c.outputZone);

    DocFixture reopened;
    if (c.datumAnswer) reopened.chooser.answers.push_back(c.datumAnswer);
    ASSERT_TRUE(reopened.doc->OpenProject(first));
    for (const std::string& m : reopened.Messages()) EXPECT_EQ(m.find("yapılandırma"), std::string::npos) << m;
    EXPECT_EQ(Shown(*reopened.doc, c.outputZone), shown);
    const std::string second = reopened.work.File("second.vemira");
    ASSERT_TRUE(reopened.doc->SaveProject(second));
    EXPECT_EQ(ReadFile(reopened.doc->m_strTempFolder + xmlName), ReadFile(session.doc->m_strTempFolder + xmlName));

    DocFixture again;
    if (c.datumAnswer) again.chooser.answers.push_back(c.datumAnswer);
    ASSERT_TRUE(again.doc->OpenProject(second));
    EXPECT_EQ(Shown(*again.doc, c.outputZone), shown);
}


// A job whose every point bears a name as long as its record's line lets the job-file reader keep it (the
// first 199 characters of a line are read), of characters that take the most room in a project file
// (WorstPointName): `bases` reference points, alternately vertical and slant set-ups, with `rovers` rovers
// each; with depth, a depth-sounder job with a depth record for every rover.
std::string LongNamedJob(int bases, int rovers, bool depth) {
    constexpr size_t kLine = 199;
    std::string text = Header() + (depth ? "--Depth Sounder: Vemira ES-200 Iskandil\n" : "") + "--RTK Method: CMR+, UHF\n";
    for (int b = 0; b < bases; ++b) {
        const double lat = 39.531585586869 + b * 1e-3, lon = 32.420094714567 + b * 1e-3;
        const std::string rest = FormatC(",LA%.12f,LN%.12f,EL957.8313,AG1.500,PA0.000,--B", lat, lon);
        text += "BP,PN" + WorstPointName(FormatC("B%d-", b), kLine - 5 - rest.size()) + rest + "\n";
        text += b % 2 ? "--Entered Rover HR: 1.8000 m, Slant\n" : "--Entered Rover HR: 2.0000 m, Vertical\n";
        for (int r = 0; r < rovers; ++r) {
            const std::string tail =
                FormatC(",LA%.12f,LN%.12f,EL960.%04d,--D", lat + 1e-4 + r * 1e-5, lon + 1e-4 + r * 2e-5, r);
            const std::string name = WorstPointName(FormatC("R%d-%d-", b, r), kLine - 6 - tail.size());
            text += "GPS,PN" + name + tail + "\n";
            if (depth) text += "DZ,PN" + name + FormatC(",DZ%d.250\n", 3 + r % 5);
            text += "--GT,PN" + name + ",SW2200,ST389000000,EW2200,ET389005000\n";
            text += "--HSDV:0.008, VSDV:0.012, STATUS:FIXED, SATS:14, AGE:1.0, PDOP:1.600\n";
        }
    }
    return EncodeCp1254(text);
}

// Every rover of the document renamed to a longest name (kMaxPointNameChars characters) and given an
// antenna height whose text is the longest the file holds (2.99999976) or the largest the antenna height
// command takes (3 m).
void RenameEveryRover(CVemiraGNSSDoc& doc) {
    std::vector<int> ids;
    for (const CJobHeader* job : doc.m_jobs)
        for (const CGPSBaseNokta* b : job->m_bases)
            for (const CGPSNokta* r : b->m_rovers)
                if (!r->m_bDeleted) ids.push_back(r->m_nID);
    for (size_t k = 0; k < ids.size(); ++k)
        ASSERT_EQ(doc.EditRoverProperties(ids[k], WorstPointName(FormatC("N%zu-", k), kMaxPointNameChars),
                                          k % 2 ? 3.0f : 2.99999976f),
                  CVemiraGNSSDoc::RoverEditResult::Done);
}

// A reference point corrected to a longest name, shifted grid values with every digit used, and an antenna
// height of the longest text, then processed.
void CorrectToLongestName(CVemiraGNSSDoc& doc, CGPSBaseNokta* b, const std::string& prefix) {
    ASSERT_EQ(doc.RecordBaseCorrection(b->m_nID, WorstPointName(prefix, kMaxPointNameChars),
                                       b->m_dEasting + 0.1234567890123, b->m_dNorthing - 0.0987654321098,
                                       b->m_fHeight + 0.0125f, 2.99999976f, b->m_nAntennaMeasure, b->m_anten),
              CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
    ASSERT_EQ(doc.ProcessBase(b->m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);
}

// The sample radio job with each of its reference point records (the first only, or both) standing
// `times` times in a row, every record after the first followed by a rover of its own (the import merges
// the copies into the first, whose rover list takes their rovers in the order of the file).
std::string RepeatedReferenceJob(const TempFolder& folder, size_t times, bool both) {
    const std::string radio = ReadFile(SourceRes("samples/radio.rw5"));
    std::string out;
    size_t from = 0;
    for (int n = 0, records = both ? 2 : 1; n < records; ++n) {
        const size_t at = radio.find("\nBP,PN", from) + 1;
        const size_t end = radio.find('\n', at) + 1;
        const std::string record = radio.substr(at, end - at);
        out += radio.substr(from, end - from);
        for (size_t k = 1; k < times; ++k)
            out += record + FormatC("GPS,PNK%d-%zu,LA39.5430%05zu,LN32.4740%05zu,EL906.%04zu,--KOPYA\n", n, k, k,
                                    k * 3 % 100000, k % 10000);
        from = end;
    }
    out += radio.substr(from);
    return WriteFile(folder.File(FormatC("repeated-%zu-%d.rw5", times, int(both))), out);
}

} // namespace

// Session, save, reopen, save again, reopen again: the three documents show the same values and the two
// saves store the same configuration.
TEST(ReopenExact, ReopenEndsWhereTheSessionEnded) {
    using D = CVemiraGNSSDoc;
    const Case cases[] = {
        {"a transducer height on a rover whose slant height the import kept unreduced",
         Fixture("reopen/unreduced-slant.rw5"), 0, 19,
         [](D& d) {
             Correct(d, 1, 459249.0444, 4455573.2949, 884.5793f, 1.5f, 0, 1);
             ASSERT_EQ(d.SetRoverTransducerHeights({2}, 25), D::RoverEditResult::Done);
         }},
        {"network job corrected, then moved to another zone", SourceRes("samples/network.rw5"), 0, 19,
         [](D& d) {
             Correct(d, 1, 217738.8468, 4422279.7049, 957.8313f, 1.5f, 0, 1);
             ChangeZone(d, 1, 2);
         }},
        {"network job corrected by kilometres, then moved twice", SourceRes("samples/network.rw5"), 0, 19,
         [](D& d) {
             Correct(d, 1, 212738.8468, 4425279.7049, 957.8313f, 1.7f, 1, 2);
             ChangeZone(d, 1, 2);
             ChangeZone(d, 1, 14);
         }},
        {"corrected in another zone, then back in the file's zone", Fixture("reopen/far-rovers.rw5"), 0, 19,
         [](D& d) {
             ChangeZone(d, 1, 4);
             Correct(d, 1, 217766.702, 4423638.4517, 948.7234f, 1.5f, 0, 1);
             ChangeZone(d, 1, 3);
         }},
        {"a job whose import asked the zone question", Fixture("reopen/zone-question.rw5"), 3, 19,
         [](D& d) {
             Correct(d, 1, 517183.0129, 4385131.8241, 1004.0034f, 1.5f, 0, 1);
             ChangeZone(d, 1, 4);
         }},
        {"rename and antenna height undone, zone changed away and back", SourceRes("samples/radio.rw5"), 0, 19,
         [](D& d) {
             CGPSNokta* r = d.m_jobs.at(0)->m_bases.at(0)->m_rovers.at(1);
             const std::string name = r->m_strName;
             const float height = r->m_fAntennaHeight;
             ASSERT_EQ(d.EditRoverProperties(r->m_nID, "GEÇİCİ", 1.875f), D::RoverEditResult::Done);
             ASSERT_EQ(d.EditRoverProperties(r->m_nID, name, height), D::RoverEditResult::Done);
             ChangeZone(d, 1, 4);
             ChangeZone(d, 1, 3);
         }},
        {"a transducer height alone", SourceRes("samples/depth.rw5"), 0, 21,
         [](D& d) { ASSERT_EQ(d.SetRoverTransducerHeights({3, 2}, 12.5), D::RoverEditResult::Done); }},
        {"corrected, moved to a zone far from the points, antenna height edited", SourceRes("samples/depth.rw5"), 0,
         21,
         [](D& d) {
             Correct(d, 1, 494721.25, 4263345.75, 701.2f, 1.5f, 0, 1);
             ChangeZone(d, 1, 19);
             ASSERT_EQ(d.SetRoverAntennaHeights({2}, 1.951f), D::RoverEditResult::Done);
         }},
        {"two antenna heights one after the other, then a correction", SourceRes("samples/depth.rw5"), 0, 21,
         [](D& d) {
             ASSERT_EQ(d.SetRoverAntennaHeights({2, 3}, 1.333f), D::RoverEditResult::Done);
             ASSERT_EQ(d.SetRoverAntennaHeights({2, 3}, 1.777f), D::RoverEditResult::Done);
             Correct(d, 1, 494720.5708, 4263346.4326, 701.4f, 1.5f, 0, 1);
         }},
        {"a renamed rover with its own antenna and transducer heights, then deleted", SourceRes("samples/depth.rw5"),
         0, 21,
         [](D& d) {
             ASSERT_EQ(d.EditRoverProperties(2, "SİLİNECEK,1", 1.913f), D::RoverEditResult::Done);
             ASSERT_EQ(d.SetRoverTransducerHeights({2}, 30.5), D::RoverEditResult::Done);
             ASSERT_NE(d.DeleteRover(1, 2), nullptr);
         }},
        {"set-ups merged, then the survivor processed", SourceRes("samples/radio.rw5"), 0, 19,
         [](D& d) { CorrectSurvivor(d, MergeSecondIntoFirst(d, true)); }},
        {"set-ups merged, the survivor processed and reset", SourceRes("samples/radio.rw5"), 0, 19,
         [](D& d) {
             const int survivor = MergeSecondIntoFirst(d);
             CorrectSurvivor(d, survivor);
             ASSERT_EQ(d.ResetBase(survivor), D::BaseCommandResult::Done);
         }},
        {"set-ups merged, then the zone changed twice", SourceRes("samples/radio.rw5"), 0, 19,
         [](D& d) {
             MergeSecondIntoFirst(d);
             ChangeZone(d, 1, 11);
             ChangeZone(d, 1, 4);
         }},
        // One mark set up three times, 1.1 and 1.3 mm apart (the import keeps them apart, all in one metre):
        // the last corrected onto the first and merged into it; the middle one keeps its rover.
        {"a set-up of a mark set up thrice corrected onto the first and merged", Fixture("reopen/merge-silent.rw5"), 0,
         19,
         [](D& d) {
             Correct(d, 5, 482261.0344, 4419128.9497, 903.5234f, 1.65f, 0, 1);
             MergeJob(d, 1);
         }},
        {"the same, then moved to another zone and merged again", Fixture("reopen/merge-silent.rw5"), 0, 19,
         [](D& d) {
             Correct(d, 5, 482261.0344, 4419128.9497, 903.5234f, 1.65f, 0, 1);
             MergeJob(d, 1);
             ChangeZone(d, 1, 4);
             const CGPSBaseNokta* first = d.FindBaseById(1);
             ASSERT_NE(first, nullptr);
             Correct(d, 3, first->m_dEasting, first->m_dNorthing, first->m_fHeight, 1.65f, 0, 1);
             MergeJob(d, 1);
         }},
        {"a set-up without rovers between two, corrected onto the first and merged",
         Fixture("reopen/merge-after-correct.rw5"), 0, 19,
         [](D& d) {
             Correct(d, 4, 482261.0344, 4419128.9497, 903.5234f, 1.65f, 0, 1);
             MergeJob(d, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectReopensExactly(c);
        if (HasFatalFailure()) return;
    }
}

// Every field a project stores, at its largest: names of kMaxPointNameChars characters that take the most
// bytes in the file, on reference points (corrected and processed, merged) and rovers (renamed, deleted),
// names from the job file as long as its lines hold, antenna heights of the longest text and the largest the
// commands take, the largest transducer height, a network job. Saved, reopened and saved again, every value
// comes back and the project opens each time (more than a kilobyte a point: the size an open allows a
// configuration covers what the save writes).
TEST(ReopenExact, EveryStoredFieldAtItsLargestComesBack) {
    using D = CVemiraGNSSDoc;
    TempFolder jobs;
    const Case cases[] = {
        {"radio job: reference points corrected, rovers renamed, one deleted per reference point",
         WriteFile(jobs.File("uzun-radyo.rw5"), LongNamedJob(2, 100, false)), 0, 19,
         [](D& d) {
             for (CGPSBaseNokta* b : d.m_jobs.at(0)->m_bases) CorrectToLongestName(d, b, FormatC("K%d-", b->m_nID));
             RenameEveryRover(d);
             ASSERT_EQ(d.SetRoverAntennaHeights({d.m_jobs[0]->m_bases[0]->m_rovers.at(0)->m_nID}, 3.0f),
                       D::RoverEditResult::Done);
             for (CGPSBaseNokta* b : d.m_jobs.at(0)->m_bases) ASSERT_NE(d.DeleteRover(b->m_nID, b->m_rovers.at(2)->m_nID), nullptr);
         }},
        {"depth-sounder job with the largest transducer height", WriteFile(jobs.File("uzun-derinlik.rw5"), LongNamedJob(1, 40, true)),
         0, 19,
         [](D& d) {
             CorrectToLongestName(d, d.m_jobs.at(0)->m_bases.at(0), "K-");
             RenameEveryRover(d);
             std::vector<int> ids;
             for (const CGPSNokta* r : d.m_jobs[0]->m_bases[0]->m_rovers) ids.push_back(r->m_nID);
             ASSERT_EQ(d.SetRoverTransducerHeights(ids, 100), D::RoverEditResult::Done);
         }},
        {"reference points merged after a correction onto a longest name", WriteFile(jobs.File("uzun-birlesik.rw5"), LongNamedJob(2, 20, false)),
         0, 19,
         [](D& d) {
             CJobHeader* job = d.m_jobs.at(0);
             CGPSBaseNokta* a = job->m_bases.at(0);
             CGPSBaseNokta* b = job->m_bases.at(1);
             CorrectToLongestName(d, a, "K-");
             ASSERT_EQ(d.RecordBaseCorrection(b->m_nID, a->m_strName, a->m_dEasting, a->m_dNorthing, a->m_fHeight,
                                              b->m_fAntennaHeight, b->m_nAntennaMeasure, b->m_anten),
                       D::BaseCorrectionResult::Recorded);
             ASSERT_EQ(d.ProcessBase(b->m_nID), D::BaseCommandResult::Done);
             d.MergeDuplicateBases(job);
             d.RebuildRoverLists();
             ASSERT_EQ(job->m_bases.size(), 1u);
             RenameEveryRover(d);
         }},
        {"network job: rovers renamed, one deleted", SourceRes("samples/network.rw5"), 0, 19,
         [](D& d) {
             RenameEveryRover(d);
             CGPSBaseNokta* b = d.m_jobs.at(0)->m_bases.at(0);
             ASSERT_NE(d.DeleteRover(b->m_nID, b->m_rovers.at(1)->m_nID), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectReopensExactly(c);
        if (HasFatalFailure()) return;
    }
}

// A reference point record repeated in the job file, two times, a few times and thousands of times: the
// import merges the copies, the survivor is corrected and processed after the merge, a point merged by the
// user was corrected and processed before it (also one the import had merged copies into), the zone
// changes. Saved, reopened and saved again, the configuration is the same byte for byte and every value
// comes back.
TEST(ReopenExact, RepeatedReferenceRecordsReopenExactly) {
    using D = CVemiraGNSSDoc;
    TempFolder jobs;
    // The import left the job's two reference points, the first listing the rovers measured after any of
    // its copies in the order of the file.
    auto merged = [](D& d, size_t times) {
        const CJobHeader* job = d.m_jobs.at(0);
        ASSERT_EQ(job->m_bases.size(), 2u);
        std::vector<std::string> expected, names;
        for (size_t k = 1; k < times; ++k) expected.push_back(FormatC("K0-%zu", k));
        for (const char* own : {"101", "102", "103"}) expected.push_back(own);
        for (const CGPSNokta* r : job->m_bases[0]->m_rovers) names.push_back(r->m_strName);
        EXPECT_EQ(names, expected);
    };
    const Case cases[] = {
        {"a record twice", RepeatedReferenceJob(jobs, 2, false), 0, 19, [&](D& d) { merged(d, 2); }},
        {"a record a few times, the zone changed twice", RepeatedReferenceJob(jobs, 5, false), 0, 19,
         [&](D& d) {
             merged(d, 5);
             ChangeZone(d, 1, 11);
             ChangeZone(d, 1, 4);
         }},
        {"a record thousands of times, the survivor processed", RepeatedReferenceJob(jobs, 3000, false), 0, 19,
         [&](D& d) {
             merged(d, 3000);
             CorrectSurvivor(d, d.m_jobs.at(0)->m_bases.at(0)->m_nID);
         }},
        {"a record thousands of times, another reference point processed onto it and merged, the zone changed",
         RepeatedReferenceJob(jobs, 3000, false), 0, 19,
         [](D& d) {
             MergeSecondIntoFirst(d);
             ChangeZone(d, 1, 4);
         }},
        {"a record thousands of times processed onto another and merged, the survivor processed",
         RepeatedReferenceJob(jobs, 3000, false), 0, 19,
         [](D& d) { CorrectSurvivor(d, MergeSecondIntoFirst(d, true)); }},
        {"both records a thousand times, the second processed onto the first and merged, the survivor "
         "processed, the zone changed",
         RepeatedReferenceJob(jobs, 1000, true), 0, 19,
         [](D& d) {
             CorrectSurvivor(d, MergeSecondIntoFirst(d));
             ChangeZone(d, 1, 4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectReopensExactly(c);
        if (HasFatalFailure()) return;
    }
}
