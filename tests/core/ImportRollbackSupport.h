// Shared by the tests of imports that end part-way: what the document holds as text, a prompt and views
// that fail, jobs of marks set up twice, a session's edits, and a project of two such jobs with what each
// way its open may end leaves in the document.
#pragma once
#include "DocumentTestSupport.h"
#include "MemoryLimit.h"
#include "NumberText.h"
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace rollback {

using namespace doctest;

constexpr int kItrf33 = 3;

// What the document holds, as text, part by part.
struct Held {
    std::string counters;  // the id counters, the merged-away points kept, the matches
    std::string jobs;      // every job with its reference points and rovers
    std::string rows;      // the rover list and the output list
    std::string files;     // the working folder: names and sizes
    bool operator==(const Held&) const = default;
};

inline std::string PointText(const CGPSNokta& p) {
    return FormatC(" %s E%.17g N%.17g h%.9g lat%.17g lon%.17g zone%d p%d m%d d%d", p.m_strName.c_str(), p.m_dEasting,
                   p.m_dNorthing, double(p.m_fHeight), p.m_dLat, p.m_dLon, p.m_datumZone.m_nID, int(p.m_bProcessed),
                   int(p.m_bModified), int(p.m_bDeleted));
}

inline Held HeldBy(const CVemiraGNSSDoc& doc) {
    Held h;
    h.counters = FormatC("jobs %d points %d merged %zu matches %zu", doc.m_nJobCounter, doc.m_nPointCounter,
                         doc.MergedBaseCount(), doc.m_matches.size());
    for (const CJobHeader* job : doc.m_jobs) {
        h.jobs += FormatC("JOB %d %s %s %s zone%d link%d\n", job->m_nID, job->m_strName.c_str(),
                          job->m_strFileName.c_str(), job->m_strXmlName.c_str(), job->m_datumZone.m_nID,
                          job->m_nLinkType);
        for (const CGPSBaseNokta* b : job->m_bases) {
            h.jobs += FormatC("BASE %d", b->m_nID) + PointText(*b) + "\n";
            for (const CGPSNokta* r : b->m_rovers)
                h.jobs += FormatC("ROVER %d %d", r->m_nID, r->m_nBaseID) + PointText(*r) + "\n";
        }
    }
    for (const CGPSNokta* r : doc.m_rovers) h.rows += FormatC("ROW %d\n", r->m_nID);
    for (const OutputPoint& p : doc.m_outputPoints)
        h.rows += FormatC("OUT %d %s E%.17g N%.17g zone%d t%d\n", p.m_nID, p.m_strName.c_str(), p.m_dEasting,
                          p.m_dNorthing, p.m_datumZone.m_nID, int(p.IsTransformed()));
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(doc.m_strTempFolder, ec))
        files.push_back(e.path().filename().string() + " " + std::to_string(fs::file_size(e.path(), ec)));
    std::sort(files.begin(), files.end());
    for (const std::string& f : files) h.files += f + "\n";
    return h;
}

// Where two holdings differ first, for a failure message.
inline std::string FirstDifference(const Held& a, const Held& b) {
    auto first = [](const std::string& x, const std::string& y) {
        size_t at = 0;
        while (at < x.size() && at < y.size() && x[at] == y[at]) ++at;
        const size_t line = x.rfind('\n', at);
        const size_t from = line == std::string::npos ? 0 : line + 1;
        return "\"" + x.substr(from, 120) + "\" against \"" + y.substr(from, 120) + "\"";
    };
    if (a.counters != b.counters) return "counters " + first(a.counters, b.counters);
    if (a.jobs != b.jobs) return "jobs " + first(a.jobs, b.jobs);
    if (a.rows != b.rows) return "rows " + first(a.rows, b.rows);
    if (a.files != b.files) return "files " + first(a.files, b.files);
    return "nothing";
}

