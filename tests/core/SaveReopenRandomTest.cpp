// Save and reopen with random work: seeded scripts import radio, network and depth jobs (several reference
// points, repeated set-ups, a job whose import asks for its zone, rovers far from their reference point, a
// job whose marks are set up again and again, exactly or a fraction of a millimetre to a few apart),
// correct and process reference points (names with Turkish letters and commas, other antenna set-ups),
// reset them, correct a set-up onto another one's coordinates or just beside them, change zones (near, back
// to the file's zone, far away), rename rovers, change their antenna and transducer heights, undo those
// edits, delete rovers, merge reference points (before and after zone changes) and match. Then the
// project is saved and opened in a fresh document: every value the grids, the output page (in the jobs'
// own system, ED-50 or UTM) and the matching print, at full precision, must be the session's, and saving
// the reopened project must give the same container byte for byte.
//
// Parameters (environment): VEMIRA_REOPEN_SEED (first script's seed), VEMIRA_REOPEN_SCRIPTS (how many;
// VEMIRA_REOPEN_SETUP_SCRIPTS for the scripts of set-up jobs alone),
// VEMIRA_REOPEN_KINDS ("all", or a comma list of the operation kinds to use, by the names of kKinds;
// default: every kind but those of kAwaitingMend). A failure names the script's seed, its operations and the first value that
// differs.
#include "DocumentTestSupport.h"
#include "DatumZone.h"
#include "MatchLimits.h"
#include "NumberText.h"
#include "ZipArchive.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sstream>

using namespace doctest;

namespace {

// ---- Operation kinds ----

enum class Kind {
    Radio,             // import the sample radio job (two reference points)
    Network,           // import the sample network job
    Depth,             // import the sample depth job
    SetupsApart,       // import a radio job whose repeated set-ups are not next to each other
    FarRovers,         // import a job whose rovers are 25 km from their reference point
    ZoneQuestion,      // import a job whose header names another zone than its points; the question answered
    UnreducedSlant,    // import a depth job whose rover's slant height is below its antenna radius
    Remeasured,        // import a job whose marks are set up again and again (rover names repeat across them)
    Correct,           // record a reference point correction (position, name)
    Snap,              // a set-up corrected onto another one's coordinates, or just beside them, and processed
    BaseAntenna,       // record a correction of the reference point's antenna set-up
    Process,           // process one pending reference point, or all of a job
    Reset,             // reset a corrected reference point (the correction undone)
    ResetEdited,       // reset a reference point whose rovers were edited
    ZoneAway,          // change a job's zone to another system near its points
    ZoneBack,          // change a job's zone back to the file's zone
    ZoneFar,           // change a job's zone to one far from its points
    ZoneNetworkProcessed,  // any zone change of a network job holding a processed correction
    ZoneBackProcessed,     // the zone back to the file's with a correction processed in another zone
    ZoneAwayProcessed,     // the zone away (near or far) from a radio job holding a processed correction
    ZoneFarEdited,         // a far zone for a job holding edited rovers
    ZoneEdited,            // the zone away or back for a job holding edited rovers
    ZoneMerged,            // any zone change of a job whose reference points the user merged
    Rename,            // rename a rover (Turkish letters, commas)
    RoverAntenna,      // change rovers' antenna heights
    Transducer,        // change the transducer height of a rover whose antenna height was edited
    TransducerAlone,   // change the transducer height of a rover with no other edit
    TransducerUnreduced,  // the transducer height of a rover whose slant height has no phase height
    UndoRoverEdit,     // a rover edited before: back to its first name and antenna height, or another height
    EditFar,           // a rover edit in a job whose zone is far from its points
    Delete,            // delete a rover
    DeleteEdited,      // delete a rover whose name or antenna height was edited
    Merge,             // correct a set-up onto another one and merge them
    MergeBases,        // the grid's merge of a job's identical set-ups as they stand
    ProcessMerged,     // process or reset a reference point that set-ups were merged into
    Match,             // a matching run
};

struct KindName {
    Kind kind;
    const char* name;
};

const KindName kKinds[] = {
    {Kind::Radio, "radio"},
    {Kind::Network, "network"},
    {Kind::Depth, "depth"},
    {Kind::SetupsApart, "setups-apart"},
    {Kind::FarRovers, "far-rovers"},
    {Kind::ZoneQuestion, "zone-question"},
    {Kind::UnreducedSlant, "unreduced-slant"},
    {Kind::Remeasured, "remeasured"},
    {Kind::Correct, "correct"},
    {Kind::Snap, "snap"},
    {Kind::BaseAntenna, "base-antenna"},
    {Kind::Process, "process"},
    {Kind::Reset, "reset"},
    {Kind::ResetEdited, "reset-edited"},
    {Kind::ZoneAway, "zone-away"},
    {Kind::ZoneBack, "zone-back"},
    {Kind::ZoneFar, "zone-far"},
    {Kind::ZoneNetworkProcessed, "zone-network-processed"},
    {Kind::ZoneBackProcessed, "zone-back-processed"},
    {Kind::ZoneAwayProcessed, "zone-away-processed"},
    {Kind::ZoneFarEdited, "zone-far-edited"},
    {Kind::ZoneEdited, "zone-edited"},
    {Kind::ZoneMerged, "zone-merged"},
    {Kind::Rename, "rename"},
    {Kind::RoverAntenna, "rover-antenna"},
    {Kind::Transducer, "transducer"},
    {Kind::TransducerAlone, "transducer-alone"},
    {Kind::TransducerUnreduced, "transducer-unreduced"},
    {Kind::UndoRoverEdit, "undo-rover-edit"},
    {Kind::EditFar, "edit-far"},
    {Kind::Delete, "delete"},
    {Kind::DeleteEdited, "delete-edited"},
    {Kind::Merge, "merge"},
    {Kind::MergeBases, "merge-bases"},
    {Kind::ProcessMerged, "process-merged"},
    {Kind::Match, "match"},
};

// Kinds switched off by default until what they find is mended; VEMIRA_REOPEN_KINDS=all runs them too.
// (None now; a kind whose fault is found and not yet mended is named here with what it finds.)
const std::set<std::string> kAwaitingMend = {};

const char* NameOf(Kind k) {
    for (const KindName& n : kKinds)
        if (n.kind == k) return n.name;
    return "?";
}

std::set<Kind> EnabledKinds() {
    const char* given = std::getenv("VEMIRA_REOPEN_KINDS");
    std::set<Kind> out;
    if (given && std::string(given) != "all") {
        std::stringstream list(given);
        std::string name;
        while (std::getline(list, name, ','))
            for (const KindName& n : kKinds)
                if (name == n.name) out.insert(n.kind);
        return out;
    }
    for (const KindName& n : kKinds)
        if (given || !kAwaitingMend.count(n.name)) out.insert(n.kind);
    return out;
}

long EnvNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    return end && *end == '\0' ? n : fallback;
}

