/*
 * Reads a parsed job configuration into a JobConfigRead in one pass. Read finds the Root element,
 * its Job element and that element's two attributes, then chooses the network or RTK form, and
 * hands each point element to a Reader. The Reader fills ConfigBase and ConfigRover records with
 * every value, whether it was present, and the line of its element. The Reader wraps a
 * JobConfigValues that parses each number and records the first one that does not parse in
 * m_fault. Read then calls Fail to copy that fault into the result and stops. Each record is
 * appended before it is filled.
 */
#include "JobConfigRead.h"
#include "CJobHeader.h"
#include <cstring>
#include <tinyxml2.h>

using tinyxml2::XMLElement;

namespace {

// The attributes of a RoverPoint element.
enum RoverField : size_t {
    // Rover treats kFirst..kModified, kTransducer..kDepth, kEasting..kHeight and kX..kZ as
    // contiguous runs. A field that is added or moved must keep those runs together and stay at
    // the same index as its name in kRoverFields.
    kFirst, kLast, kAntenH, kDeleted, kModified, kTransducer, kWater, kBottom, kDepth, kEasting, kNorthing,
    kHeight, kLat, kLon, kX, kY, kZ, kOrigHeight, kProcessed, kRoverFieldCount
};
// Indexed by RoverField: entry f is the attribute name looked up for enum member f.
constexpr const char* kRoverFields[kRoverFieldCount] = {
    "firstname", "lastname", "antenH", "deleted", "modified", "transducerH", "suyuzeyiH", "tabanH", "derinlik",
    "sagadeger", "yukarideger", "elipsh", "enlem", "boylam", "X", "Y", "Z", "ilkelipsh", "processed"};

// Built once per Read. Its methods return false at the first value that does not parse, and leave
// the fault in m_fault until Fail is called.
class Reader {
public:
    // m_values takes out.utf8 as it is at construction, so Read sets utf8 before it builds the
    // Reader.
    explicit Reader(JobConfigRead& out) : m_out(out), m_values(out.utf8) {}

    bool Rover(const XMLElement* e, ConfigRover& r) {
        // Every attribute is matched against all 19 names, then presence flags are set, then the
        // values are parsed. The && chain stops at the first value that does not parse, leaving
        // the later fields at their defaults.
        r.line = e->GetLineNum();
        // The attributes are looked at once each, in the order they stand; the first of a name counts.
        const char* t[kRoverFieldCount] = {};
        for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next())
            for (size_t f = 0; f < kRoverFieldCount; ++f)
                if (std::strcmp(a->Name(), kRoverFields[f]) == 0) {
                    // With duplicate attribute names, only the first value is kept and later ones
                    // are ignored.
                    if (!t[f]) t[f] = a->Value();
                    break;
                }
        r.complete = true;
        for (size_t f = kFirst; f <= kModified; ++f) r.complete = r.complete && t[f] != nullptr;
        if (t[kFirst]) r.first = t[kFirst];
        if (t[kLast]) r.last = t[kLast];
        // For example, with only tabanH present, f = kBottom gives index kBottom - kTransducer =
        // 2, so depthPresent is {false, false, true, false}.
        for (size_t f = kTransducer; f <= kDepth; ++f) r.depthPresent[f - kTransducer] = t[f] != nullptr;
        for (size_t f = kEasting; f <= kHeight; ++f) r.positionPresent[f - kEasting] = t[f] != nullptr;
        r.hasLat = t[kLat] != nullptr;
        r.hasLon = t[kLon] != nullptr;
        for (size_t f = kX; f <= kZ; ++f) r.xyzPresent[f - kX] = t[f] != nullptr;
        r.hasOrigHeight = t[kOrigHeight] != nullptr;
        r.hasProcessed = t[kProcessed] != nullptr;
        ConfigValueFault& fault = m_fault;
        // A missing attribute passes nullptr, and each *Text call then returns true and leaves its
        // field untouched. Only a present value that does not parse ends the chain.
        return m_values.FloatText(e, "antenH", t[kAntenH], r.antennaHeight, fault) &&
               m_values.FlagText(e, "deleted", t[kDeleted], r.deleted, fault) &&
               m_values.FlagText(e, "modified", t[kModified], r.modified, fault) &&
               m_values.FloatText(e, "transducerH", t[kTransducer], r.transducer, fault) &&
               m_values.FloatText(e, "suyuzeyiH", t[kWater], r.water, fault) &&
               m_values.FloatText(e, "tabanH", t[kBottom], r.bottom, fault) &&
               m_values.FloatText(e, "derinlik", t[kDepth], r.depth, fault) &&
               m_values.DoubleText(e, "sagadeger", t[kEasting], r.easting, fault) &&
               m_values.DoubleText(e, "yukarideger", t[kNorthing], r.northing, fault) &&
               m_values.FloatText(e, "elipsh", t[kHeight], r.height, fault) &&
               m_values.DoubleText(e, "enlem", t[kLat], r.lat, fault) &&
               m_values.DoubleText(e, "boylam", t[kLon], r.lon, fault) &&
               m_values.DoubleText(e, "X", t[kX], r.x, fault) && m_values.DoubleText(e, "Y", t[kY], r.y, fault) &&
               m_values.DoubleText(e, "Z", t[kZ], r.z, fault) &&
               m_values.FloatText(e, "ilkelipsh", t[kOrigHeight], r.origHeight, fault) &&
               m_values.FlagText(e, "processed", t[kProcessed], r.processed, fault);
    }