// A prompt that fails at the first message holding a fragment, as a message box may when memory has run
// out: it records the message, then throws.
class FailingPrompt : public ScriptedPrompt {
public:
    PromptAnswer Show(const std::string& text, PromptIcon icon, PromptButtons buttons,
                      const std::string& caption = {}) override {
        const PromptAnswer answer = ScriptedPrompt::Show(text, icon, buttons, caption);
        if (!failAt.empty() && text.find(failAt) != std::string::npos) {
            failAt.clear();
            throw std::runtime_error("ileti gösterilemedi");
        }
        return answer;
    }
    std::string failAt;
};

// Views whose all-points page fails to fill, once, when armed.
class FailingViews : public RecordingViews {
public:
    void FillAllPoints() override {
        RecordingViews::FillAllPoints();
        if (fail) {
            fail = false;
            throw std::bad_alloc();
        }
    }
    bool fail = false;
};

// A document whose prompt or views fail once when armed: the message that holds a text, or the filling of
// the all-points view. (The prompt and views outlive the document.)
struct FailingDocument {
    FailingDocument() {
        f.doc->SetPrompt(&prompt);
        f.doc->SetViews(&views);
    }
    void Arm(bool view, const std::string& message) {
        prompt.shown.clear();
        views.calls.clear();
        if (view)
            views.fail = true;
        else
            prompt.failAt = message;
    }
    FailingPrompt prompt;
    FailingViews views;
    DocFixture f;
};

// A radio job of `marks` marks, each set up twice in the same place (the import merges the second set-up
// into the first), with `rovers` rovers after each set-up; first a rover before any set-up, which a radio
// job cannot place (the import warns of it), when early.
inline std::string TwiceSetUpJob(int marks, int rovers, bool early = false) {
    std::string text = Header() + "--RTK Method: CMR+, UHF\n";
    if (early) text += "GPS,PN0,LA39.53,LN32.42,EL960.0,--ERKEN\n";
    int n = 0;
    for (int m = 0; m < marks; ++m) {
        // A second of latitude and longitude apart (the job file writes degrees, minutes and seconds).
        const double lat = 39.53 + m * 0.0001, lon = 32.42 + m * 0.0001;
        for (int twice = 0; twice < 2; ++twice) {
            text += FormatC("BP,PNR%d,LA%.12f,LN%.12f,EL957.8313,AG1.500,PA0.000,--\n", m + 1, lat, lon);
            text += "--Entered Rover HR: 2.0000 m, Vertical\n";
            for (int r = 0; r < rovers; ++r, ++n)
                text += FormatC("GPS,PN%d,LA%.12f,LN%.12f,EL960.1000,--A\n", n + 1, lat + 1e-7 * (r + 1),
                                lon + 1e-5 * (twice + 1));
        }
    }
    return text;
}

// A session's work on the last job: its first reference point corrected and processed, every 50th rover
// renamed to a name of 199 of the costliest characters, one rover deleted, and the job moved into the
// next zone when `zone`.
inline void EditJob(CVemiraGNSSDoc& doc, bool zone) {
    CJobHeader* job = doc.m_jobs.back();
    const CGPSBaseNokta* b = job->m_bases.at(0);
    ASSERT_EQ(doc.RecordBaseCorrection(b->m_nID, "DUZELTILDI", b->m_dOrigEasting + 0.5, b->m_dOrigNorthing - 0.25,
                                       b->m_fOrigHeight, 1.75f, 0, b->m_anten),
              CVemiraGNSSDoc::BaseCorrectionResult::Recorded);
    ASSERT_EQ(doc.ProcessBase(b->m_nID), CVemiraGNSSDoc::BaseCommandResult::Done);
    int renamed = 0;
    for (CGPSBaseNokta* base : job->m_bases)
        for (size_t i = 0; i < base->m_rovers.size(); i += 50) {
            base->m_rovers[i]->m_strName = WorstPointName(std::to_string(++renamed) + "-", 199);
            base->m_rovers[i]->m_bModified = true;
        }
    ASSERT_NE(doc.DeleteRover(job->m_bases.at(1)->m_nID, job->m_bases.at(1)->m_rovers.at(0)->m_nID), nullptr);
    if (!zone) return;
    job->m_targetDatumZone = *FindDatumZoneById(job->m_datumZone.m_nID + 1);
    job->m_bZoneChangePending = true;
    ASSERT_TRUE(doc.ApplyJobZoneChange(job));
}