// ---- What the document prints, at full precision ----

std::string Point(const CGPSNokta& p) {
    return FormatC("\"%s\" %.17g %.17g %.9g %.17g %.17g %.17g %.17g %.17g ant %.9g/%.9g/%d/%d", p.m_strName.c_str(),
                  p.m_dEasting, p.m_dNorthing, p.m_fHeight, p.m_dLat, p.m_dLon, p.m_dX, p.m_dY, p.m_dZ,
                  p.m_fAntennaHeight, p.m_fPhaseHeight, p.m_nAntennaMeasure, p.m_anten.m_nID);
}

// One line per job, reference point, rover, output row and matched pair; the output rows in the output
// system with that id (0: the jobs' own) and the pairs of a matching run with the tolerance.
std::vector<std::string> Printed(CVemiraGNSSDoc& doc, int outputZoneId, double tolerance) {
    std::vector<std::string> out;
    for (const CJobHeader* job : doc.m_jobs) {
        out.push_back(FormatC("JOB %d \"%s\" link %d zone %d", job->m_nID, job->m_strName.c_str(), job->m_nLinkType,
                             job->m_datumZone.m_nID));
        for (const CGPSBaseNokta* b : job->m_bases) {
            out.push_back(FormatC("BASE %d ", b->m_nID) + Point(*b) + FormatC(" processed %d", b->m_bProcessed));
            for (const CGPSNokta* r : b->m_rovers)
                // A deleted rover is shown nowhere: only that it is deleted.
                out.push_back(r->m_bDeleted ? FormatC("ROVER %d deleted", r->m_nID) :
                              FormatC("ROVER %d of %d ", r->m_nID, r->m_nBaseID) + Point(*r) +
                              FormatC(" flags %d%d%d depth %.9g %.9g %.9g %.9g", r->m_bProcessed, r->m_bModified,
                                     r->m_bDeleted, r->m_fTransducerHeight, r->m_fWaterSurfaceHeight,
                                     r->m_fBottomHeight, r->m_fDepth));
        }
    }
    if (outputZoneId != 0 && !doc.m_jobs.empty())
        doc.ApplyOutputDatumZone(doc.m_jobs.front()->m_datumZone, outputZoneId - 1, 0);
    int row = 0;
    for (const OutputPoint& p : doc.m_outputPoints)
        out.push_back(FormatC("ROW %d id %d \"%s\" \"%s\" %.17g %.17g %.9g %.17g %.17g %.17g %.17g %.17g zone %d", ++row,
                             p.m_nID, p.m_strName.c_str(), p.m_strCode.c_str(), p.m_dEasting, p.m_dNorthing,
                             p.m_fHeight, p.m_dLat, p.m_dLon, p.m_dX, p.m_dY, p.m_dZ, p.m_datumZone.m_nID));
    doc.m_dMatchTolerance = tolerance;
    doc.MatchPoints();
    const MatchLimits limits = MatchLimitsOf(doc);
    for (const CEslesenNokta& m : doc.m_matches)
        out.push_back(FormatC("PAIR %d %d %d %.17g %.17g %.17g %.17g group %d %s", m.m_nIndex, m.ID1(), m.ID2(), m.DE(),
                             m.DN(), m.DH(), m.Hours(), m.m_nGroup, CheckMatchLimits(m, limits).Letters().c_str()));
    return out;
}

// The first line that differs, both versions; empty when they are the same.
std::string FirstDifference(const std::vector<std::string>& session, const std::vector<std::string>& reopened) {
    for (size_t i = 0; i < std::max(session.size(), reopened.size()); ++i) {
        const std::string a = i < session.size() ? session[i] : "(none)";
        const std::string b = i < reopened.size() ? reopened[i] : "(none)";
        if (a != b) return FormatC("line %zu\n  session: ", i + 1) + a + "\n  reopen:  " + b;
    }
    return {};
}

