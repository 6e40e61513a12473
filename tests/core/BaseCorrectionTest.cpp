// Reference-point correction: recording, processing one and all, reset, and the re-application used when
// a project is reopened, on the radio sample job.
#include "CEslesenNokta.h"
#include "CProjXY.h"
#include "CVemiraGNSSDoc.h"
#include "DocumentTestSupport.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string kQuestion = "Hesaplanmış poligon eşleşmesi silinecek";
// Antenna table that every Session loads; the antenna ids 1 and 2 used below refer to its entries.
const std::string kAntennas = std::string(VEMIRA_TEST_FIXTURES) + "/kml/AntenTip.txt";
// The radio sample job: BASE1 with two rovers, and a second reference point BASE2 that the
// process-all test also corrects.
const std::string kRadio = std::string(VEMIRA_TEST_FIXTURES) + "/shared/sample-radio.rw5";

// Antennas of the fixture table: ZRA-200 (id 1) and TST-300 (id 2).
struct AntennaNumbers {
    // Reduced subtracts r in quadrature from a slant height, subtracts s and adds p.
    double r, s, p;
};
// Indexed directly by antenna id, so entry 0 is a zero placeholder and ids 1 and 2 are the ones
// used.
const AntennaNumbers kAnt[3] = {{0, 0, 0}, {0.0935, 0.0, 0.0605}, {0.12, 0.01, 0.08}};

// The reduced height, worked out here in double precision.
double Reduced(double a, int measure, int antennaId) {
    // No range check: antennaId must be 0, 1 or 2.
    const AntennaNumbers& n = kAnt[antennaId];
    // Measure 0 is vertical. For example, 1.5 on id 1 gives 1.5 + 0.0605 = 1.5605, the imported
    // set-up's value.
    if (measure == 0) return a + n.p;
    // Without this branch, a zero slant height would take the square root of -r² and give NaN.
    if (a == 0) return n.p - n.s;
    // Slant case: 1.6 on id 2 gives sqrt(2.56 - 0.0144) - 0.01 + 0.08 ≈ 1.6655.
    return std::sqrt(a * a - n.r * n.r) - n.s + n.p;
}

// Everything a correction may change on one point.
struct PointState {
    std::string name;
    double e, n, lat, lon, x, y, z;
    float h;
    float antennaHeight;
    int measure;
    int antennaId;
    bool processed;
    bool modified;
    // The defaulted comparison checks every field exactly, so doubles and floats must match bit
    // for bit, and a NaN never compares equal.
    bool operator==(const PointState&) const = default;
};

// The antenna is reduced to its id, so points whose antennas come from different documents still
// compare equal when the ids agree.
PointState StateOf(const CGPSNokta& p) {
    return {p.m_strName, p.m_dEasting, p.m_dNorthing, p.m_dLat, p.m_dLon, p.m_dX, p.m_dY, p.m_dZ, p.m_fHeight,
            p.m_fAntennaHeight, p.m_nAntennaMeasure, p.m_anten.m_nID, p.m_bProcessed, p.m_bModified};
}

// A document over the fixture antenna table, with a private working folder and scripted doubles.
struct Session : doctest::DocFixture {
    // Each Session is a fresh document over the fixture antenna table; nothing is shared between
    // two Sessions.
    Session() : DocFixture(kAntennas), root(work.Path()) {}
    bool Import(const std::string& path) { return doc->OnOpenDocument(path); }
    // The most recently imported job, or nullptr when there is none; callers dereference it
    // directly, so an import must have succeeded first.
    CJobHeader* Job() const { return doc->m_jobs.empty() ? nullptr : doc->m_jobs.back(); }
    // Searches by original name across all jobs, so a base is still found after processing has
    // renamed it; the first match wins.
    CGPSBaseNokta* Base(const std::string& name) const {
        for (CJobHeader* j : doc->m_jobs)
            for (CGPSBaseNokta* b : j->m_bases)
                if (b->m_strOrigName == name) return b;
        return nullptr;
    }
    // Pairs the document's first and last rover and flags both as matched; with the radio sample
    // this single match is what makes the commands ask their question.
    void AddMatch() {
        doc->m_matches.emplace_back(*doc->m_rovers.front(), *doc->m_rovers.back());
        doc->m_rovers.front()->m_bMatched = true;
        doc->m_rovers.back()->m_bMatched = true;
    }
    // Counts exact entries in the view double's call log; some entries carry an argument, such as
    // "FillRoverRows " followed by a base id.
    int CountCalls(const std::string& call) const {
        return static_cast<int>(std::count(views.calls.begin(), views.calls.end(), call));
    }