// Whether the job holds EditJob's work.
inline bool HoldsTheEdits(const CJobHeader& job, bool zone) {
    const std::string& name = job.m_bases.at(0)->m_rovers.at(0)->m_strName;
    return job.m_datumZone.m_nID == (zone ? kItrf33 + 1 : kItrf33) && job.m_bases.at(0)->m_strName == "DUZELTILDI" &&
           job.m_bases.at(0)->m_bProcessed && job.m_bases.at(1)->m_rovers.at(0)->m_bDeleted &&
           std::count_if(name.begin(), name.end(), [](char c) { return (c & 0xC0) != 0x80; }) == 199;
}

// The sample radio job open, its output in another zone: the work a project's open finds open.
inline void OpenSampleJob(DocFixture& f) {
    ASSERT_TRUE(f.doc->OnOpenDocument(SourceRes("samples/radio.rw5")));
    ASSERT_TRUE(f.doc->ApplyOutputDatumZone(f.doc->m_jobs.front()->m_datumZone, kItrf33, 0));
}

// Holdings are handed from a child process to the test through files.
inline void WriteHeld(const std::string& prefix, const Held& h) {
    WriteFile(prefix + ".counters", h.counters);
    WriteFile(prefix + ".jobs", h.jobs);
    WriteFile(prefix + ".rows", h.rows);
    WriteFile(prefix + ".files", h.files);
}
inline Held ReadHeld(const std::string& prefix) {
    return {ReadFile(prefix + ".counters"), ReadFile(prefix + ".jobs"), ReadFile(prefix + ".rows"),
            ReadFile(prefix + ".files")};
}

// A project of two jobs of marks set up twice, "birinci.rw5" and "ikinci.rw5", each with EditJob's work
// (the second moved into another zone), and what its open leaves in a document that held the sample job,
// for every way the open may end.
struct TwoJobProject {
    std::string path;
    Held kept;        // refused before it closed the sample job: the sample job as it was
    Held opened;      // both jobs with every edit
    Held firstOnly;   // the second job's import failed: the first job, as if the second had never been read
    Held secondOnly;  // the first job's import failed: the second job, as if the first had never been read
    Held nothing;     // neither came in: the sample job closed, the project's files unpacked

    enum Outcome { kOpened = 10, kFirstOnly, kSecondOnly, kNothing, kRefusedKept, kClosedRefused, kOther };
    static char Letter(int outcome) { return "OFSNRCX"[std::clamp(outcome, int(kOpened), int(kOther)) - kOpened]; }

    // The outcome of an open of the project (ok: what it returned) in a document that held the sample job,
    // with the messages shown; kOther, after printing what differs, when the document holds anything else.
    int Classify(const CVemiraGNSSDoc& doc, bool ok, const ScriptedPrompt& prompt) const {
        const Held now = HeldBy(doc);
        const std::string failed = "projesindeki şu işler açılamadı:";
        if (ok && now == opened && prompt.CountShown(failed) == 0) return kOpened;
        if (ok && now == firstOnly && prompt.CountShown(failed + "\nikinci.rw5") == 1) return kFirstOnly;
        if (ok && now == secondOnly && prompt.CountShown(failed + "\nbirinci.rw5") == 1) return kSecondOnly;
        if (!ok && now == nothing && prompt.CountShown(failed + "\nbirinci.rw5\nikinci.rw5") == 1) return kNothing;
        if (!ok && now == kept) return kRefusedKept;
        // Closed, then refused for want of memory before a job was imported.
        if (!ok && now.counters == kept.counters && now.jobs.empty() && now.rows.empty() &&
            prompt.CountShown("Bellek yetmedi.") == 1)
            return kClosedRefused;
        const Held& like = ok ? (now.jobs.size() > firstOnly.jobs.size() ? opened : firstOnly)
                              : (now.jobs.empty() ? nothing : kept);
        std::fprintf(stderr, "open %s; the document differs in %s\n", ok ? "true" : "false",
                     FirstDifference(now, like).c_str());
        for (const ScriptedPrompt::Shown& s : prompt.shown) std::fprintf(stderr, "shown: %s\n", s.text.c_str());
        return kOther;
    }
};