// The entries of a project's container: name, type and flag, then the bytes. The working folder each
// entry record also names is the saving document's own and is left out.
std::vector<std::string> Entries(const std::string& project) {
    std::string bytes, error;
    if (!ReadSingleMemberZip(project, "vmracab", size_t(1) << 30, bytes, error)) return {"unreadable: " + error};
    auto int32At = [&](size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = v * 256 + static_cast<unsigned char>(bytes[at + size_t(i)]);
        return static_cast<int32_t>(v);
    };
    const size_t header = 516, record = 784;
    if (bytes.size() < header) return {"no container header"};
    std::vector<std::string> out = {bytes.substr(0, header)};
    for (int32_t i = 0; i < int32At(512) && header + record * size_t(i + 1) <= bytes.size(); ++i) {
        const size_t rec = header + record * size_t(i);
        const size_t at = size_t(int32At(rec)), size = size_t(int32At(rec + 4));
        out.push_back(FormatC("%s (%s, %d): ", bytes.c_str() + rec + 8, bytes.c_str() + rec + 524, int32At(rec + 780)) +
                      (at <= bytes.size() ? bytes.substr(at, size) : std::string()));
    }
    return out;
}

// Where the second save's container first differs from the first's: the entry and its first differing line.
std::string ContainerDifference(const std::string& first, const std::string& second) {
    const std::vector<std::string> a = Entries(first), b = Entries(second);
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
        if (x == y) continue;
        std::stringstream p(x), q(y);
        std::string lx, ly;
        for (int line = 1;; ++line) {
            const bool more = static_cast<bool>(std::getline(p, lx)) | static_cast<bool>(std::getline(q, ly));
            if (!more) break;
            if (lx != ly)
                return FormatC("the second save differs in entry %zu, line %d\n  first:  ", i, line) + lx +
                       "\n  second: " + ly;
            lx.clear(), ly.clear();
        }
        return FormatC("the second save differs in entry %zu", i);
    }
    return {};
}

// ---- The random scripts ----

const char* const kNames[] = {"ŞİŞLİ-4", "çeşme,B", "ĞÜÖ ıi", "İZMİT, 2", "Ağaç,köşe,ç", "ölçü-ÇŞĞ", "a,b"};

class Script {
public:
    Script(unsigned seed, const std::set<Kind>& enabled, DocFixture& f) : m_rng(seed), m_enabled(enabled), m_f(f) {}

    // Runs a random number of operations; the first one imports a job.
    void Run() {
        const std::vector<Kind> imports = Pick({Kind::Radio, Kind::Network, Kind::Depth, Kind::SetupsApart,
                                                Kind::FarRovers, Kind::ZoneQuestion, Kind::UnreducedSlant,
                                                Kind::Remeasured});
        if (imports.empty()) return;
        const int jobs = 1 + Int(0, 2);
        for (int j = 0; j < jobs; ++j) Import(imports[Index(imports.size())]);
        std::vector<Kind> all;
        for (const KindName& n : kKinds)
            if (m_enabled.count(n.kind)) all.push_back(n.kind);
        const int operations = Int(4, 16);
        for (int i = 0; i < operations && !m_f.doc->m_jobs.empty(); ++i) Do(all[Index(all.size())]);
    }

    std::vector<std::string> log;

private:
    std::vector<Kind> Pick(std::initializer_list<Kind> kinds) const {
        std::vector<Kind> out;
        for (Kind k : kinds)
            if (m_enabled.count(k)) out.push_back(k);
        return out;
    }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    size_t Index(size_t n) { return static_cast<size_t>(Int(0, static_cast<int>(n) - 1)); }
    bool Chance(int percent) { return Int(1, 100) <= percent; }
    // A value typed to the millimetre.
    double Millimetres(double lo, double hi) { return Int(int(lo * 1000), int(hi * 1000)) / 1000.0; }
    bool On(Kind k) const { return m_enabled.count(k) > 0; }
    void Note(Kind k, const std::string& what) { log.push_back(std::string(NameOf(k)) + (what.empty() ? "" : " ") + what); }

