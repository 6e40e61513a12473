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
//   - BasePoint kurulum: the set-up's number in the job file (CGPSBaseNokta::m_nSetup), on every BasePoint
//     whose first name more than one set-up of the job bears. A mark set up again (a base re-started over
//     it) gives set-ups of one name within the same metre, which the first name and first grid values
//     cannot tell apart, least of all once corrections, merges and zone changes have moved them; the
//     number finds each one. Points of a name borne once are found by name and grid values as before.
//   - A modified rover whose antenna height is the imported one (renamed, or given a transducer height)
//     keeps its phase height: also one the import could not reduce and took as measured.
// A job whose link is not determined (olcuTip -1) is a radio job and is written in the radio form; older
// files wrote it in the network form, which is still read.
//
// Numbers are read only in the writer's C form, whole (JobConfigValues.h): a damaged value ("48032l.534",
// "1,8", empty, "inf"), and a name longer than the writer writes (199 characters), is reported naming the
// point and the field, and the job stays as imported. A project's open checks every configuration that way
// before it closes the open jobs, and reads the values of each then (JobConfigRead.h); the import of its
// job matches and applies those values.
//
// Names are compared as written: a name is held in the file as its code page 1254 bytes (a character the
// code page cannot hold as "?", the text cut at a NUL byte, CR read back as LF), and a stored name matches
// a point when the point's own name written that way gives the same bytes. A file without a declaration
// is code page 1254; one that declares UTF-8 is read as UTF-8.
// The reading is done step by step by JobConfigApply (JobConfigApply.h) from the values core/config reads.
#include "AntennaHeight.h"
#include "CProjXY.h"
#include "CVemiraGNSSDoc.h"
#include "ConfigText.h"
#include "FileIo.h"
#include "JobConfigApply.h"
#include "NumberText.h"
#include "TextCodec.h"
#include <cmath>
#include <cstdio>
#include <optional>
#include <tinyxml2.h>
#include <unordered_set>

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

namespace {

// ---- Writing ----

XMLElement* AddValue(XMLDocument& doc, XMLElement* parent, const char* name, const std::string& text) {
    XMLElement* e = doc.NewElement(name);
    e->SetText(text.c_str());
    parent->InsertEndChild(e);
    return e;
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

// repeated: the first names, as written, that more than one set-up of the job bears; a point of such a name
// carries its set-up number (kurulum), for its first name and first grid values may be another set-up's too.
XMLElement* NewBasePoint(XMLDocument& doc, const CGPSBaseNokta& b, const std::unordered_set<std::string>& repeated) {
    XMLElement* e = doc.NewElement("BasePoint");
    const std::string first = WrittenName(b.m_strOrigName);
    e->SetAttribute("firstname", first.c_str());
    e->SetAttribute("lastname", WrittenName(b.m_strName).c_str());
    e->SetAttribute("processed", b.m_bProcessed ? "1" : "0");
    if (b.m_nSetup > 0 && repeated.count(first)) e->SetAttribute("kurulum", FormatC("%d", b.m_nSetup).c_str());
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

// The first names, as written, of more than one set-up of the job: its reference points and the points
// merged away from them.
std::unordered_set<std::string> RepeatedFirstNames(const CJobHeader& job,
                                                   const std::vector<CGPSBaseNokta*>& mergedAway) {
    std::unordered_set<std::string> seen, repeated;
    auto note = [&](const CGPSBaseNokta* b) {
        if (!b || b->m_nSetup <= 0) return;
        std::string name = WrittenName(b->m_strOrigName);
        if (!seen.insert(name).second) repeated.insert(std::move(name));
    };
    for (const CGPSBaseNokta* b : job.m_bases) note(b);
    for (const CGPSBaseNokta* b : mergedAway) note(b);
    return repeated;
}

} // namespace

std::vector<const CGPSBaseNokta*> CVemiraGNSSDoc::MergedInto(const CGPSBaseNokta* survivor) const {
    std::vector<CGPSBaseNokta*> found;
    if (survivor) m_mergedBases.AppendMergedInto(survivor->m_nID, found);
    return {found.begin(), found.end()};
}

std::vector<CGPSBaseNokta*> CVemiraGNSSDoc::MergedAwayFrom(const CJobHeader* job) {
    std::vector<CGPSBaseNokta*> out;
    // The points are the document's own (m_mergedBases), so they may be handed out for changing.
    for (const CGPSBaseNokta* b : job->m_bases)
        if (b) m_mergedBases.AppendMergedInto(b->m_nID, out);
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

    const std::unordered_set<std::string> repeated = RepeatedFirstNames(*job, MergedAwayFrom(job));
    if (job->m_nLinkType != LINK_NETWORK) {
        XMLElement* points = doc.NewElement("RTKPoints");
        for (const CGPSBaseNokta* b : job->m_bases) {
            if (!b) continue;
            XMLElement* e = NewBasePoint(doc, *b, repeated);
            const std::vector<const CGPSBaseNokta*> merged = MergedInto(b);
            AddRoverPoints(doc, e, *b, job->m_bDepthSounder, !merged.empty());
            if (!merged.empty()) {
                XMLElement* list = doc.NewElement("MergedPoints");
                for (const CGPSBaseNokta* m : merged) list->InsertEndChild(NewBasePoint(doc, *m, repeated));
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
            if (b && !b->m_bCors && b->m_bProcessed) points->InsertEndChild(NewBasePoint(doc, *b, repeated));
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
    return JobConfigApply(*this, *job).Run();
}
