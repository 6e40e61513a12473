// Per-job configuration of a project: what the user did to a job since it was imported (its zone, the
// reference-point corrections, rover renames, antenna heights and deletions), written beside the job file
// in the working folder and applied again when the project is opened.
//
// Stored format (tinyxml2's indented printer, no declaration, CR LF, names in code page 1254):
//   <Root>
//     <Job olcuTip="0" nDatumID="5"/>
//     <RTKPoints>                                  (olcuTip 0 or -1; olcuTip 1: <CORSPoints>)
//       <BasePoint firstname=".." lastname=".." processed="0|1">
//         <firstsagadeger>%d</firstsagadeger> <firstyukarideger>%d</firstyukarideger>
//         <sagadeger>%.17g</sagadeger> <yukarideger>%.17g</yukarideger> <elipsh>%.8g</elipsh>
//         <antenH>%.8g</antenH> <antenDurus>%d</antenDurus> <antenTipID>%d</antenTipID>
//         (a height or antenna height that "%.8g" cannot give back exactly is written "%.9g")
//         <RoverPoints> <RoverPoint firstname lastname antenH deleted modified/> ... </RoverPoints>
//         <MergedPoints> <BasePoint ...>(no RoverPoints)</BasePoint> ... </MergedPoints>   (addition)
//       </BasePoint>
//     </RTKPoints>
//   </Root>
// A network job holds <CORSPoints><BaseCORSPoint firstname="$CORS$"><RoverPoints>...</RoverPoints>
// </BaseCORSPoint></CORSPoints> instead; a processed correction of one of its own reference points follows
// the BaseCORSPoint as a BasePoint without RoverPoints (addition).
//
// Additions that older project files do without, and older readers pass over:
//   - MergedPoints: the reference points merged into this one, in the order their rovers follow its own;
//     the rovers of such a point carry their shown position as RoverPoint attributes sagadeger,
//     yukarideger and elipsh, because merging after a correction leaves each rover where its last
//     correction put it. Such a rover also carries its own processed flag (RoverPoint processed): a
//     correction or reset of the survivor after the merge reaches it, one made before does not.
//   - RoverPoint transducerH, suyuzeyiH, tabanH, derinlik: the depth values of a depth-sounder job's rovers.
//   - Where a point is shown, to the last digit ("%.17g", heights as above): on a processed BasePoint the
//     attributes enlem, boylam, X, Y, Z; on a RoverPoint that is processed, modified or listed with merged
//     points sagadeger, yukarideger, elipsh, enlem, boylam, X, Y, Z, and on a modified one ilkelipsh (its
//     as-imported height, which successive antenna edits leave as their sum). The session reaches these
//     values along its own way: a correction computed in the zone of the moment, zone changes projected
//     from latitude and longitude, antenna heights recomputed from the grid values, a transducer height
//     that touches no coordinate. Re-applying the stored edits in the saved zone lands up to centimetres
//     away (far from a zone's meridian), so the reader applies the corrections and edits (for every other
//     value they set) and then puts these points where they were shown. Older files held enlem and boylam
//     alone, for processed points of a job whose zone had changed; the reader then projects them again.
//   - A deleted rover keeps its edit (name, antenna and transducer heights) and gets it back on reading,
//     so that the next save writes it as this one did; older readers only flagged it deleted.
//   - A merged-away point moves with its job's zone changes, and is written in the zone of the moment;
//     earlier versions left it in the zone it was merged in, and such a point is found by its first name.
//   - A modified rover whose antenna height is the imported one (renamed, or given a transducer height)
//     keeps its phase height: also one the import could not reduce and took as measured.
// A job whose link is not determined (olcuTip -1) is a radio job and is written in the radio form; older
// files wrote it in the network form, which is still read.
//
// Numbers are read only in the writer's C form, whole (JobConfigValues.h): a damaged value ("48032l.534",
// "1,8", empty, "inf") is reported naming the point and the field, and the job stays as imported. A
// project's open checks every configuration that way before it closes the open jobs, and reads the
// values of each then (JobConfigRead.h); the import of its job matches and applies those values.
//
// Names are compared as written: a name is held in the file as its code page 1254 bytes (a character the
// code page cannot hold as "?", the text cut at a NUL byte, CR read back as LF), and a stored name matches
// a point when the point's own name written that way gives the same bytes. A file without a declaration
// is code page 1254; one that declares UTF-8 is read as UTF-8.
#include "AntennaHeight.h"
#include "CProjXY.h"
#include "CVemiraGNSSDoc.h"
#include "FileIo.h"
#include "JobConfigRead.h"
#include "JobConfigValues.h"
#include "NumberText.h"
#include "PointProjection.h"
#include "TextCodec.h"
#include "UserPrompt.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <tinyxml2.h>
#include <unordered_map>

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

namespace {

// ---- Names as written ----

// The bytes a name takes in a configuration written by this program (code page 1254), or in a UTF-8 one.
std::string WrittenName(const std::string& utf8, bool utf8File = false) {
    std::string bytes = utf8File ? utf8 : EncodeCp1254(utf8);
    const size_t nul = bytes.find('\0');
    if (nul != std::string::npos) bytes.resize(nul);
    // The parser turns CR and CR LF into LF; the writer's line ends do the same to a LF.
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            out += '\n';
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            out += bytes[i];
        }
    }
    return out;
}

// ---- Writing ----

XMLElement* AddValue(XMLDocument& doc, XMLElement* parent, const char* name, const std::string& text) {
    XMLElement* e = doc.NewElement(name);
    e->SetText(text.c_str());
    parent->InsertEndChild(e);
    return e;
}