    CVemiraGNSSDoc& Doc() { return *m_f.doc; }
    CJobHeader* AnyJob() { return Doc().m_jobs[Index(Doc().m_jobs.size())]; }
    std::vector<CGPSBaseNokta*> Correctable(const CJobHeader* job) {
        std::vector<CGPSBaseNokta*> out;
        for (CGPSBaseNokta* b : job->m_bases)
            if (Doc().CanCorrectBase(b->m_nID)) out.push_back(b);
        return out;
    }
    // Live rovers of every job, or of depth jobs only.
    std::vector<CGPSNokta*> Rovers(bool depthOnly) {
        std::vector<CGPSNokta*> out;
        for (const OutputPoint& row : Doc().m_outputPoints)
            if (!depthOnly || row.Job()->m_bDepthSounder) out.push_back(const_cast<CGPSNokta*>(&row.Rover()));
        return out;
    }
    static bool HasProcessed(const CJobHeader* job) {
        return std::any_of(job->m_bases.begin(), job->m_bases.end(), [](const CGPSBaseNokta* b) { return b->m_bProcessed; });
    }
    static bool HasEdits(const CJobHeader* job) {
        for (const CGPSBaseNokta* b : job->m_bases)
            for (const CGPSNokta* r : b->m_rovers)
                if (r->m_bModified) return true;
        return false;
    }
    // A reference point holding the rovers of set-ups merged into it (a network job's rovers refer to its
    // "$CORS$" point instead).
    static bool HoldsMerged(const CGPSBaseNokta* b) {
        return b->m_nLinkType != LINK_NETWORK &&
               std::any_of(b->m_rovers.begin(), b->m_rovers.end(), [b](const CGPSNokta* r) { return r->m_nBaseID != b->m_nID; });
    }
    // Processing (or resetting) the point is of its own kind when set-ups were merged into it.
    bool MayProcess(const CGPSBaseNokta* b) { return !HoldsMerged(b) || On(Kind::ProcessMerged); }
    Kind ProcessKind(const CGPSBaseNokta* b, Kind plain) { return HoldsMerged(b) ? Kind::ProcessMerged : plain; }
    static bool Unreduced(const CGPSNokta& r) { return !CVemiraGNSSDoc::RoverPhaseHeight(r, r.m_fAntennaHeight); }

    void Import(Kind k) {
        std::string path;
        switch (k) {
        case Kind::Radio: path = SourceRes("samples/radio.rw5"); break;
        case Kind::Network: path = SourceRes("samples/network.rw5"); break;
        case Kind::Depth: path = SourceRes("samples/depth.rw5"); break;
        case Kind::SetupsApart: path = Fixture("reopen/setups-apart.rw5"); break;
        case Kind::FarRovers: path = Fixture("reopen/far-rovers.rw5"); break;
        case Kind::UnreducedSlant: path = Fixture("reopen/unreduced-slant.rw5"); break;
        case Kind::Remeasured: {
            path = m_f.work.File(FormatC("remeasured%d.rw5", ++m_remeasured));
            const int setups = RemeasuredJob(path);
            Note(k, FormatC("%d set-ups", setups));
            break;
        }
        case Kind::ZoneQuestion: {
            // The file says zone 30; its points lie in zone 33: the answer keeps 30, takes 33 or ED-50 33.
            const int answers[] = {2, 3, 19};
            const int answer = answers[Index(3)];
            m_f.chooser.answers.push_back(answer);
            path = Fixture("reopen/zone-question.rw5");
            Note(k, FormatC("answer %d", answer));
            break;
        }
        default: return;
        }
        if (k != Kind::ZoneQuestion && k != Kind::Remeasured) Note(k, "");
        if (!Doc().OnOpenDocument(path)) log.back() += " (not imported)";
    }

    void Do(Kind k) {
        switch (k) {
        case Kind::Radio: case Kind::Network: case Kind::Depth: case Kind::SetupsApart: case Kind::FarRovers:
        case Kind::ZoneQuestion: case Kind::UnreducedSlant: case Kind::Remeasured:
            if (Doc().m_jobs.size() < 4) Import(k);
            return;
        case Kind::Correct: case Kind::BaseAntenna: return Correct(k);
        case Kind::Snap: return Snap();
        case Kind::Process: case Kind::ProcessMerged: return Process();
        case Kind::Reset: case Kind::ResetEdited: return Reset();
        case Kind::ZoneAway: case Kind::ZoneBack: case Kind::ZoneFar: return ChangeZone(k);
        case Kind::Rename: case Kind::RoverAntenna: case Kind::UndoRoverEdit: case Kind::EditFar: return EditRover(k);
        case Kind::Transducer: case Kind::TransducerAlone: case Kind::TransducerUnreduced: return Transducer();
        case Kind::Delete: case Kind::DeleteEdited: return Delete();
        case Kind::Merge: return Merge();
        case Kind::MergeBases: return MergeBases();
        case Kind::Match: {
            const double tolerances[] = {0.05, 1.0, 300.0};
            Doc().m_dMatchTolerance = tolerances[Index(3)];
            Doc().MatchPoints();
            Note(k, FormatC("%g", Doc().m_dMatchTolerance));
            return;
        }
        default: return;  // the kinds that only classify
        }
    }