    bool RoverList(const XMLElement* list, ConfigBase& b) {
        // A null list is allowed: hasRoverList becomes false, the line is 0, no rovers are added,
        // and the result is true.
        b.hasRoverList = list != nullptr;
        b.roverListLine = list ? list->GetLineNum() : 0;
        for (const XMLElement* e = list ? list->FirstChildElement("RoverPoint") : nullptr; e;
             e = e->NextSiblingElement("RoverPoint")) {
            b.rovers.emplace_back();
            // The rover is appended before it is read, so a failure leaves a partly filled record
            // at the back of b.rovers.
            if (!Rover(e, b.rovers.back())) return false;
        }
        return true;
    }

    // The values of a BasePoint element (its attributes and value elements).
    bool Base(const XMLElement* e, ConfigBase& b) {
        b.line = e->GetLineNum();
        const char* first = e->Attribute("firstname");
        const char* last = e->Attribute("lastname");
        b.hasFirst = first != nullptr;
        if (first) b.first = first;
        if (last) b.last = last;
        // ok[0] is the processed attribute and ok[1..8] are the eight value elements, in the order
        // they are read. All nine, plus both names, make the point complete.
        bool ok[9] = {};
        ConfigValueFault& fault = m_fault;
        // The first read that fails returns false at once. The optional attributes record their
        // presence directly in b instead of in ok.
        if (!m_values.Flag(e, "processed", false, b.processed, ok[0], fault) ||
            !m_values.Int(e, "firstsagadeger", true, b.firstE, ok[1], fault) ||
            !m_values.Int(e, "firstyukarideger", true, b.firstN, ok[2], fault) ||
            !m_values.Double(e, "sagadeger", true, b.easting, ok[3], fault) ||
            !m_values.Double(e, "yukarideger", true, b.northing, ok[4], fault) ||
            !m_values.Float(e, "elipsh", true, b.height, ok[5], fault) ||
            !m_values.Float(e, "antenH", true, b.antennaHeight, ok[6], fault) ||
            !m_values.Int(e, "antenDurus", true, b.measure, ok[7], fault) ||
            !m_values.Int(e, "antenTipID", true, b.antennaId, ok[8], fault) ||
            !m_values.Double(e, "enlem", false, b.lat, b.hasLat, fault) ||
            !m_values.Double(e, "boylam", false, b.lon, b.hasLon, fault) ||
            !m_values.Double(e, "X", false, b.x, b.xyzPresent[0], fault) ||
            !m_values.Double(e, "Y", false, b.y, b.xyzPresent[1], fault) ||
            !m_values.Double(e, "Z", false, b.z, b.xyzPresent[2], fault))
            return false;
        bool numbered = false;
        if (!m_values.Int(e, "kurulum", false, b.setup, numbered, fault)) return false;
        // Both a missing kurulum and one below 1 leave setup 0. For example, "0" or "-3" gives 0,
        // and "2" gives 2.
        if (!numbered || b.setup < 1) b.setup = 0;
        // The lastname attribute has no presence flag of its own; it shows only through complete.
        b.complete = first && last;
        for (bool present : ok) b.complete = b.complete && present;
        return true;
    }