int FloorInt(double v) {
    const double f = std::floor(v);
    if (!(f >= -2147483648.0 && f <= 2147483647.0)) return 0;
    return static_cast<int>(f);
}

// Heights and antenna heights: "%.8g", or "%.9g" where that alone gives the float back.
std::string FloatText(float v) { return FloatRoundTripText(v); }

// Where a point is shown, to the last digit: latitude, longitude and X, Y, Z (and, for a rover, easting,
// northing and height; a reference point holds those in its value elements). Written for every point a
// correction or an edit moved: the session reached those values along its own way (corrections in the zone
// of the moment, zone changes from latitude and longitude, heights edited on the grid values), which a
// re-application in the saved zone does not retrace to the last tenth of a millimetre.
// grid: the easting, northing and height too (a rover's). A point without a sound position (only from a
// damaged job file) is left to the re-application; gridAlways still writes its grid values (a rover listed
// with merged points needs them).
void AddShownPosition(XMLElement* e, const CGPSNokta& p, bool grid, bool gridAlways = false) {
    const bool sound = std::isfinite(p.m_dEasting) && std::isfinite(p.m_dNorthing) && std::isfinite(p.m_fHeight) &&
                       std::fabs(p.m_dLat) <= 90 && std::fabs(p.m_dLon) <= 180 && std::isfinite(p.m_dX) &&
                       std::isfinite(p.m_dY) && std::isfinite(p.m_dZ);
    if (grid && (sound || gridAlways)) {
        e->SetAttribute("sagadeger", FormatC("%.17g", p.m_dEasting).c_str());
        e->SetAttribute("yukarideger", FormatC("%.17g", p.m_dNorthing).c_str());
        e->SetAttribute("elipsh", FloatText(p.m_fHeight).c_str());
    }
    if (!sound) return;
    e->SetAttribute("enlem", FormatC("%.17g", p.m_dLat).c_str());
    e->SetAttribute("boylam", FormatC("%.17g", p.m_dLon).c_str());
    e->SetAttribute("X", FormatC("%.17g", p.m_dX).c_str());
    e->SetAttribute("Y", FormatC("%.17g", p.m_dY).c_str());
    e->SetAttribute("Z", FormatC("%.17g", p.m_dZ).c_str());
}

XMLElement* NewBasePoint(XMLDocument& doc, const CGPSBaseNokta& b) {
    XMLElement* e = doc.NewElement("BasePoint");
    e->SetAttribute("firstname", WrittenName(b.m_strOrigName).c_str());
    e->SetAttribute("lastname", WrittenName(b.m_strName).c_str());
    e->SetAttribute("processed", b.m_bProcessed ? "1" : "0");
    if (b.m_bProcessed) AddShownPosition(e, b, false);
    AddValue(doc, e, "firstsagadeger", FormatC("%d", FloorInt(b.m_dOrigEasting)));
    AddValue(doc, e, "firstyukarideger", FormatC("%d", FloorInt(b.m_dOrigNorthing)));
    AddValue(doc, e, "sagadeger", FormatC("%.17g", b.m_dEasting));
    AddValue(doc, e, "yukarideger", FormatC("%.17g", b.m_dNorthing));
    AddValue(doc, e, "elipsh", FloatText(b.m_fHeight));
    AddValue(doc, e, "antenH", FloatText(b.m_fAntennaHeight));
    AddValue(doc, e, "antenDurus", FormatC("%d", b.m_nAntennaMeasure));
    AddValue(doc, e, "antenTipID", FormatC("%d", b.m_anten.m_nID));
    return e;
}

// merged: the list holds rovers of merged reference points, whose positions are always written.
void AddRoverPoints(XMLDocument& doc, XMLElement* parent, const CGPSBaseNokta& base, bool depthSounder, bool merged) {
    XMLElement* list = doc.NewElement("RoverPoints");
    for (const CGPSNokta* r : base.m_rovers) {
        if (!r) continue;
        XMLElement* e = doc.NewElement("RoverPoint");
        e->SetAttribute("firstname", WrittenName(r->m_strOrigName).c_str());
        e->SetAttribute("lastname", WrittenName(r->m_strName).c_str());
        e->SetAttribute("antenH", FloatText(r->m_fAntennaHeight).c_str());
        e->SetAttribute("deleted", r->m_bDeleted ? "1" : "0");
        e->SetAttribute("modified", r->m_bModified ? "1" : "0");
        if (depthSounder) {
            e->SetAttribute("transducerH", FloatText(r->m_fTransducerHeight).c_str());
            e->SetAttribute("suyuzeyiH", FloatText(r->m_fWaterSurfaceHeight).c_str());
            e->SetAttribute("tabanH", FloatText(r->m_fBottomHeight).c_str());
            e->SetAttribute("derinlik", FloatText(r->m_fDepth).c_str());
        }
        if (merged || r->m_bProcessed || r->m_bModified) AddShownPosition(e, *r, true, merged);
        // Beside merged points a rover's flag is its own: the survivor's correction or reset reaches the
        // rovers merged into it, one made before the merge does not.
        if (merged) e->SetAttribute("processed", r->m_bProcessed ? "1" : "0");
        // Antenna heights edited one after the other leave the as-imported height as their sum.
        if (r->m_bModified && std::isfinite(r->m_fOrigHeight))
            e->SetAttribute("ilkelipsh", FloatText(r->m_fOrigHeight).c_str());
        list->InsertEndChild(e);
    }
    parent->InsertEndChild(list);
}

// ---- Reading ----

// A fault of a configuration, with the line of the element it was found at.
using ConfigFault = ConfigValueFault;