    // A radio job whose two marks are set up again and again: most set-ups repeat the mark exactly, others
    // stand a fraction of a millimetre to a few millimetres from it (so that the import merges some and
    // keeps others apart, all within the same metre); some rovers bear names other set-ups' rovers bear too.
    // The number of set-ups.
    int RemeasuredJob(const std::string& path) {
        struct Mark {
            const char* name;
            double lat, lon, el, ag;
        };
        static const Mark kMarks[] = {{"R1", 39.542213460000, 32.473318950000, 905.1734, 1.65},
                                      {"R2", 39.544018220000, 32.475410370000, 911.0455, 1.72}};
        static const std::string kHead =
            "JB,NMTEKRAR,DT06-14-2024,TM08:12:40\r\nMO,AD0,UN2,SF1.00000000,EC0,EO0.0,AU0\r\n"
            "--Vemira Saha Yaz\xfdl\xfdm\xfd 3.2, Al\xfd" "c\xfd: ZR200\r\n"
            "--Antenna Type: [ZRA-200],RA=0.0935m,SHMP=0.0000m,L1=0.0605m,L2=0.0605m\r\n"
            "--User Defined: T\xfcrkiye/ITRF/3 Derece-Dilim 33\r\n--RTK Method: CMR+, UHF\r\n"
            "--Entered Base HR: 1.6500 m, Vertical\r\n";
        const int counts[] = {2, 3, 4, 5, 8, 12, 40};
        const int setups = counts[Index(std::size(counts))];
        auto pick = [&](std::initializer_list<double> values) {
            const double v = *(values.begin() + static_cast<std::ptrdiff_t>(Index(values.size())));
            return Chance(50) ? v : -v;
        };
        std::string text = kHead;
        int rover = 1;
        for (int i = 0; i < setups; ++i) {
            const Mark& m = kMarks[Chance(75) ? 0 : 1];
            double lat = m.lat, lon = m.lon, el = m.el;
            const int r = Int(1, 100);
            if (r > 55 && r <= 70) lat += pick({1, 5, 8, 9, 10, 12, 50}) * 1e-9;
            else if (r > 70 && r <= 80) lon += pick({1, 5, 9, 11, 12, 13, 50}) * 1e-9;
            else if (r > 80 && r <= 90) el += pick({0.0001, 0.0005, 0.0009, 0.001, 0.0011, 0.002});
            else if (r > 90) lat += Int(-100, 100) * 1e-9, el += Int(-20, 20) * 1e-4;
            text += FormatC("BP,PN%s,LA%.12f,LN%.12f,EL%.4f,AG%.4f,PA0.0000,ATAPC,SRROVER,--kurulum %d\r\n", m.name, lat,
                            lon, el, m.ag, i + 1);
            if (!Chance(60)) continue;
            text += FormatC("LS,HI%.4f,HR2.0000\r\n", m.ag);
            for (int k = Int(1, 3); k > 0; --k, ++rover) {
                const int which = Int(0, 3);
                const std::string name = which < 2 ? std::to_string(rover) : which == 2 ? "K1" : "K2";
                text += FormatC("GPS,PN%s,LA%.12f,LN%.12f,EL%.4f,--R%d\r\n", name.c_str(), lat + Int(10, 300) * 1e-6,
                                lon + Int(10, 300) * 1e-6, el + Int(-2000, 2000) * 1e-3, rover);
            }
        }
        text += "--\xdd\xfe bitti.\r\n";
        WriteFile(path, text);
        return setups;
    }

    // A set-up corrected onto another one of its job: on its coordinates, or a fraction of a millimetre to
    // a millimetre beside them; processed.
    void Snap() {
        CJobHeader* job = AnyJob();
        const std::vector<CGPSBaseNokta*> bases = Correctable(job);
        if (bases.size() < 2) return;
        CGPSBaseNokta* a = bases[Index(bases.size())];
        CGPSBaseNokta* b = bases[Index(bases.size())];
        if (a == b || !MayProcess(b)) return;
        const double offsets[] = {0, 0, 0, 0.0004, 0.0009, 0.0011};
        const double d = offsets[Index(std::size(offsets))];
        const auto result = Doc().RecordBaseCorrection(b->m_nID, b->m_strName, a->m_dEasting + d, a->m_dNorthing,
                                                       a->m_fHeight, b->m_fAntennaHeight, b->m_nAntennaMeasure,
                                                       b->m_anten);
        Note(Kind::Snap, FormatC("base %d onto %d %+.4f -> %d", b->m_nID, a->m_nID, d, static_cast<int>(result)));
        if (b->m_bModified) Doc().ProcessBase(b->m_nID);
    }

    // The grid's merge of the identical set-ups of a radio job, as they stand.
    void MergeBases() {
        CJobHeader* job = AnyJob();
        if (job->m_nLinkType == LINK_NETWORK || !Doc().ConfirmDiscardMatches()) return;
        const size_t before = job->m_bases.size();
        Doc().MergeDuplicateBases(job);
        Doc().ResetMatching();
        Note(Kind::MergeBases, FormatC("job %d: %zu -> %zu", job->m_nID, before, job->m_bases.size()));
        if (job->m_bases.size() < before) m_userMerged.insert(job->m_nID);
    }

    void Correct(Kind k) {
        CJobHeader* job = AnyJob();
        const std::vector<CGPSBaseNokta*> bases = Correctable(job);
        if (bases.empty()) return;
        CGPSBaseNokta* b = bases[Index(bases.size())];
        std::string name = b->m_strName;
        double e = b->m_dEasting, n = b->m_dNorthing;
        float h = b->m_fHeight, antennaHeight = b->m_fAntennaHeight;
        int measure = b->m_nAntennaMeasure;
        CAnten antenna = b->m_anten;
        if (k == Kind::Correct) {
            if (Chance(50)) name = kNames[Index(std::size(kNames))];
            e = b->m_dOrigEasting + Millimetres(-1, 1);
            n = b->m_dOrigNorthing + Millimetres(-1, 1);
            h = b->m_fOrigHeight + static_cast<float>(Millimetres(-0.5, 0.5));
        } else {
            antennaHeight = static_cast<float>(Millimetres(0.2, 2.5));
            measure = Int(0, 1);
            if (Chance(50) && !Doc().m_antennas.empty()) antenna = *Doc().m_antennas[Index(Doc().m_antennas.size())];
        }
        const auto result = Doc().RecordBaseCorrection(b->m_nID, name, e, n, h, antennaHeight, measure, antenna);
        Note(k, FormatC("base %d \"%s\" %.3f %.3f %.3f ant %.3f/%d/%d -> %d", b->m_nID, name.c_str(), e, n, h,
                       antennaHeight, measure, antenna.m_nID, static_cast<int>(result)));
        if (On(Kind::Process) && Chance(60) && b->m_bModified && MayProcess(b)) {
            Note(ProcessKind(b, Kind::Process), FormatC("base %d", b->m_nID));
            Doc().ProcessBase(b->m_nID);
        }
    }