// Writes the project of two jobs of marks set up twice, each mark with `rovers` rovers after each of its
// set-ups, into the folder, and finds what its opens leave, in a child process (the test process stays
// as small as it was). Empty path when that failed.
inline TwoJobProject MakeTwoJobProject(const TempFolder& t, int firstMarks, int secondMarks, int rovers) {
    const std::string first = WriteFile(t.File("birinci.rw5"), TwiceSetUpJob(firstMarks, rovers));
    const std::string second = WriteFile(t.File("ikinci.rw5"), TwiceSetUpJob(secondMarks, rovers));
    const std::string both = t.File("ikisi.vemira"), firstAlone = t.File("birinci.vemira"),
                      secondAlone = t.File("ikinci.vemira");
    const int made = testsupport::RunWithMemoryLimit(1ull << 40, [&] {
        // The projects: the first job alone, both, and the second alone, each job with the same work.
        DocFixture s;
        if (!s.doc->OnOpenDocument(first)) return false;
        EditJob(*s.doc, false);
        if (::testing::Test::HasFailure() || !s.doc->SaveProject(firstAlone)) return false;
        if (!s.doc->OnOpenDocument(second)) return false;
        EditJob(*s.doc, true);
        if (::testing::Test::HasFailure() || !s.doc->SaveProject(both)) return false;
        DocFixture s2;
        if (!s2.doc->OnOpenDocument(second)) return false;
        EditJob(*s2.doc, true);
        if (::testing::Test::HasFailure() || !s2.doc->SaveProject(secondAlone)) return false;
        // Their opens with memory enough over the sample job: every edit back.
        for (const std::string& p : {firstAlone, both, secondAlone}) {
            DocFixture whole;
            OpenSampleJob(whole);
            const Held kept = HeldBy(*whole.doc);
            const size_t keptMerged = whole.doc->MergedBaseCount();
            if (!whole.doc->OpenProject(p)) return false;
            WriteHeld(t.File("kept"), kept);
            WriteHeld(p, HeldBy(*whole.doc));
            const std::vector<CJobHeader*>& jobs = whole.doc->m_jobs;
            const size_t marks = p == both ? firstMarks + secondMarks : p == firstAlone ? firstMarks : secondMarks;
            if (jobs.size() != (p == both ? 2u : 1u) || !HoldsTheEdits(*jobs[0], p == secondAlone) ||
                (p == both && !HoldsTheEdits(*jobs[1], true)) || whole.doc->MergedBaseCount() != keptMerged + marks ||
                whole.doc->m_rovers.size() != marks * 2 * rovers - jobs.size())
                return false;
        }
        return true;
    });
    TwoJobProject p;
    if (made != 0) return p;
    p.path = both;
    p.kept = ReadHeld(t.File("kept"));
    p.opened = ReadHeld(both);
    const Held a = ReadHeld(firstAlone), b = ReadHeld(secondAlone);
    p.firstOnly = {a.counters, a.jobs, a.rows, p.opened.files};
    p.secondOnly = {b.counters, b.jobs, b.rows, p.opened.files};
    p.nothing = {p.kept.counters, "", "", p.opened.files};
    // The second job's import changed nothing of the first.
    EXPECT_EQ(p.opened.jobs.rfind(a.jobs, 0), 0u);
    return p;
}

} // namespace rollback