// A stored rover matched with the rover it belongs to.
struct RoverPlan {
    CGPSNokta* rover = nullptr;
    const ConfigRover* stored = nullptr;
    float phaseHeight = 0;      // of a modified rover's new set-up
    bool hasDepth = false;      // all four depth values are stored
    bool hasPosition = false;   // the shown grid position is stored
    bool exact = false;         // and with it latitude, longitude and X, Y, Z
};
// A stored reference point matched with the point it belongs to.
struct BasePlan {
    CGPSBaseNokta* base = nullptr;
    const ConfigBase* stored = nullptr;  // nullptr for the network reference, which holds rovers only
    const CAnten* antenna = nullptr;     // of a processed point
    bool exact = false;                  // the shown latitude, longitude and X, Y, Z are stored
    std::vector<RoverPlan> rovers;
    std::vector<BasePlan> merged;   // reference points to merge into this one (their own values only)
};

// What an apply may change, to put the job back as imported when a step fails.
struct JobSnapshot {
    DatumZone zone;
    std::vector<std::pair<CGPSBaseNokta*, CGPSBaseNokta>> bases;
    std::vector<std::pair<CGPSNokta*, CGPSNokta>> rovers;
    std::vector<std::pair<CGPSNokta*, bool>> deleted;

    // merged: the reference points merged away from the job, which a zone step moves too.
    JobSnapshot(const CJobHeader& job, const std::vector<CGPSBaseNokta*>& merged) : zone(job.m_datumZone) {
        size_t count = 0;
        for (const CGPSBaseNokta* b : job.m_bases) count += b ? b->m_rovers.size() : 0;
        bases.reserve(merged.size() + job.m_bases.size());
        for (CGPSBaseNokta* m : merged) bases.emplace_back(m, *m);
        rovers.reserve(count);
        deleted.reserve(count);
        for (CGPSBaseNokta* b : job.m_bases) {
            if (!b) continue;
            bases.emplace_back(b, *b);
            for (CGPSNokta* r : b->m_rovers) {
                if (!r) continue;
                rovers.emplace_back(r, *r);
                deleted.emplace_back(r, r->m_bDeleted);
            }
        }
    }
    void Restore(CJobHeader& job) const {
        job.m_datumZone = zone;
        for (const auto& [p, copy] : bases) *p = copy;
        for (const auto& [p, copy] : rovers) {
            // The assignment keeps the depth values; they are restored too.
            *p = copy;
            p->m_fRawDepth = copy.m_fRawDepth;
            p->m_fTransducerHeight = copy.m_fTransducerHeight;
            p->m_fWaterSurfaceHeight = copy.m_fWaterSurfaceHeight;
            p->m_fBottomHeight = copy.m_fBottomHeight;
            p->m_fDepth = copy.m_fDepth;
        }
        for (const auto& [p, flag] : deleted) p->m_bDeleted = flag;
    }
};

// Finds the reference points of a job by their stored first name and first grid values in time linear in
// the number of points: each point is filed under its names and grid values as they are now, as they were
// imported and as first imported.
class BaseIndex {
public:
    BaseIndex(const std::vector<CGPSBaseNokta*>& bases, const std::vector<std::pair<int, int>>& imported, bool utf8File)
        : m_bases(bases), m_claimed(bases.size(), 0) {
        for (size_t k = 0; k < bases.size(); ++k) {
            const CGPSBaseNokta* b = bases[k];
            if (!b) continue;
            const std::string names[2] = {WrittenName(b->m_strOrigName, utf8File), WrittenName(b->m_strName, utf8File)};
            const std::pair<int, int> grids[3] = {{FloorInt(b->m_dOrigEasting), FloorInt(b->m_dOrigNorthing)},
                                                  imported[k],
                                                  {FloorInt(b->m_dEasting), FloorInt(b->m_dNorthing)}};
            std::vector<std::string> keys;
            for (const std::string& n : names)
                for (const auto& g : grids) keys.push_back(Key(n, g.first, g.second));
            std::sort(keys.begin(), keys.end());
            keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
            for (const std::string& key : keys) m_index[key].push_back(k);
        }
    }
    // The unclaimed point that fits: the one at the preferred position when it fits, else the first.
    CGPSBaseNokta* Claim(const std::string& name, int e, int n, size_t preferred, bool (*allowed)(const CGPSBaseNokta&)) {
        const auto it = m_index.find(Key(name, e, n));
        if (it == m_index.end()) return nullptr;
        size_t pick = m_bases.size();
        for (size_t k : it->second)
            if (k == preferred && !m_claimed[k] && allowed(*m_bases[k])) pick = k;
        if (pick == m_bases.size()) {
            // Claimed entries are dropped from the front as they are met, so every lookup stays short.
            auto& list = it->second;
            size_t drop = 0;
            while (drop < list.size() && m_claimed[list[drop]]) ++drop;
            list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(drop));
            for (size_t k : list)
                if (!m_claimed[k] && allowed(*m_bases[k])) {
                    pick = k;
                    break;
                }
        }
        if (pick == m_bases.size()) return nullptr;
        m_claimed[pick] = 1;
        return m_bases[pick];
    }
    // The first unclaimed point that fits, looked for one by one: for a name whose grid values are stale.
    template <class Fits>
    CGPSBaseNokta* ClaimFirst(Fits fits) {
        for (size_t k = 0; k < m_bases.size(); ++k)
            if (m_bases[k] && !m_claimed[k] && fits(*m_bases[k])) {
                m_claimed[k] = 1;
                return m_bases[k];
            }
        return nullptr;
    }
    size_t ClaimedCount() const { return static_cast<size_t>(std::count(m_claimed.begin(), m_claimed.end(), 1)); }