    void Process() {
        CJobHeader* job = AnyJob();
        const bool anyMerged = std::any_of(job->m_bases.begin(), job->m_bases.end(), HoldsMerged);
        if (Chance(30) && (!anyMerged || On(Kind::ProcessMerged))) {
            Note(anyMerged ? Kind::ProcessMerged : Kind::Process,
                 FormatC("all of job %d -> %d", job->m_nID, Doc().ProcessAllBases(job->m_nID)));
            return;
        }
        for (CGPSBaseNokta* b : job->m_bases)
            if (b->m_bModified && MayProcess(b)) {
                Note(ProcessKind(b, Kind::Process), FormatC("base %d", b->m_nID));
                Doc().ProcessBase(b->m_nID);
                return;
            }
    }

    void Reset() {
        CJobHeader* job = AnyJob();
        for (CGPSBaseNokta* b : Correctable(job))
            if ((b->m_bProcessed || b->m_bModified) && MayProcess(b)) {
                const bool edited = std::any_of(b->m_rovers.begin(), b->m_rovers.end(),
                                                [](const CGPSNokta* r) { return r->m_bModified; });
                const Kind kind = ProcessKind(b, edited ? Kind::ResetEdited : Kind::Reset);
                if (!On(kind)) return;
                Note(kind, FormatC("base %d", b->m_nID));
                Doc().ResetBase(b->m_nID);
                return;
            }
    }

    void ChangeZone(Kind k) {
        CJobHeader* job = AnyJob();
        const DatumZone& now = job->m_datumZone;
        std::vector<int> ids;
        for (const DatumZone& z : DatumZoneTable()) {
            const double apart = std::fabs(z.m_fCentralMeridian - job->m_dMidLon);
            if (z.m_nID == now.m_nID) continue;
            if (k == Kind::ZoneAway && apart < 3.5) ids.push_back(z.m_nID);
            if (k == Kind::ZoneFar && apart > 9) ids.push_back(z.m_nID);
            if (k == Kind::ZoneBack && z.m_nID == job->m_nImportedZoneID) ids.push_back(z.m_nID);
        }
        if (ids.empty()) return;
        Kind kind = k;
        if (m_userMerged.count(job->m_nID))
            kind = Kind::ZoneMerged;
        else if (job->m_nLinkType == LINK_NETWORK && HasProcessed(job))
            kind = Kind::ZoneNetworkProcessed;
        else if (k == Kind::ZoneBack && HasProcessed(job))
            kind = Kind::ZoneBackProcessed;
        else if (HasEdits(job))
            kind = k == Kind::ZoneFar ? Kind::ZoneFarEdited : Kind::ZoneEdited;
        else if (k != Kind::ZoneBack && HasProcessed(job))
            kind = Kind::ZoneAwayProcessed;
        if (!On(kind)) return;
        const int id = ids[Index(ids.size())];
        job->m_targetDatumZone = *FindDatumZoneById(id);
        job->m_bZoneChangePending = true;
        Note(kind, FormatC("job %d zone %d -> %d", job->m_nID, now.m_nID, id));
        Doc().ApplyJobZoneChange(job);
    }

    // Rover edits. An antenna height given to a rover edited before is of the undo kind; any edit of a
    // rover whose job stands in a zone far from its points is of its own kind.
    void EditRover(Kind k) {
        std::vector<std::pair<CGPSNokta*, const CJobHeader*>> rovers;
        for (const OutputPoint& row : Doc().m_outputPoints)
            rovers.emplace_back(const_cast<CGPSNokta*>(&row.Rover()), row.Job());
        if (k == Kind::UndoRoverEdit)
            rovers.erase(std::remove_if(rovers.begin(), rovers.end(), [](const auto& p) { return !p.first->m_bModified; }),
                         rovers.end());
        if (rovers.empty()) return;
        std::vector<size_t> chosen = {Index(rovers.size())};
        if (k == Kind::RoverAntenna)
            for (int more = Int(0, 2); more > 0; --more) chosen.push_back(Index(rovers.size()));
        std::sort(chosen.begin(), chosen.end());
        chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
        Kind kind = k;
        std::vector<int> ids;
        for (size_t i : chosen) {
            const auto& [r, job] = rovers[i];
            ids.push_back(r->m_nID);
            if (k == Kind::RoverAntenna && r->m_bModified && kind == k) kind = Kind::UndoRoverEdit;
            if (std::fabs(job->m_datumZone.m_fCentralMeridian - job->m_dMidLon) > 9) kind = Kind::EditFar;
        }
        if (!On(kind)) return;
        CGPSNokta* r = rovers[chosen.front()].first;
        if (k == Kind::RoverAntenna) {
            const float height = static_cast<float>(Millimetres(0.05, 2.5));
            const auto result = Doc().SetRoverAntennaHeights(ids, height);
            Note(kind, FormatC("%zu rovers from %d to %.3f -> %d", ids.size(), r->m_nID, height, static_cast<int>(result)));
            return;
        }
        const std::string name = k == Kind::Rename ? std::string(kNames[Index(std::size(kNames))]) : r->m_strOrigName;
        const float height = k == Kind::Rename ? r->m_fAntennaHeight : r->m_fOrigAntennaHeight;
        const int id = r->m_nID;
        const auto result = Doc().EditRoverProperties(id, name, height);
        Note(kind, FormatC("rover %d \"%s\" %.3f -> %d", id, name.c_str(), height, static_cast<int>(result)));
    }