    fs::path root;
};

// Returns a copy of the antenna with that id, or a default CAnten when the id is unknown.
CAnten AntennaOf(const CVemiraGNSSDoc& doc, int id) {
    const CAnten* a = doc.FindAntennaById(id);
    return a ? *a : CAnten{};
}

// A rover's latitude, longitude, X, Y, Z must belong to its easting, northing and height.
void ExpectConsistent(const CGPSNokta& p, const std::string& what) {
    // Recomputes grid and geocentric values from the point's latitude, longitude and float height
    // in its own zone; each value must agree to within 0.1 mm.
    const CProjXY g = CProjXY::FromGeodetic(p.m_dLat, p.m_dLon, p.m_fHeight, p.m_datumZone);
    EXPECT_NEAR(g.m_dEasting, p.m_dEasting, 1e-4) << what;
    EXPECT_NEAR(g.m_dNorthing, p.m_dNorthing, 1e-4) << what;
    EXPECT_NEAR(g.m_dX, p.m_dX, 1e-4) << what;
    EXPECT_NEAR(g.m_dY, p.m_dY, 1e-4) << what;
    EXPECT_NEAR(g.m_dZ, p.m_dZ, 1e-4) << what;
}

// One correction of BASE1, given as offsets from the imported values plus a complete new set-up.
struct CorrectionCase {
    const char* name;
    double dE, dN;       // added to the imported grid position
    double dh;           // added to the imported height
    // Compared as a float against 1.5f in the shift rule, so 1.5f is exactly the imported set-up.
    float antennaHeight; // new set-up
    // 0 is vertical and 1 is slant, as Reduced reads it.
    int measure;
    // An index into kAnt and an id in the fixture table, so it is 1 or 2.
    int antennaId;
};

// The imported set-up of BASE1 is 1.500 m, vertical, ZRA-200.
const CorrectionCase kCases[] = {
    {"coordinates only", 0.512, -0.237, 0, 1.5f, 0, 1},
    {"height only", 0, 0, 0.25, 1.5f, 0, 1},
    {"antenna height only", 0, 0, 0, 1.6f, 0, 1},
    {"antenna type only", 0, 0, 0, 1.5f, 0, 2},
    {"measure only", 0, 0, 0, 1.5f, 1, 1},
    {"vertical to slant with a new height and type", 0, 0, 0, 1.6f, 1, 2},
    {"everything at once", -1.25, 2.5, -0.125, 1.432f, 1, 2},
    {"antenna height by one millimetre", 0, 0, 0, 1.501f, 0, 1},
};

} // namespace

// Checks the imported set-up that the kCases offsets and the 1.5, 0, 1 baseline of the shift rule
// depend on.
TEST(BaseCorrection, ImportedSetupOfTheSample) {
    Session s;
    ASSERT_TRUE(s.Import(kRadio));
    CGPSBaseNokta* b = s.Base("BASE1");
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->m_fOrigAntennaHeight, 1.5f);
    EXPECT_EQ(b->m_nOrigAntennaMeasure, 0);
    EXPECT_EQ(b->m_origAnten.m_nID, 1);
    ASSERT_EQ(b->m_rovers.size(), 2u);
    // The first-imported grid position in the point's own zone is the stored one.
    const CProjXY g = CProjXY::FromGeodetic(b->m_dOrigLat, b->m_dOrigLon, b->m_fOrigHeight, b->m_datumZone);
    // Exact equality: the stored original grid position must be exactly what projecting the
    // original geodetic values gives, not merely close to it.
    EXPECT_EQ(g.m_dEasting, b->m_dOrigEasting);
    EXPECT_EQ(g.m_dNorthing, b->m_dOrigNorthing);
}