private:
    static std::string Key(const std::string& name, int e, int n) {
        return FormatC("%d|%d|", e, n) + name;
    }
    const std::vector<CGPSBaseNokta*>& m_bases;
    std::vector<char> m_claimed;
    std::unordered_map<std::string, std::vector<size_t>> m_index;
};

bool AnyBase(const CGPSBaseNokta&) { return true; }
bool NotCors(const CGPSBaseNokta& b) { return !b.m_bCors; }

} // namespace

std::vector<const CGPSBaseNokta*> CVemiraGNSSDoc::MergedInto(const CGPSBaseNokta* survivor) const {
    std::vector<const CGPSBaseNokta*> out;
    if (!survivor) return out;
    // Depth first in merge order: a point merged into this one brings the points merged into it before.
    std::function<void(int)> visit = [&](int id) {
        for (const auto& m : m_mergedBases)
            if (m && m->m_nMergedIntoID == id && m->m_nID != id) {
                out.push_back(m.get());
                if (out.size() <= m_mergedBases.size()) visit(m->m_nID);
            }
    };
    visit(survivor->m_nID);
    return out;
}

std::vector<CGPSBaseNokta*> CVemiraGNSSDoc::MergedAwayFrom(const CJobHeader* job) {
    std::vector<CGPSBaseNokta*> out;
    // The points are the document's own (m_mergedBases), so they may be handed out for changing.
    for (const CGPSBaseNokta* b : job->m_bases)
        for (const CGPSBaseNokta* m : MergedInto(b)) out.push_back(const_cast<CGPSBaseNokta*>(m));
    return out;
}

bool CVemiraGNSSDoc::WriteJobConfigXml(const CJobHeader* job, const std::string& xmlName) {
    if (!job || m_strTempFolder.empty()) return false;
    XMLDocument doc;
    XMLElement* root = doc.NewElement("Root");
    doc.InsertFirstChild(root);
    XMLElement* jobElement = doc.NewElement("Job");
    jobElement->SetAttribute("olcuTip", FormatC("%d", job->m_nLinkType).c_str());
    jobElement->SetAttribute("nDatumID", FormatC("%d", job->m_datumZone.m_nID).c_str());
    root->InsertEndChild(jobElement);

    if (job->m_nLinkType != LINK_NETWORK) {
        XMLElement* points = doc.NewElement("RTKPoints");
        for (const CGPSBaseNokta* b : job->m_bases) {
            if (!b) continue;
            XMLElement* e = NewBasePoint(doc, *b);
            const std::vector<const CGPSBaseNokta*> merged = MergedInto(b);
            AddRoverPoints(doc, e, *b, job->m_bDepthSounder, !merged.empty());
            if (!merged.empty()) {
                XMLElement* list = doc.NewElement("MergedPoints");
                for (const CGPSBaseNokta* m : merged) list->InsertEndChild(NewBasePoint(doc, *m));
                e->InsertEndChild(list);
            }
            points->InsertEndChild(e);
        }
        root->InsertEndChild(points);
    } else {
        XMLElement* points = doc.NewElement("CORSPoints");
        for (const CGPSBaseNokta* b : job->m_bases) {
            if (!b || !b->m_bCors) continue;
            XMLElement* e = doc.NewElement("BaseCORSPoint");
            e->SetAttribute("firstname", WrittenName(b->m_strName).c_str());
            AddRoverPoints(doc, e, *b, job->m_bDepthSounder, false);
            points->InsertEndChild(e);
        }
        // The job's own reference points can be corrected too; their rovers are the "$CORS$" point's.
        for (const CGPSBaseNokta* b : job->m_bases)
            if (b && !b->m_bCors && b->m_bProcessed) points->InsertEndChild(NewBasePoint(doc, *b));
        root->InsertEndChild(points);
    }

    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    std::string text;
    text.reserve(static_cast<size_t>(printer.CStrSize()) + 256);
    for (const char* p = printer.CStr(); *p; ++p) {
        if (*p == '\n') text += '\r';
        text += *p;
    }

    const std::string path = m_strTempFolder + xmlName;
    std::FILE* f = FopenRetrying(path.c_str(), "wb");
    if (!f) return false;
    const bool written = WriteFully(f, text.data(), text.size());
    const bool closed = CloseFile(f);
    if (!written || !closed) {
        std::remove(path.c_str());
        return false;
    }
    return true;
}

CGPSBaseNokta* CVemiraGNSSDoc::FindBaseByNameAndGrid(const CJobHeader* job, const std::string& name, int easting,
                                                     int northing) const {
    if (!job) return nullptr;
    for (CGPSBaseNokta* b : job->m_bases)
        if (b && b->m_strName == name && FloorInt(b->m_dEasting) == easting && FloorInt(b->m_dNorthing) == northing)
            return b;
    return nullptr;
}

std::optional<float> CVemiraGNSSDoc::RoverPhaseHeight(const CGPSNokta& rover, float antennaHeight) {
    if (!std::isfinite(antennaHeight)) return std::nullopt;
    CGPSNokta probe;
    probe.m_anten = rover.m_anten;
    probe.m_nAntennaMeasure = rover.m_nAntennaMeasure;
    probe.m_fAntennaHeight = antennaHeight;
    return ReduceAntennaHeight(probe);
}

bool CVemiraGNSSDoc::ApplyRoverEdit(CGPSNokta* rover, const std::string& name, float antennaHeight) {
    if (!rover) return false;
    const std::optional<float> phase = RoverPhaseHeight(*rover, antennaHeight);
    if (!phase) return false;
    SetRoverAntennaHeight(rover, name, antennaHeight, *phase);
    return true;
}