    void Transducer() {
        std::vector<CGPSNokta*> rovers = Rovers(true);
        auto kindOf = [](const CGPSNokta& r) {
            return Unreduced(r) ? Kind::TransducerUnreduced : r.m_bModified ? Kind::Transducer : Kind::TransducerAlone;
        };
        rovers.erase(std::remove_if(rovers.begin(), rovers.end(), [&](const CGPSNokta* r) { return !On(kindOf(*r)); }),
                     rovers.end());
        if (rovers.empty()) return;
        CGPSNokta* r = rovers[Index(rovers.size())];
        const Kind kind = kindOf(*r);
        const double cm = Int(0, 1000) / 10.0;
        const auto result = Doc().SetRoverTransducerHeights({r->m_nID}, cm);
        Note(kind, FormatC("rover %d %.1f cm -> %d", r->m_nID, cm, static_cast<int>(result)));
    }

    void Delete() {
        CJobHeader* job = AnyJob();
        std::vector<std::pair<int, const CGPSNokta*>> live;
        for (const CGPSBaseNokta* b : job->m_bases)
            for (const CGPSNokta* r : b->m_rovers)
                if (!r->m_bDeleted && On(r->m_bModified ? Kind::DeleteEdited : Kind::Delete)) live.emplace_back(b->m_nID, r);
        if (live.empty()) return;
        const auto [base, r] = live[Index(live.size())];
        const int rover = r->m_nID;
        Note(r->m_bModified ? Kind::DeleteEdited : Kind::Delete, FormatC("rover %d of %d", rover, base));
        Doc().DeleteRover(base, rover);
    }

    // A set-up corrected onto another one of its job, processed, then the grid's merge.
    void Merge() {
        CJobHeader* job = AnyJob();
        if (job->m_nLinkType == LINK_NETWORK) return;
        const std::vector<CGPSBaseNokta*> bases = Correctable(job);
        if (bases.size() < 2) return;
        CGPSBaseNokta* a = bases[Index(bases.size())];
        CGPSBaseNokta* b = bases[Index(bases.size())];
        if (a == b || a->m_bModified) return;
        Note(Kind::Merge, FormatC("base %d onto %d", b->m_nID, a->m_nID));
        if (Doc().RecordBaseCorrection(b->m_nID, a->m_strName, a->m_dEasting, a->m_dNorthing, a->m_fHeight,
                                       b->m_fAntennaHeight, b->m_nAntennaMeasure,
                                       b->m_anten) == CVemiraGNSSDoc::BaseCorrectionResult::Recorded)
            Doc().ProcessBase(b->m_nID);
        if (!Doc().ConfirmDiscardMatches()) return;
        const size_t before = job->m_bases.size();
        Doc().MergeDuplicateBases(job);
        Doc().ResetMatching();
        if (job->m_bases.size() < before) m_userMerged.insert(job->m_nID);
    }

    std::mt19937 m_rng;
    int m_remeasured = 0;        // set-up jobs written so far
    std::set<int> m_userMerged;  // jobs whose reference points the user merged
    const std::set<Kind>& m_enabled;
    DocFixture& m_f;
};