    // A BasePoint of the RTK form with its merged points and rovers.
    bool RtkBase(const XMLElement* e, ConfigBase& b) {
        // Points under MergedPoints are read with Base alone, so their own MergedPoints and
        // RoverPoints are not read.
        if (!Base(e, b)) return false;
        const XMLElement* mergedList = e->FirstChildElement("MergedPoints");
        for (const XMLElement* m = mergedList ? mergedList->FirstChildElement("BasePoint") : nullptr; m;
             m = m->NextSiblingElement("BasePoint")) {
            b.merged.emplace_back();
            if (!Base(m, b.merged.back())) return false;
        }
        return RoverList(e->FirstChildElement("RoverPoints"), b);
    }

    // None of the Reader's methods write m_out.fault, so after any false return the caller must
    // call this to pass the fault on.
    void Fail() { m_out.fault = m_fault; }

private:
    JobConfigRead& m_out;
    JobConfigValues m_values;
    ConfigValueFault m_fault;
};

} // namespace

// Each early return leaves the has* flags and lines of everything below it at their defaults. The
// caller tells how far the reading got from those flags.
JobConfigRead JobConfigRead::Read(const tinyxml2::XMLDocument& doc) {
    JobConfigRead out;
    out.utf8 = JobConfigValues::DeclaresUtf8(doc);
    Reader reader(out);
    const XMLElement* root = doc.FirstChildElement();
    out.rootLine = root ? root->GetLineNum() : 0;
    // Only the document's first element is considered. A file whose first element is anything
    // other than Root yields only rootLine.
    out.rootIsRoot = root && std::strcmp(root->Name(), "Root") == 0;
    if (!out.rootIsRoot) return out;
    const XMLElement* job = root->FirstChildElement("Job");
    out.hasJob = job != nullptr;
    if (!job) return out;
    out.jobLine = job->GetLineNum();
    // The Job attributes are read with their own JobConfigValues and fault, which go straight into
    // out.fault without using the Reader.
    const JobConfigValues values(out.utf8);
    ConfigValueFault fault;
    if (!values.Int(job, "olcuTip", false, out.linkType, out.hasLinkType, fault) ||
        !values.Int(job, "nDatumID", false, out.datumId, out.hasDatum, fault)) {
        out.fault = fault;
        return out;
    }
    // Older files wrote a job of undetermined link in the network form.
    out.networkForm = out.linkType == LINK_NETWORK ||
                      (!root->FirstChildElement("RTKPoints") && root->FirstChildElement("CORSPoints"));
    // For example, a file whose linkType is not network and which has CORSPoints but no RTKPoints
    // is read from CORSPoints. A file with both is read from RTKPoints unless its linkType is
    // network.
    const XMLElement* points = root->FirstChildElement(out.networkForm ? "CORSPoints" : "RTKPoints");
    out.hasPoints = points != nullptr;
    if (!points) return out;
    out.pointsLine = points->GetLineNum();
    if (out.networkForm) {
        // Only the first BaseCORSPoint is taken, and only its RoverPoints are read, into out.cors.
        const XMLElement* cors = points->FirstChildElement("BaseCORSPoint");
        out.hasCors = cors != nullptr;
        out.corsLine = cors ? cors->GetLineNum() : 0;
        if (cors && !reader.RoverList(cors->FirstChildElement("RoverPoints"), out.cors)) {
            reader.Fail();
            return out;
        }
    }
    for (const XMLElement* e = points->FirstChildElement("BasePoint"); e; e = e->NextSiblingElement("BasePoint")) {
        out.bases.emplace_back();
        // In the network form, BasePoint elements are read with Base alone, without merged points
        // or rovers.
        const bool read = out.networkForm ? reader.Base(e, out.bases.back()) : reader.RtkBase(e, out.bases.back());
        if (!read) {
            reader.Fail();
            return out;
        }
    }
    return out;
}