TEST(BaseCorrection, ProcessingMovesRoversByTheOneAntennaRule) {
    // Each case builds its own Session, so no correction carries over into the next case.
    for (const CorrectionCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Session s;
        ASSERT_TRUE(s.Import(kRadio));
        CGPSBaseNokta* b = s.Base("BASE1");
        ASSERT_NE(b, nullptr);
        std::vector<PointState> before;
        // Original heights are kept apart because the expected rover height is built from
        // m_fOrigHeight, not from the current height.
        std::vector<float> origHeights;
        for (CGPSNokta* r : b->m_rovers) {
            before.push_back(StateOf(*r));
            origHeights.push_back(r->m_fOrigHeight);
        }
        // Offsets are added to the original grid values. In the first case, for example, BASE1
        // moves 0.512 east and 0.237 south.
        const double newE = b->m_dOrigEasting + c.dE, newN = b->m_dOrigNorthing + c.dN;
        const float newH = static_cast<float>(b->m_fOrigHeight + c.dh);
        // "B1X" renames the base, but the rename takes effect only when the base is processed.
        ASSERT_EQ(s.doc->RecordBaseCorrection(b->m_nID, "B1X", newE, newN, newH, c.antennaHeight, c.measure,
                                              AntennaOf(*s.doc, c.antennaId)),
                  CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
        // Recording changes nothing yet.
        EXPECT_TRUE(b->m_bModified);
        EXPECT_TRUE(s.doc->HasPendingCorrection(b->m_nID));
        EXPECT_TRUE(s.doc->JobHasPendingCorrections(s.Job()->m_nID));
        // The whole state is compared, so recording may not change even a flag on any rover.
        for (size_t i = 0; i < b->m_rovers.size(); ++i) EXPECT_EQ(StateOf(*b->m_rovers[i]), before[i]);
        EXPECT_EQ(b->m_strName, "BASE1");

        // The fresh import has no matches, so processing runs without asking anything.
        ASSERT_EQ(s.doc->ProcessBase(b->m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);
        EXPECT_EQ(s.prompt.QuestionCount(), 0);  // no matches, no question
        // Processing consumes the pending correction: modified is cleared and processed is set.
        EXPECT_FALSE(b->m_bModified);
        EXPECT_TRUE(b->m_bProcessed);
        EXPECT_EQ(b->m_strName, "B1X");
        EXPECT_EQ(b->m_dEasting, newE);
        EXPECT_EQ(b->m_fHeight, newH);
        EXPECT_EQ(b->m_anten.m_nID, c.antennaId);
        // The base's derived coordinates must be rebuilt from its new grid position and height.
        ExpectConsistent(*b, "base");

        // The rovers' vertical shift is the reduced height of the new set-up minus that of the
        // imported 1.500 m vertical set-up on antenna 1 (1.5605). "antenna height only" gives
        // 1.6605 - 1.5605 = 0.1, and "antenna type only" gives 1.58 - 1.5605 = 0.0195. The
        // unchanged set-up is taken as exactly 0.
        const double shift =
            (c.antennaHeight == 1.5f && c.measure == 0 && c.antennaId == 1)
                ? 0.0
                : Reduced(c.antennaHeight, c.measure, c.antennaId) - Reduced(1.5, 0, 1);
        EXPECT_NEAR(b->m_fCorrAntenna, shift, 1e-6);
        for (size_t i = 0; i < b->m_rovers.size(); ++i) {
            const CGPSNokta& r = *b->m_rovers[i];
            // Rovers move horizontally by exactly the base's grid offset.
            EXPECT_NEAR(r.m_dEasting, before[i].e + c.dE, 1e-6);
            EXPECT_NEAR(r.m_dNorthing, before[i].n + c.dN, 1e-6);
            // Heights are floats of several hundred metres, so this tolerance is looser than the
            // one for grid values.
            EXPECT_NEAR(r.m_fHeight, origHeights[i] + shift + c.dh, 1.5e-4);
            EXPECT_TRUE(r.m_bProcessed);
            EXPECT_EQ(r.m_strName, before[i].name);
            ExpectConsistent(r, r.m_strName);
        }
        // The rovers are listed again and the matches dropped.
        EXPECT_EQ(s.CountCalls("FillRoverRows " + std::to_string(b->m_nID)), 1);
        EXPECT_EQ(s.CountCalls("ClearMatchViews"), 1);
        // At least once, because the full point list may be refreshed more than once.
        EXPECT_GE(s.CountCalls("FillAllPoints"), 1);
    }
}

TEST(BaseCorrection, ReopeningReappliesExactlyWhatProcessingDid) {
    // The project reader sets the stored current values and calls ApplyBaseCorrection: the result must
    // be the processing's, bit for bit, in every case of the table.
    for (const CorrectionCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Two independent imports of the same file: one is processed normally, the other is driven
        // the way the project reader drives it.
        Session processed, reopened;
        ASSERT_TRUE(processed.Import(kRadio));
        ASSERT_TRUE(reopened.Import(kRadio));
        CGPSBaseNokta* b = processed.Base("BASE1");
        ASSERT_EQ(processed.doc->RecordBaseCorrection(b->m_nID, "B1X", b->m_dOrigEasting + c.dE,
                                                      b->m_dOrigNorthing + c.dN,
                                                      static_cast<float>(b->m_fOrigHeight + c.dh), c.antennaHeight,
                                                      c.measure, AntennaOf(*processed.doc, c.antennaId)),
                  CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
        ASSERT_EQ(processed.doc->ProcessBase(b->m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);

        // Only the stored current values and the name are copied; the original values come from
        // the reopened document's own import.
        CGPSBaseNokta* o = reopened.Base("BASE1");
        o->m_dEasting = b->m_dEasting;
        o->m_dNorthing = b->m_dNorthing;
        o->m_fHeight = b->m_fHeight;
        o->m_fAntennaHeight = b->m_fAntennaHeight;
        o->m_nAntennaMeasure = b->m_nAntennaMeasure;
        // The antenna is looked up by id in the reopened document's own table.
        o->m_anten = AntennaOf(*reopened.doc, b->m_anten.m_nID);
        o->m_strName = b->m_strName;
        // A snapshot of the view calls, taken to show that ApplyBaseCorrection adds none.
        const std::vector<std::string> callsBefore = reopened.views.calls;
        reopened.doc->ApplyBaseCorrection(o);

        // The flags are compared too, so re-application must leave the base processed and not
        // modified, just as processing does.
        EXPECT_EQ(StateOf(*o), StateOf(*b));
        ASSERT_EQ(o->m_rovers.size(), b->m_rovers.size());
        for (size_t i = 0; i < b->m_rovers.size(); ++i) EXPECT_EQ(StateOf(*o->m_rovers[i]), StateOf(*b->m_rovers[i]));
        // The re-application asks nothing and refreshes no view.
        EXPECT_EQ(reopened.views.calls, callsBefore);
        EXPECT_TRUE(reopened.prompt.shown.empty());
    }
}

TEST(BaseCorrection, QuestionWhenMatchesExist) {
    // Each row gives whether a match exists, the answer queued for the prompt, and whether the
    // command must carry through.
    struct {
        const char* name;
        bool matches;
        PromptAnswer answer;
        bool goesOn;
    } cases[] = {
        {"no matches: no question", false, PromptAnswer::Yes, true},
        {"matches, Yes", true, PromptAnswer::Yes, true},
        {"matches, No", true, PromptAnswer::No, false},
    };
    enum Command { Process, ProcessAll, Reset };
    // Every command is tried with every row, which makes nine runs.
    for (Command cmd : {Process, ProcessAll, Reset}) {
        for (const auto& c : cases) {
            // The command is printed as its number: 0 is Process, 1 is ProcessAll and 2 is Reset.
            SCOPED_TRACE(std::string(c.name) + " / command " + std::to_string(cmd));
            Session s;
            ASSERT_TRUE(s.Import(kRadio));
            CGPSBaseNokta* b = s.Base("BASE1");
            // A one-metre easting shift and a 1.6 m antenna height make sure processing changes
            // the state, which the EXPECT_NE below relies on.
            ASSERT_EQ(s.doc->RecordBaseCorrection(b->m_nID, "BASE1", b->m_dEasting + 1, b->m_dNorthing, b->m_fHeight,
                                                  1.6f, 0, b->m_anten),
                      CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
            // Reset needs a processed base to undo, so the base is processed first, while no match
            // exists and no question is asked.
            if (cmd == Reset) ASSERT_EQ(s.doc->ProcessBase(b->m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);
            if (c.matches) s.AddMatch();
            // The answer is queued even when no question is expected; in that case it is never
            // consumed.
            s.prompt.QueueAnswer(c.answer);
            // Cleared so that only the calls made by the command itself are counted.
            s.views.calls.clear();
            std::vector<PointState> before{StateOf(*b)};
            for (CGPSNokta* r : b->m_rovers) before.push_back(StateOf(*r));

            bool done = false;
            if (cmd == Process) done = s.doc->ProcessBase(b->m_nID) == CVemiraGNSSDoc::BaseCommandResult::Done;
            // ProcessAllBases returns how many bases it processed; BASE1 is the only pending one,
            // so 1 means the command carried through.
            if (cmd == ProcessAll) done = s.doc->ProcessAllBases(s.Job()->m_nID) == 1;
            if (cmd == Reset) done = s.doc->ResetBase(b->m_nID) == CVemiraGNSSDoc::BaseCommandResult::Done;
            EXPECT_EQ(done, c.goesOn);

            // With matches, exactly one Yes/No question with the fixed text is shown, whatever the
            // answer.
            if (c.matches) {
                ASSERT_EQ(s.prompt.shown.size(), 1u);
                EXPECT_EQ(s.prompt.shown[0].text, kQuestion);
                EXPECT_EQ(s.prompt.shown[0].icon, PromptIcon::Question);
                EXPECT_EQ(s.prompt.shown[0].buttons, PromptButtons::YesNo);
            } else {
                EXPECT_TRUE(s.prompt.shown.empty());
            }
            std::vector<PointState> after{StateOf(*b)};
            for (CGPSNokta* r : b->m_rovers) after.push_back(StateOf(*r));
            // Carrying through drops every match, clears every rover's matched flag and clears the
            // match views exactly once.
            if (c.goesOn) {
                EXPECT_NE(after, before);
                EXPECT_TRUE(s.doc->m_matches.empty());
                for (CGPSNokta* r : s.doc->m_rovers) EXPECT_FALSE(r->m_bMatched);
                EXPECT_EQ(s.CountCalls("ClearMatchViews"), 1);
            } else {
                EXPECT_EQ(after, before);
                EXPECT_EQ(s.doc->m_matches.size(), 1u);
                EXPECT_TRUE(s.doc->m_rovers.front()->m_bMatched);
                EXPECT_TRUE(s.views.calls.empty());
                // After No the correction is still pending; for Reset the earlier processing had
                // already cleared modified.
                if (cmd != Reset) EXPECT_TRUE(b->m_bModified);
            }
        }
    }
}

TEST(BaseCorrection, ProcessAllEqualsProcessingOneByOne) {
    // all runs ProcessAllBases and single processes each base in turn; both start from the same
    // import and the same corrections.
    Session all, single;
    ASSERT_TRUE(all.Import(kRadio));
    ASSERT_TRUE(single.Import(kRadio));
    for (Session* s : {&all, &single}) {
        CGPSBaseNokta* b1 = s->Base("BASE1");
        CGPSBaseNokta* b2 = s->Base("BASE2");
        // Each base gets a different correction: BASE1 stays vertical and moves to antenna 2,
        // BASE2 goes slant on antenna 1.
        ASSERT_EQ(s->doc->RecordBaseCorrection(b1->m_nID, "K1", b1->m_dEasting + 0.3, b1->m_dNorthing - 0.2,
                                               b1->m_fHeight + 0.1f, 1.55f, 0, AntennaOf(*s->doc, 2)),
                  CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
        ASSERT_EQ(s->doc->RecordBaseCorrection(b2->m_nID, "K2", b2->m_dEasting - 0.4, b2->m_dNorthing + 0.6,
                                               b2->m_fHeight - 0.05f, 1.7f, 1, AntennaOf(*s->doc, 1)),
                  CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
    }
    // Both documents get a match, so the process-all command asks its question.
    all.AddMatch();
    single.AddMatch();
    EXPECT_EQ(all.doc->ProcessAllBases(all.Job()->m_nID), 2);
    EXPECT_EQ(all.prompt.QuestionCount(), 1);  // one question for the whole command
    EXPECT_EQ(all.CountCalls("ClearMatchViews"), 1);
    EXPECT_EQ(single.doc->ProcessBase(single.Base("BASE1")->m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);
    EXPECT_EQ(single.doc->ProcessBase(single.Base("BASE2")->m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);

    // Bases are compared by index, which relies on both imports listing them in the same order.
    ASSERT_EQ(all.Job()->m_bases.size(), single.Job()->m_bases.size());
    for (size_t i = 0; i < all.Job()->m_bases.size(); ++i) {
        const CGPSBaseNokta* a = all.Job()->m_bases[i];
        const CGPSBaseNokta* o = single.Job()->m_bases[i];
        EXPECT_EQ(StateOf(*a), StateOf(*o));
        ASSERT_EQ(a->m_rovers.size(), o->m_rovers.size());
        for (size_t k = 0; k < a->m_rovers.size(); ++k) EXPECT_EQ(StateOf(*a->m_rovers[k]), StateOf(*o->m_rovers[k]));
    }
    // Nothing pending any more: nothing is asked, nothing changes.
    EXPECT_FALSE(all.doc->JobHasPendingCorrections(all.Job()->m_nID));
    // Called without a job id; with nothing pending it processes 0 bases.
    EXPECT_EQ(all.doc->ProcessAllBases(), 0);
}

TEST(BaseCorrection, ResetRestoresTheImportedValues) {
    // fresh stays an untouched import and serves as the reference for what reset restores.
    Session fresh, s;
    ASSERT_TRUE(fresh.Import(kRadio));
    ASSERT_TRUE(s.Import(kRadio));
    CGPSBaseNokta* b = s.Base("BASE1");
    // Every value changes: the grid position by +2 and +3, the height by +1, a 1.432 slant set-up
    // on antenna 2, and a new name.
    ASSERT_EQ(s.doc->RecordBaseCorrection(b->m_nID, "YENI", b->m_dEasting + 2, b->m_dNorthing + 3, b->m_fHeight + 1,
                                          1.432f, 1, AntennaOf(*s.doc, 2)),
              CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
    ASSERT_EQ(s.doc->ProcessBase(b->m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);
    // Processing must have changed the phase height, otherwise the restore check below would prove
    // nothing.
    ASSERT_NE(b->m_fPhaseHeight, fresh.Base("BASE1")->m_fPhaseHeight);
    // A rover edit survives the reset.
    b->m_rovers[0]->m_strName = "RENAMED";
    s.views.calls.clear();
    // Reset refreshes the rover rows and clears the match views once each, as processing does.
    ASSERT_EQ(s.doc->ResetBase(b->m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);
    EXPECT_EQ(s.CountCalls("FillRoverRows " + std::to_string(b->m_nID)), 1);
    EXPECT_EQ(s.CountCalls("ClearMatchViews"), 1);

    const CGPSBaseNokta* f = fresh.Base("BASE1");
    EXPECT_EQ(b->m_strName, "BASE1");
    EXPECT_FALSE(b->m_bProcessed);
    EXPECT_FALSE(b->m_bModified);
    EXPECT_EQ(b->m_fHeight, f->m_fHeight);
    EXPECT_EQ(b->m_fAntennaHeight, f->m_fAntennaHeight);
    EXPECT_EQ(b->m_fPhaseHeight, f->m_fPhaseHeight);  // processing had set the new set-up's phase height
    EXPECT_EQ(b->m_nAntennaMeasure, f->m_nAntennaMeasure);
    EXPECT_EQ(b->m_anten.m_nID, f->m_anten.m_nID);
    EXPECT_NEAR(b->m_dEasting, f->m_dEasting, 1e-6);
    EXPECT_NEAR(b->m_dNorthing, f->m_dNorthing, 1e-6);
    EXPECT_NEAR(b->m_dX, f->m_dX, 1e-6);
    for (size_t i = 0; i < b->m_rovers.size(); ++i) {
        const CGPSNokta& r = *b->m_rovers[i];
        const CGPSNokta& o = *f->m_rovers[i];
        // Geodetic values and heights must be restored exactly; grid and geocentric values only to
        // within 1e-6, since they are recomputed.
        EXPECT_EQ(r.m_dLat, o.m_dLat);
        EXPECT_EQ(r.m_dLon, o.m_dLon);
        EXPECT_EQ(r.m_fHeight, o.m_fHeight);
        EXPECT_NEAR(r.m_dEasting, o.m_dEasting, 1e-6);
        EXPECT_NEAR(r.m_dNorthing, o.m_dNorthing, 1e-6);
        EXPECT_NEAR(r.m_dZ, o.m_dZ, 1e-6);
        EXPECT_FALSE(r.m_bProcessed);
    }
    EXPECT_EQ(b->m_rovers[0]->m_strName, "RENAMED");
    // The pending block stays; it takes effect again only after a new correction.
    EXPECT_EQ(b->m_strCorrName, "YENI");
    // After a reset modified is false, so processing is refused until a new correction is
    // recorded.
    EXPECT_EQ(s.doc->ProcessBase(b->m_nID), CVemiraGNSSDoc::BaseCommandResult::NotAllowed);
}

TEST(BaseCorrection, SecondCorrectionIsMeasuredFromTheImportedValues) {
    Session s;
    ASSERT_TRUE(s.Import(kRadio));
    CGPSBaseNokta* b = s.Base("BASE1");
    const double e0 = b->m_rovers[0]->m_dEasting;
    const float h0 = b->m_rovers[0]->m_fHeight;
    // The return value is ignored. This correction is 1.0 east and a 1.7 vertical set-up on the
    // same antenna, a shift of 1.7605 - 1.5605 = 0.2.
    s.doc->RecordBaseCorrection(b->m_nID, "BASE1", b->m_dOrigEasting + 1.0, b->m_dOrigNorthing, b->m_fOrigHeight,
                                1.7f, 0, b->m_anten);
    ASSERT_EQ(s.doc->ProcessBase(b->m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);
    // The second correction is again given as an offset from the original values.
    s.doc->RecordBaseCorrection(b->m_nID, "BASE1", b->m_dOrigEasting + 0.5, b->m_dOrigNorthing, b->m_fOrigHeight,
                                1.6f, 0, b->m_anten);
    ASSERT_EQ(s.doc->ProcessBase(b->m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);
    // The rovers end at the import plus the second correction alone: 0.5 east and 0.1 up (1.6605 -
    // 1.5605). Adding the second correction's offsets to the already-moved rovers would give 1.5
    // east and 0.3 up.
    EXPECT_NEAR(b->m_rovers[0]->m_dEasting, e0 + 0.5, 1e-6);
    EXPECT_NEAR(b->m_rovers[0]->m_fHeight, h0 + 0.1, 1.5e-4);
}

TEST(BaseCorrection, RecordingRefusalsAndUnchangedValues) {
    Session s;
    ASSERT_TRUE(s.Import(kRadio));
    CGPSBaseNokta* b = s.Base("BASE1");
    using R = CVemiraGNSSDoc::BaseCorrectionResult;
    // A valid antenna for the refusal calls, so that each call fails only on the value being
    // tested.
    const CAnten a1 = AntennaOf(*s.doc, 1);
    // OK without a change records nothing.
    EXPECT_EQ(s.doc->RecordBaseCorrection(b->m_nID, b->m_strName, b->m_dEasting, b->m_dNorthing, b->m_fHeight,
                                          b->m_fAntennaHeight, b->m_nAntennaMeasure, b->m_anten),
              R::Unchanged);
    EXPECT_FALSE(b->m_bModified);
    // 99999 is an id that no point has.
    EXPECT_EQ(s.doc->RecordBaseCorrection(99999, "x", 0, 0, 0, 1, 0, a1), R::NotFound);
    // A NaN coordinate is refused.
    EXPECT_EQ(s.doc->RecordBaseCorrection(b->m_nID, "x", NAN, 0, 0, 1, 0, a1), R::InvalidValue);
    // A negative antenna height is refused.
    EXPECT_EQ(s.doc->RecordBaseCorrection(b->m_nID, "x", 0, 0, 0, -1.0f, 0, a1), R::InvalidValue);
    // Measure 2 lies outside the 0 and 1 that Reduced knows.
    EXPECT_EQ(s.doc->RecordBaseCorrection(b->m_nID, "x", 0, 0, 0, 1.0f, 2, a1), R::InvalidValue);
    // A slant height shorter than the antenna radius has no phase height.
    EXPECT_EQ(s.doc->RecordBaseCorrection(b->m_nID, "x", 0, 0, 0, 0.05f, 1, a1), R::NoPhaseHeight);
    // None of the refusals flagged the base.
    EXPECT_FALSE(b->m_bModified);
    // Once pending, the dialog shows the pending block: the same values again are no change.
    ASSERT_EQ(s.doc->RecordBaseCorrection(b->m_nID, "P", 1, 2, 3, 1.6f, 0, a1), R::Recorded);
    EXPECT_EQ(s.doc->RecordBaseCorrection(b->m_nID, "P", 1, 2, 3, 1.6f, 0, a1), R::Unchanged);
    // A damaged stored value reaching the re-application moves nothing.
    const float roverHeight = b->m_rovers[0]->m_fHeight;
    // A NaN current easting plays the part of a damaged stored value.
    b->m_dEasting = NAN;
    s.doc->ApplyBaseCorrection(b);
    EXPECT_EQ(b->m_rovers[0]->m_fHeight, roverHeight);
    // The rover is neither moved nor marked processed.
    EXPECT_FALSE(b->m_rovers[0]->m_bProcessed);
    EXPECT_EQ(s.doc->ProcessBase(99999), CVemiraGNSSDoc::BaseCommandResult::NotFound);
    EXPECT_EQ(s.doc->ResetBase(99999), CVemiraGNSSDoc::BaseCommandResult::NotFound);
    // None of the refusals showed a prompt.
    EXPECT_TRUE(s.prompt.shown.empty());
}

TEST(BaseCorrection, CorsPointIsNotCorrectable) {
    Session s;
    // The network sample, which contains a reference point flagged as CORS.
    ASSERT_TRUE(s.Import(std::string(VEMIRA_TEST_FIXTURES) + "/shared/sample-network.rw5"));
    CGPSBaseNokta* cors = nullptr;
    // The last flagged point found is the one checked.
    for (CGPSBaseNokta* b : s.Job()->m_bases)
        if (b->m_bCors) cors = b;
    ASSERT_NE(cors, nullptr);
    // Every entry point refuses the CORS point.
    EXPECT_FALSE(s.doc->CanCorrectBase(cors->m_nID));
    EXPECT_EQ(s.doc->RecordBaseCorrection(cors->m_nID, "x", 1, 2, 3, 1.5f, 0, AntennaOf(*s.doc, 1)),
              CVemiraGNSSDoc::BaseCorrectionResult::NotCorrectable);
    cors->m_bModified = true;  // even when flagged by hand
    EXPECT_EQ(s.doc->ProcessBase(cors->m_nID), CVemiraGNSSDoc::BaseCommandResult::NotAllowed);
    EXPECT_EQ(s.doc->ResetBase(cors->m_nID), CVemiraGNSSDoc::BaseCommandResult::NotAllowed);
    // With the CORS point forced to modified, the process-all command still processes nothing.
    EXPECT_EQ(s.doc->ProcessAllBases(), 0);
}

TEST(BaseCorrection, ZoneChangeBeforeProcessingKeepsTheDifferencesRight) {
    // After the job moved to another zone, correcting only the antenna height must not move the rovers
    // horizontally: the first-imported position is taken in the current zone.
    Session s;
    ASSERT_TRUE(s.Import(kRadio));
    // Looks for another zone of the same datum whose central meridian is no more than 3 degrees
    // from the job's current one.
    const DatumZone* other = nullptr;
    for (const DatumZone& z : DatumZoneTable())
        if (z.m_nDatum == s.Job()->m_datumZone.m_nDatum && z.m_nID != s.Job()->m_datumZone.m_nID &&
            std::fabs(z.m_fCentralMeridian - s.Job()->m_datumZone.m_fCentralMeridian) <= 3.0f) {
            other = &z;
            break;
        }
    ASSERT_NE(other, nullptr);
    // Moves the job into that zone before any correction is made.
    s.doc->SetJobDatumZone(s.Job(), *other);
    CGPSBaseNokta* b = s.Base("BASE1");
    std::vector<PointState> before;
    for (CGPSNokta* r : b->m_rovers) before.push_back(StateOf(*r));
    // The current grid position and height are passed back unchanged and only the antenna height
    // becomes 1.6. If the original position were taken in the import zone, the difference between
    // the two zones would show up as an offset and move the rovers.
    ASSERT_EQ(s.doc->RecordBaseCorrection(b->m_nID, b->m_strName, b->m_dEasting, b->m_dNorthing, b->m_fHeight, 1.6f, 0,
                                          b->m_anten),
              CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
    ASSERT_EQ(s.doc->ProcessBase(b->m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);
    for (size_t i = 0; i < b->m_rovers.size(); ++i) {
        EXPECT_NEAR(b->m_rovers[i]->m_dEasting, before[i].e, 1e-6);
        EXPECT_NEAR(b->m_rovers[i]->m_dNorthing, before[i].n, 1e-6);
        // Only the antenna change remains: 1.6605 - 1.5605 = 0.1.
        EXPECT_NEAR(b->m_rovers[i]->m_fHeight, before[i].h + 0.1, 1.5e-4);
    }
}