void CVemiraGNSSDoc::SetRoverAntennaHeight(CGPSNokta* rover, const std::string& name, float antennaHeight,
                                           float phaseHeight) {
    rover->m_strName = name;
    rover->m_fAntennaHeight = antennaHeight;
    const float d = rover->m_fPhaseHeight - phaseHeight;
    rover->m_fPhaseHeight = phaseHeight;
    rover->m_fHeight += d;
    rover->m_fOrigHeight += d;
    const CProjXY g = CProjXY::FromGridHeight(rover->m_dEasting, rover->m_dNorthing, rover->m_fHeight,
                                              rover->m_datumZone);
    if (g.IsValid()) {
        rover->m_dX = g.m_dX;
        rover->m_dY = g.m_dY;
        rover->m_dZ = g.m_dZ;
    }
}

bool CVemiraGNSSDoc::ReadJobConfigXml(CJobHeader* job) {
    if (!job) return false;
    const std::string path = m_strTempFolder + job->m_strXmlName;
    auto report = [&](const ConfigFault& fault) {
        std::string where = path;
        if (fault.line > 0) where += FormatC(", satır %d", fault.line);
        Prompt().Error(FormatC("%s: yapılandırma \"%s\" işine uymuyor: %s.\nİş, dosyadaki değerleriyle açıldı.",
                               where.c_str(), job->m_strFileName.c_str(), fault.text.c_str()));
        return false;
    };

    // A project's configurations were read and checked once before its jobs were imported: the values
    // read then serve here (they are released with this reading).
    std::shared_ptr<const JobConfigRead> read;
    if (m_bLoadingProject) {
        const auto known = m_checkedConfigs.find(job->m_strXmlName);
        if (known != m_checkedConfigs.end()) read = std::move(known->second.values);
    }
    if (!read) {
        XMLDocument doc;
        const tinyxml2::XMLError loaded = doc.LoadFile(path.c_str());
        if (loaded == tinyxml2::XML_ERROR_FILE_NOT_FOUND || loaded == tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED)
            return report({0, "yapılandırma dosyası bulunamadı"});
        if (loaded != tinyxml2::XML_SUCCESS)
            return report({doc.ErrorLineNum(), JobConfigValues::ParseErrorText(doc)});
        // Every number is checked before anything is looked up or applied: a damaged value never becomes one.
        if (const std::optional<ConfigValueFault> damaged = JobConfigValues(JobConfigValues::DeclaresUtf8(doc)).FirstDamaged(doc))
            return report({damaged->line, damaged->text});
        read = std::make_shared<const JobConfigRead>(JobConfigRead::Read(doc));
    }
    const JobConfigRead& cfg = *read;
    if (cfg.fault) return report(*cfg.fault);

    // The encoding it was written in: code page 1254 unless a declaration names UTF-8.
    const bool utf8File = cfg.utf8;
    auto decode = [&](std::string_view bytes) { return utf8File ? std::string(bytes) : DecodeCp1254(bytes); };
    auto sameName = [&](const std::string& held, std::string_view stored) {
        // Printable ASCII is written as it stands, in either encoding.
        const bool plain = std::all_of(held.begin(), held.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
        return plain ? held == stored : WrittenName(held, utf8File) == stored;
    };
    // A stored name replaces a held one only when it is not the held one as written.
    auto nameFor = [&](const std::string& held, const std::string& stored) {
        return sameName(held, stored) ? held : decode(stored);
    };

    if (!cfg.rootIsRoot) return report({cfg.rootLine, "Root öğesi yok"});
    if (!cfg.hasJob) return report({cfg.rootLine, "Job öğesi yok"});
    if (!cfg.hasLinkType || !cfg.hasDatum) return report({cfg.jobLine, "Job öğesinin bir niteliği eksik"});
    if (cfg.linkType != job->m_nLinkType)
        return report({cfg.jobLine, FormatC("ölçü tipi %d yazılmış, iş dosyasınınki %d", cfg.linkType, job->m_nLinkType)});
    const DatumZone* zone = FindDatumZoneById(cfg.datumId);
    if (!zone) return report({cfg.jobLine, FormatC("koordinat sistemi %d tanımlı değil", cfg.datumId)});

    // Every change happens on the job itself. Only the zone change comes before everything is known to
    // fit (the stored values are looked up in the stored zone); when it is made, a step that does not fit
    // puts the job back as imported. What comes after the checks cannot fail.
    std::optional<JobSnapshot> snapshot;
    if (cfg.datumId != job->m_datumZone.m_nID) snapshot.emplace(*job, MergedAwayFrom(job));
    auto undo = [&](const ConfigFault& fault) {
        if (snapshot) snapshot->Restore(*job);
        return report(fault);
    };

    std::vector<std::pair<int, int>> importedGrid;
    for (const CGPSBaseNokta* b : job->m_bases)
        importedGrid.emplace_back(b ? FloorInt(b->m_dOrigEasting) : 0, b ? FloorInt(b->m_dOrigNorthing) : 0);

    // The grid values of the points the import merged, before the zone step: files of earlier versions
    // named them so after a zone change, which left merged-away points where they were.
    std::vector<std::pair<int, int>> heldGrid;
    heldGrid.reserve(m_mergedBases.size());
    for (const auto& m : m_mergedBases)
        heldGrid.emplace_back(m ? FloorInt(m->m_dOrigEasting) : 0, m ? FloorInt(m->m_dOrigNorthing) : 0);

    // The zone first, as the zone change of the job grid does it (points and as-imported blocks): the
    // stored values are in the zone the job had when it was saved, and so are its first grid values.
    if (cfg.datumId != job->m_datumZone.m_nID) {
        SetJobDatumZone(job, *zone);
        ReprojectAsImportedBlocks(job);
    }

    // The latitude and longitude a point showed when it was saved: both or neither, on the ellipsoid. With
    // X, Y and Z (all three, and then the latitude and longitude too) the shown position is stored whole.
    auto checkGeodetic = [&](int line, bool hasFirst, const std::string& first, bool hasLat, bool hasLon, double lat,
                             double lon, const bool* xyz, bool& exact, ConfigFault& fault) {
        const std::string name = decode(hasFirst ? first : "?");
        if (hasLat != hasLon || (hasLat && (std::fabs(lat) > 90 || std::fabs(lon) > 180))) {
            fault = {line, FormatC("\"%s\" noktasının enlemi ve boylamı geçersiz", name.c_str())};
            return false;
        }
        exact = xyz[0] || xyz[1] || xyz[2];
        if (exact && !(xyz[0] && xyz[1] && xyz[2] && hasLat)) {
            fault = {line, FormatC("\"%s\" noktasının konumu eksik", name.c_str())};
            return false;
        }
        return true;
    };

    // The values of a BasePoint element, checked as far as they will be applied.
    auto planBase = [&](const ConfigBase& e, BasePlan& plan, ConfigFault& fault) {
        if (!e.complete) {
            fault = {e.line, "BasePoint öğesinin bir değeri eksik"};
            return false;
        }
        plan.stored = &e;
        if (!checkGeodetic(e.line, e.hasFirst, e.first, e.hasLat, e.hasLon, e.lat, e.lon, e.xyzPresent, plan.exact, fault))
            return false;
        if (!e.processed) return true;
        plan.antenna = FindAntennaById(e.antennaId);
        if (!plan.antenna) {
            fault = {e.line, FormatC("anten tipi %d anten tablosunda yok", e.antennaId)};
            return false;
        }
        if (!std::isfinite(e.easting) || !std::isfinite(e.northing) || !std::isfinite(e.height) ||
            !(e.antennaHeight >= 0) || (e.measure != MEASURE_VERTICAL && e.measure != MEASURE_SLANT)) {
            fault = {e.line, FormatC("\"%s\" referans noktasının değerleri geçersiz", decode(e.first).c_str())};
            return false;
        }
        CGPSNokta probe;
        probe.m_anten = *plan.antenna;
        probe.m_nAntennaMeasure = e.measure;
        probe.m_fAntennaHeight = e.antennaHeight;
        if (!ReduceAntennaHeight(probe)) {
            fault = {e.line, FormatC("\"%s\" referans noktasının anten yüksekliği indirgenemiyor", decode(e.first).c_str())};
            return false;
        }
        return true;
    };

    // Matches the stored rovers of a list to the rovers by position, with the first name as a check; the
    // number of entries must equal the number of rovers.
    auto planRovers = [&](const ConfigBase& list, const std::vector<CGPSNokta*>& rovers, const std::string& baseName,
                          std::vector<RoverPlan>& out, ConfigFault& fault) {
        out.clear();
        out.reserve(list.rovers.size());
        size_t index = 0;
        for (const ConfigRover& e : list.rovers) {
            if (!e.complete) {
                fault = {e.line, "RoverPoint öğesinin bir niteliği eksik"};
                return false;
            }
            if (index >= rovers.size() || !rovers[index]) {
                fault = {e.line, FormatC("\"%s\" referansında %zu. gezici nokta yok (\"%s\")", baseName.c_str(), index + 1,
                                         decode(e.first).c_str())};
                return false;
            }
            CGPSNokta* rover = rovers[index];
            if (!sameName(rover->m_strOrigName, e.first)) {
                fault = {e.line, FormatC("\"%s\" referansının %zu. gezici noktası \"%s\", yapılandırmada \"%s\"",
                                         baseName.c_str(), index + 1, rover->m_strOrigName.c_str(),
                                         decode(e.first).c_str())};
                return false;
            }
            RoverPlan plan;
            plan.rover = rover;
            plan.stored = &e;
            const bool* depth = e.depthPresent;
            if (depth[0] || depth[1] || depth[2] || depth[3]) {
                if (!depth[0] || !depth[1] || !depth[2] || !depth[3]) {
                    fault = {e.line, FormatC("\"%s\" gezici noktasının derinlik değerleri eksik", decode(e.first).c_str())};
                    return false;
                }
                plan.hasDepth = true;
            }
            const bool* pos = e.positionPresent;
            if (pos[0] || pos[1] || pos[2]) {
                if (!pos[0] || !pos[1] || !pos[2]) {
                    fault = {e.line, FormatC("\"%s\" gezici noktasının konumu eksik", decode(e.first).c_str())};
                    return false;
                }
                plan.hasPosition = true;
            }
            if (!checkGeodetic(e.line, true, e.first, e.hasLat, e.hasLon, e.lat, e.lon, e.xyzPresent, plan.exact, fault))
                return false;
            if (plan.exact && !plan.hasPosition) {
                fault = {e.line, FormatC("\"%s\" gezici noktasının konumu eksik", decode(e.first).c_str())};
                return false;
            }
            // A deleted rover keeps its edit as well: a second save writes it as the first did.
            if (e.modified && e.antennaHeight == rover->m_fAntennaHeight) {
                // The height as imported (a rename, a transducer height): its phase height stands, also one
                // the import could not reduce and took as measured.
                plan.phaseHeight = rover->m_fPhaseHeight;
            } else if (e.modified) {
                const std::optional<float> phase = RoverPhaseHeight(*rover, e.antennaHeight);
                if (!phase) {
                    fault = {e.line, FormatC("\"%s\" gezici noktasının anten yüksekliği %.3f indirgenemiyor",
                                             decode(e.first).c_str(), double(e.antennaHeight))};
                    return false;
                }
                plan.phaseHeight = *phase;
            }
            out.push_back(std::move(plan));
            ++index;
        }
        if (index != rovers.size()) {
            fault = {list.roverListLine, FormatC("\"%s\" referansının %zu gezici noktası var, yapılandırmada %zu",
                                                 baseName.c_str(), rovers.size(), index)};
            return false;
        }
        return true;
    };

    std::vector<BasePlan> plans;
    ConfigFault fault;
    BaseIndex index(job->m_bases, importedGrid, utf8File);
    const size_t none = static_cast<size_t>(-1);
    if (cfg.networkForm) {
        if (!cfg.hasPoints) return undo({cfg.rootLine, "CORSPoints öğesi yok"});
        CGPSBaseNokta* cors = nullptr;
        for (CGPSBaseNokta* b : job->m_bases)
            if (b && b->m_bCors) {
                cors = b;
                break;
            }
        if (!cfg.hasCors) {
            if (cors && !cors->m_rovers.empty())
                return undo({cfg.pointsLine, "ağ referansı (\"$CORS$\") yapılandırmada yok"});
        } else {
            if (!cors) return undo({cfg.corsLine, "işte ağ referansı (\"$CORS$\") yok"});
            BasePlan plan;
            plan.base = cors;
            if (!planRovers(cfg.cors, cors->m_rovers, cors->m_strName, plan.rovers, fault)) return undo(fault);
            plans.push_back(std::move(plan));
        }
        for (const ConfigBase& e : cfg.bases) {
            BasePlan plan;
            if (!planBase(e, plan, fault)) return undo(fault);
            plan.base = index.Claim(e.first, e.firstE, e.firstN, none, NotCors);
            if (!plan.base)
                return undo({e.line, FormatC("\"%s\" referans noktası (%d, %d) işte bulunamadı", decode(e.first).c_str(),
                                             e.firstE, e.firstN)});
            plans.push_back(std::move(plan));
        }
    } else {
        if (!cfg.hasPoints) return undo({cfg.rootLine, "RTKPoints öğesi yok"});
        size_t position = 0;
        size_t listed = 0;
        // The points the import merged, by the point they were merged into.
        std::unordered_map<int, std::vector<size_t>> importMerged;
        for (size_t k = 0; k < m_mergedBases.size(); ++k)
            if (m_mergedBases[k]) importMerged[m_mergedBases[k]->m_nMergedIntoID].push_back(k);
        std::vector<char> usedHeld(m_mergedBases.size(), 0);
        for (const ConfigBase& e : cfg.bases) {
            BasePlan plan;
            if (!planBase(e, plan, fault)) return undo(fault);
            plan.base = index.Claim(e.first, e.firstE, e.firstN, position++, AnyBase);
            if (!plan.base)
                return undo({e.line, FormatC("\"%s\" referans noktası (%d, %d) işte bulunamadı", decode(e.first).c_str(),
                                             e.firstE, e.firstN)});
            ++listed;
            std::vector<CGPSNokta*> rovers = plan.base->m_rovers;
            for (const ConfigBase& m : e.merged) {
                BasePlan merged;
                if (!planBase(m, merged, fault)) return undo(fault);
                // Identical in the job file: the import has merged it already (each such point once).
                bool already = false;
                for (size_t k : importMerged[plan.base->m_nID]) {
                    const CGPSBaseNokta& held = *m_mergedBases[k];
                    const bool sameGrid =
                        (FloorInt(held.m_dOrigEasting) == m.firstE && FloorInt(held.m_dOrigNorthing) == m.firstN) ||
                        heldGrid[k] == std::make_pair(m.firstE, m.firstN);
                    if (!usedHeld[k] && sameName(held.m_strOrigName, m.first) && sameGrid) {
                        usedHeld[k] = 1;
                        already = true;
                        break;
                    }
                }
                if (already) continue;
                // Otherwise it was merged by the user: it is a reference point of the job as imported.
                merged.base = index.Claim(m.first, m.firstE, m.firstN, none, AnyBase);
                // Earlier versions left a merged-away point in the zone it was merged in and wrote its
                // grid values from there after a later zone change: its first name then finds it.
                if (!merged.base)
                    merged.base = index.ClaimFirst(
                        [&](const CGPSBaseNokta& b) { return sameName(b.m_strOrigName, m.first); });
                if (!merged.base)
                    return undo({m.line, FormatC("birleştirilmiş \"%s\" referans noktası (%d, %d) işte bulunamadı",
                                                 decode(m.first).c_str(), m.firstE, m.firstN)});
                ++listed;
                rovers.insert(rovers.end(), merged.base->m_rovers.begin(), merged.base->m_rovers.end());
                plan.merged.push_back(std::move(merged));
            }
            if (!planRovers(e, rovers, plan.base->m_strOrigName, plan.rovers, fault)) return undo(fault);
            plans.push_back(std::move(plan));
        }
        if (listed != job->m_bases.size())
            return undo({cfg.pointsLine, FormatC("işte %zu referans noktası var, yapılandırmada %zu",
                                                 job->m_bases.size(), listed)});
    }

    // Everything fits: apply in file order, the corrections first (in a network job a reference point's
    // correction moves rovers that the "$CORS$" point lists), then the rovers' own edits, then the
    // positions shown when the job was saved. What changed a point is noted: a job the configuration left
    // as imported keeps the rows its import collected.
    bool changed = snapshot.has_value();
    auto showAt = [&](CGPSNokta& p, double e, double n, float h, double lat, double lon, double x, double y, double z) {
        if (p.m_dEasting == e && p.m_dNorthing == n && p.m_fHeight == h && p.m_dLat == lat && p.m_dLon == lon &&
            p.m_dX == x && p.m_dY == y && p.m_dZ == z)
            return;
        changed = true;
        p.m_dEasting = e;
        p.m_dNorthing = n;
        p.m_fHeight = h;
        p.m_dLat = lat;
        p.m_dLon = lon;
        p.m_dX = x;
        p.m_dY = y;
        p.m_dZ = z;
    };
    auto applyCorrection = [&](const BasePlan& plan) {
        const ConfigBase& v = *plan.stored;
        if (!v.processed) return;
        changed = true;
        CGPSBaseNokta* b = plan.base;
        b->m_dEasting = v.easting;
        b->m_dNorthing = v.northing;
        b->m_fHeight = v.height;
        b->m_fAntennaHeight = v.antennaHeight;
        b->m_nAntennaMeasure = v.measure;
        b->m_anten = *plan.antenna;
        b->m_strName = nameFor(b->m_strName, v.last);
        ApplyBaseCorrection(b);
        if (plan.exact) {
            showAt(*b, v.easting, v.northing, v.height, v.lat, v.lon, v.x, v.y, v.z);
        } else if (v.hasLat && (b->m_dLat != v.lat || b->m_dLon != v.lon)) {
            // Older files: the latitude and longitude alone (both or neither, checked above).
            b->m_dLat = v.lat;
            b->m_dLon = v.lon;
            ProjectCurrentPosition(*b, b->m_datumZone);
        }
    };
    for (const BasePlan& plan : plans) {
        for (const BasePlan& merged : plan.merged) applyCorrection(merged);
        if (plan.stored) applyCorrection(plan);
    }
    for (const BasePlan& plan : plans)
        for (const RoverPlan& r : plan.rovers) {
            const ConfigRover& v = *r.stored;
            CGPSNokta* rover = r.rover;
            if (v.deleted) {
                changed = changed || !rover->m_bDeleted;
                rover->m_bDeleted = true;
            }
            if (v.modified) {
                changed = true;
                SetRoverAntennaHeight(rover, nameFor(rover->m_strName, v.last), v.antennaHeight, r.phaseHeight);
                rover->m_bModified = true;
                if (v.hasOrigHeight) rover->m_fOrigHeight = v.origHeight;
            }
            if (r.hasDepth) {
                changed = changed || rover->m_fTransducerHeight != v.transducer ||
                          rover->m_fWaterSurfaceHeight != v.water || rover->m_fBottomHeight != v.bottom ||
                          rover->m_fDepth != v.depth;
                rover->m_fTransducerHeight = v.transducer;
                rover->m_fWaterSurfaceHeight = v.water;
                rover->m_fBottomHeight = v.bottom;
                rover->m_fDepth = v.depth;
            }
        }
    for (const BasePlan& plan : plans)
        for (const RoverPlan& r : plan.rovers) {
            const ConfigRover& v = *r.stored;
            CGPSNokta* rover = r.rover;
            // Beside merged points: processed or not as the survivor's correction or reset left it.
            if (v.hasProcessed && rover->m_bProcessed != v.processed) {
                changed = true;
                rover->m_bProcessed = v.processed;
            }
            if (r.exact) {
                showAt(*rover, v.easting, v.northing, v.height, v.lat, v.lon, v.x, v.y, v.z);
                continue;
            }
            // Older files: the grid position of a merged rover, the latitude and longitude of a rover
            // processed before a zone change.
            if (r.hasPosition &&
                (rover->m_dEasting != v.easting || rover->m_dNorthing != v.northing || rover->m_fHeight != v.height)) {
                changed = true;
                rover->m_dEasting = v.easting;
                rover->m_dNorthing = v.northing;
                rover->m_fHeight = v.height;
                const CProjXY g = CProjXY::FromGridHeight(v.easting, v.northing, v.height, rover->m_datumZone);
                if (g.IsValid()) {
                    rover->m_dLat = g.LatDeg();
                    rover->m_dLon = g.LonDeg();
                    rover->m_dX = g.m_dX;
                    rover->m_dY = g.m_dY;
                    rover->m_dZ = g.m_dZ;
                }
            }
            if (v.hasLat && (rover->m_dLat != v.lat || rover->m_dLon != v.lon)) {
                changed = true;
                rover->m_dLat = v.lat;
                rover->m_dLon = v.lon;
                ProjectCurrentPosition(*rover, rover->m_datumZone);
            }
        }
    // The merges last: they only move rovers between lists.
    for (const BasePlan& plan : plans) {
        for (const BasePlan& merged : plan.merged) {
            CGPSBaseNokta* b = merged.base;
            changed = true;
            b->m_bMerged = true;
            b->m_nMergedIntoID = plan.base->m_nID;
            plan.base->m_rovers.insert(plan.base->m_rovers.end(), b->m_rovers.begin(), b->m_rovers.end());
            job->m_bases.erase(std::find(job->m_bases.begin(), job->m_bases.end(), b));
            m_mergedBases.emplace_back(b);
        }
    }
    // The import collected the rows before the configuration was applied. Rows always follow the order
    // the rovers were measured in, merged set-ups or not, but a row holds its rover's values and a deleted
    // rover has none: when a project's import applied a configuration that changed nothing and the rows
    // are the job's lists, they stand, and the import goes on to return the output list to the source
    // system and to refresh the views; otherwise the job's rows are collected again.
    if (changed || !m_bLoadingProject || !JobRowsFollowItsBases(job)) RecollectJobRovers(job);
    return true;
}