// Runs one script and the reopen; empty when everything came back, else what differed.
std::string SaveAndReopenDiffers(unsigned seed, const std::set<Kind>& enabled, std::vector<std::string>& log) {
    DocFixture a;
    Script script(seed, enabled, a);
    script.Run();
    log = script.log;
    if (a.doc->m_jobs.empty()) return {};
    const size_t shownBefore = a.prompt.shown.size();
    const std::string first = a.work.File("first.vemira"), second = a.work.File("second.vemira");
    if (!a.doc->SaveProject(first)) return "the save failed: " + a.prompt.shown.back().text;
    for (size_t i = shownBefore; i < a.prompt.shown.size(); ++i) return "message on saving: " + a.prompt.shown[i].text;

    DocFixture b;
    if (!b.doc->OpenProject(first))
        return "the reopen failed" + (b.prompt.shown.empty() ? std::string() : ": " + b.prompt.shown.back().text);
    // What the import said of a job file (a height it could not reduce) it says again, naming the project.
    auto said = [](const ScriptedPrompt& p, const std::string& text) {
        const size_t at = text.find(" dosyasında ");
        for (const auto& s : p.shown)
            if (at != std::string::npos && s.text.size() >= text.size() - at &&
                s.text.compare(s.text.size() - (text.size() - at), std::string::npos, text, at) == 0)
                return true;
        return false;
    };
    for (const auto& s : b.prompt.shown)
        if (!said(a.prompt, s.text)) return "message on reopening: " + s.text;
    if (!b.doc->SaveProject(second)) return "the second save failed";
    std::mt19937 rng(seed ^ 0x5eedu);
    // Output in the jobs' own system, in ED-50 or in UTM, with the zone of the first job's meridian.
    const float cm = a.doc->m_jobs.front()->m_datumZone.m_fCentralMeridian;
    int outputZone = 0;
    const int pick = std::uniform_int_distribution<int>(0, 2)(rng);
    for (const DatumZone& z : DatumZoneTable())
        if ((pick == 1 && z.m_nDatum == DATUM_ED50) || (pick == 2 && z.m_nDatum == DATUM_WGS84))
            if (!outputZone || std::fabs(z.m_fCentralMeridian - cm) <
                                   std::fabs(FindDatumZoneById(outputZone)->m_fCentralMeridian - cm))
                outputZone = z.m_nID;
    const double tolerances[] = {0.05, 1.0, 300.0};
    const double tolerance = tolerances[std::uniform_int_distribution<int>(0, 2)(rng)];
    log.push_back(FormatC("then output zone %d, matching %g", outputZone, tolerance));
    const std::string difference = FirstDifference(Printed(*a.doc, outputZone, tolerance),
                                                   Printed(*b.doc, outputZone, tolerance));
    if (!difference.empty()) return difference;
    return ContainerDifference(first, second);
}

} // namespace

// Repeated set-ups apart in the file: the rows stay in the order measured, whether the lists are collected
// at the import, again after an edit, or at the reopen, and so the pairs keep their numbers.
TEST(SaveReopen, RepeatedSetUpsKeepTheirRowsAndPairNumbers) {
    DocFixture a;
    ASSERT_TRUE(a.doc->OnOpenDocument(Fixture("reopen/setups-apart.rw5")));
    ASSERT_EQ(a.doc->m_jobs[0]->m_bases.size(), 2u);  // the third set-up merged into the first
    std::vector<int> rows;
    for (const CGPSNokta* r : a.doc->m_rovers) rows.push_back(r->m_nID);
    EXPECT_EQ(rows, (std::vector<int>{2, 3, 5, 6, 7, 8, 10}));
    const std::vector<std::string> imported = Printed(*a.doc, 0, 300);
    a.doc->RebuildRoverLists();
    const std::string rebuilt = FirstDifference(imported, Printed(*a.doc, 0, 300));
    EXPECT_TRUE(rebuilt.empty()) << "collected again: " << rebuilt;

    ASSERT_TRUE(a.doc->SaveProject(a.work.File("p.vemira")));
    DocFixture b;
    ASSERT_TRUE(b.doc->OpenProject(a.work.File("p.vemira")));
    for (const int outputZone : {0, 19}) {
        const std::string reopened = FirstDifference(Printed(*a.doc, outputZone, 300), Printed(*b.doc, outputZone, 300));
        EXPECT_TRUE(reopened.empty()) << "reopened: " << reopened;
    }
}

// Runs the scripts of seeds seed, seed + 1, ...; a failure names the first one that comes back different.
void RunScripts(long seed, long scripts, const std::set<Kind>& enabled) {
    for (long i = 0; i < scripts; ++i) {
        const unsigned s = static_cast<unsigned>(seed + i);
        std::vector<std::string> log;
        const std::string difference = SaveAndReopenDiffers(s, enabled, log);
        if (difference.empty()) continue;
        std::string ops;
        for (const std::string& line : log) ops += "\n  " + line;
        ADD_FAILURE() << "script with seed " << s << ":" << ops << "\n" << difference;
        return;  // the first one only
    }
}

// Random scripts; see the head of the file for their parameters.
TEST(SaveReopen, RandomScriptsComeBackAsTheyWere) {
    RunScripts(EnvNumber("VEMIRA_REOPEN_SEED", 20240607), EnvNumber("VEMIRA_REOPEN_SCRIPTS", 40), EnabledKinds());
}

// Jobs whose marks are set up again and again, worked on as a surveyor would: corrections onto another
// set-up's coordinates or just beside them, processing, merges before and after zone changes, rover edits.
TEST(SaveReopen, RepeatedSetUpScriptsComeBackAsTheyWere) {
    const std::set<Kind> enabled = {
        Kind::Remeasured, Kind::Correct,     Kind::BaseAntenna, Kind::Snap,         Kind::Process,
        Kind::ProcessMerged, Kind::Reset,    Kind::ResetEdited, Kind::ZoneAway,     Kind::ZoneBack,
        Kind::ZoneFar,    Kind::ZoneBackProcessed, Kind::ZoneAwayProcessed, Kind::ZoneFarEdited,
        Kind::ZoneEdited, Kind::ZoneMerged,  Kind::Rename,      Kind::RoverAntenna, Kind::UndoRoverEdit,
        Kind::EditFar,    Kind::Delete,      Kind::DeleteEdited, Kind::Merge,       Kind::MergeBases,
        Kind::Match};
    RunScripts(EnvNumber("VEMIRA_REOPEN_SEED", 20261213), EnvNumber("VEMIRA_REOPEN_SETUP_SCRIPTS", 40), enabled);
}
