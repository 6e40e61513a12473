// RW5 record parsing: the header records (job name, coordinate system) and the body records (reference
// points, rovers, antenna heights, time, quality and depth).
#include "AntennaHeight.h"
#include "BufferLine.h"
#include "CProjXY.h"
#include "PointProjection.h"
#include "CVemiraGNSSDoc.h"
#include "DmsAngle.h"
#include "GpsTime.h"
#include "NumberText.h"
#include "Rw5Fields.h"
#include "Rw5Keywords.h"
#include <optional>

namespace {

// Turns RW5 record lines into job settings and survey points. DispatchRw5Record opens a new staged
// reference point or rover for each base or rover record. It then hands the line to
// ParseRw5Record, which fills the most recent of each according to the record's code. Some state
// carries from one record to the next: the correction format and network from the method record,
// and the entered antenna height and measure. These values apply only to records read after them,
// so their order in the file decides what each point receives. Header records set the job name or
// look up the job's datum zone by name. A rover is completed when its satellite or HSIG/HSDV
// record arrives.
bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// The value after a key, up to the next comma, searched from pos; pos moves past the key.
bool KeyedValue(std::string_view text, std::string_view key, size_t& pos, std::string_view& value) {
    // If the key is missing, it returns false and leaves pos and value as they were. Otherwise pos
    // moves to just past the key, so the next search starts there. Example: in
    // "VSIG:0.02,STATUS:FIXED" with key "VSIG:", k is 0, start is 5 and end is 9, so value is
    // "0.02" and pos becomes 5.
    const size_t k = text.find(key, pos);
    if (k == std::string_view::npos) return false;
    const size_t start = k + key.size();
    size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    value = TrimRw5(text.substr(start, end - start));
    pos = start;
    return true;
}

// Trims the text and keeps it up to the first blank or tab, so " 12 used" gives "12". Text with no
// blank comes back whole after trimming.
std::string_view FirstBlankField(std::string_view r) {
    r = TrimRw5(r);
    const size_t blank = r.find_first_of(" \t");
    return blank == std::string_view::npos ? r : r.substr(0, blank);
}

// The imported geocentric and grid coordinates of a point from its latitude, longitude and height, in its
// as-imported zone. Left at 0 while the zone is not settled; the zone check fills them then.
void SetImportedCoordinates(CGPSNokta& p) {
    // With an invalid zone the point keeps zero imported coordinates.
    if (!p.m_origDatumZone.IsValid()) return;
    ProjectImportedPosition(p, p.m_origDatumZone);
}

} // namespace

void CVemiraGNSSDoc::ParseRw5HeaderRecord(CJobHeader* job, const std::string& piece, const Rw5Keyword& entry) {
    // The job name comes from the field tagged NM; if there is none, the first non-empty field is
    // used, and an empty name results when every field is empty.
    if (entry.code == RW5_JOB) {
        const size_t at = piece.find(entry.keyword);
        if (at == std::string::npos) return;
        const auto fields = SplitRw5Fields(std::string_view(piece).substr(at + entry.keyword.size()));
        std::string_view name;
        if (!FindTaggedField(fields, 0, "NM", name)) {
            for (std::string_view f : fields)
                if (!f.empty()) {
                    name = f;
                    break;
                }
        }
        job->m_strName = std::string(name);
        return;
    }

    // A user coordinate-system line: the text after the first "/" up to the next ":" names the system.
    std::string_view fragment;
    // Without a "/" the fragment stays empty, and an empty fragment is found in every zone name,
    // so the whole table becomes candidates.
    const size_t slash = piece.find('/');
    if (slash != std::string::npos) {
        std::string_view rest = std::string_view(piece).substr(slash + 1);
        const size_t colon = rest.find(':');
        if (colon != std::string_view::npos) rest = rest.substr(0, colon);
        fragment = TrimRw5(rest);
    }
    std::vector<const DatumZone*> candidates;
    for (const DatumZone& z : DatumZoneTable())
        if (z.m_strName.find(fragment) != std::string::npos) candidates.push_back(&z);
    // The lookup counts as settled only when at least one zone matches and every match shares the
    // first match's datum and zone width. For example, two matches with the same datum and width
    // settle the zone; a second datum among them leaves it unsettled.
    bool ambiguous = candidates.empty();
    for (const DatumZone* z : candidates)
        if (z->m_nDatum != candidates.front()->m_nDatum || z->m_nZoneWidth != candidates.front()->m_nZoneWidth)
            ambiguous = true;
    if (ambiguous) {
        // Settled by the zone check, which asks the user with the points at hand.
        m_bHeaderZoneUnsettled = true;
        return;
    }
    m_bHeaderZoneUnsettled = false;
    // Candidates are in table order: the EN variant of the record takes the last match, every
    // other code takes the first.
    job->m_datumZone = entry.code == RW5_USER_SYSTEM_EN ? *candidates.back() : *candidates.front();
}

void CVemiraGNSSDoc::DispatchRw5Record(const std::string& piece, CJobHeader* job, const Rw5Keyword& entry) {
    // Base and rover records each start a new point owned by m_staged. Moving the unique_ptr keeps
    // the object's address, so the current pointers stay valid; every other record fills whichever
    // base and rover came last.
    if (entry.code == RW5_BASE) {
        auto base = std::make_unique<CGPSBaseNokta>();
        m_pCurBase = base.get();
        m_staged.push_back(std::move(base));
    } else if (entry.code == RW5_ROVER) {
        auto rover = std::make_unique<CGPSNokta>();
        m_pCurRover = rover.get();
        m_staged.push_back(std::move(rover));
    }
    ParseRw5Record(job, m_pCurBase, m_pCurRover, piece, entry);
}

void CVemiraGNSSDoc::ParseRw5Record(CJobHeader* job, CGPSBaseNokta* base, CGPSNokta* rover, const std::string& text,
                                    const Rw5Keyword& entry) {
    // Only the first buffer piece of the text is read, and it is ignored unless it starts with the
    // record's keyword.
    size_t pos = 0;
    const std::string_view piece = NextBufferPiece(text, pos);
    if (piece.substr(0, entry.keyword.size()) != entry.keyword) return;
    const std::string_view r = piece.substr(entry.keyword.size());

    switch (entry.code) {
    case RW5_RTK_METHOD: {
        // The first known format and network name act as defaults, so both lists are expected to
        // be non-empty.
        m_strCorrectionFormat = m_correctionFormats.front();
        for (const std::string& f : m_correctionFormats)
            if (Contains(r, f)) {
                m_strCorrectionFormat = f;
                break;
            }
        // When the method names neither a radio nor a network link, the link stays undetermined
        // and m_strNetwork keeps whatever value it already had.
        int link = LINK_UNDETERMINED;
        if (const Rw5MethodLink named = MethodLinkOf(r); named == Rw5MethodLink::Radio) {
            link = LINK_RADIO;
            m_strNetwork = "RTK";
        } else if (named == Rw5MethodLink::Network) {
            link = LINK_NETWORK;
            m_strNetwork = m_networkNames.front();
            for (const std::string& n : m_networkNames)
                if (Contains(r, n)) {
                    m_strNetwork = n;
                    break;
                }
        }
        job->m_nLinkType = link;
        // The header reference point was read before the job's link was known.
        if (m_pHeaderBase) {
            m_pHeaderBase->m_nLinkType = link;
            m_pHeaderBase->m_strNetwork = m_strNetwork;
            m_pHeaderBase->m_strCorrectionFormat = m_strCorrectionFormat;
            // Clearing the pointer means only the first method record after the header base
            // updates it.
            m_pHeaderBase = nullptr;
        }
        return;
    }
    case RW5_BASE: {
        if (!base) return;
        const auto fields = SplitRw5Fields(r);
        std::string_view lat, lon, elev, ag;
        // The checks below throw if fewer than four fields are filled or if the LA, LN or EL tag
        // is missing. The tags are searched from field 1, because field 0 holds the point name.
        if (CountFilledFields(fields) < 4) throw Rw5RecordError("eksik alan");
        if (!FindTaggedField(fields, 1, "LA", lat) || !FindTaggedField(fields, 1, "LN", lon) ||
            !FindTaggedField(fields, 1, "EL", elev))
            throw Rw5RecordError("enlem, boylam veya yükseklik yok");
        // A record without an antenna-height field stands on the mark (height 0); a field that is there must
        // hold a number.
        const bool hasAg = FindTaggedField(fields, 1, "AG", ag);
        const double latitude = ReadRw5Angle(lat, 90, "enlem");
        const double longitude = ReadRw5Angle(lon, 180, "boylam");
        // This is the height at the antenna. Subtracting the antenna height gives the mark: EL
        // 100.0 with AG 2.0 stores a height of 98.0. The antenna height is also used unreduced as
        // the phase height.
        const float e = ReadRw5Height(elev, "yükseklik");
        const float a = hasAg ? ReadRw5AntennaHeight(ag, false) : 0.0f;
        CGPSBaseNokta& p = *base;
        p.m_strName = p.m_strOrigName = std::string(fields[0]);
        p.m_dLat = p.m_dOrigLat = latitude;
        p.m_dLon = p.m_dOrigLon = longitude;
        p.m_fAntennaHeight = p.m_fOrigAntennaHeight = a;
        // Each reference point takes the next value of the document's running point counter.
        p.m_nID = m_nPointCounter++;
        p.m_job.AssignTexts(*job);
        p.m_strCorrectionFormat = m_strCorrectionFormat;
        p.m_strNetwork = m_strNetwork;
        p.m_nLinkType = job->m_nLinkType;
        if (m_pImportAntenna) p.m_anten = p.m_origAnten = *m_pImportAntenna;
        p.m_nAntennaMeasure = p.m_nOrigAntennaMeasure = MEASURE_VERTICAL;
        p.m_datumZone = p.m_origDatumZone = job->m_datumZone;
        p.m_bDepthSounder = job->m_bDepthSounder;
        p.m_fPhaseHeight = a;
        p.m_fHeight = p.m_fOrigHeight = e - a;
        SetImportedCoordinates(p);
        job->m_bases.push_back(base);
        // The setup number is the 1-based position of this base in the job's list, so the job's
        // first base gets 1.
        p.m_nSetup = static_cast<int>(job->m_bases.size());
        return;
    }
    case RW5_ENTERED: {
        const size_t colon = r.find(':');
        // Throws when the colon is missing. The height and measure read here stay in the document
        // and apply to every rover read later.
        if (colon == std::string_view::npos) throw Rw5RecordError("iki nokta üst üste yok");
        const auto fields = SplitRw5Fields(r.substr(colon + 1));
        // The tokeniser of the format skips empty fields: the first two filled ones are height and measure.
        std::vector<std::string_view> filled;
        for (std::string_view f : fields)
            if (!f.empty()) filled.push_back(f);
        m_fEnteredAntennaHeight = ReadRw5AntennaHeight(filled.empty() ? std::string_view() : filled[0], true);
        const std::string_view measure = filled.size() > 1 ? TrimRw5(filled[1]) : std::string_view();
        // Any measure other than exactly "Vertical", including a missing one, counts as slant.
        m_nEnteredAntennaMeasure = measure == "Vertical" ? MEASURE_VERTICAL : MEASURE_SLANT;
        return;
    }
    case RW5_LINE_SETUP: return;
    case RW5_ROVER: {
        if (!rover) return;
        auto fields = SplitRw5Fields(r);
        if (CountFilledFields(fields) < 4) throw Rw5RecordError("eksik alan");
        // The description is the last field: everything after its "--", commas included, without the
        // line terminator. The values stand before it.
        std::optional<std::string_view> desc;
        // The search starts at field 1, so the point name is never taken for a description. The
        // field's offset inside the stripped record lets the description keep its later commas:
        // "--CURB, LEFT" gives "CURB, LEFT". Resizing the field list drops the description and
        // everything after it from the tag search.
        for (size_t i = 1; i < fields.size(); ++i) {
            std::string_view f = fields[i];
            while (!f.empty() && (f.front() == ' ' || f.front() == '\t')) f.remove_prefix(1);
            if (f.substr(0, 2) != "--") continue;
            const std::string_view stripped = StripTerminator(r);
            desc = stripped.substr(static_cast<size_t>(f.data() + 2 - stripped.data()));
            fields.resize(i);
            break;
        }
        std::string_view lat, lon, elev;
        if (!FindTaggedField(fields, 1, "LA", lat) || !FindTaggedField(fields, 1, "LN", lon) ||
            !FindTaggedField(fields, 1, "EL", elev))
            throw Rw5RecordError("enlem, boylam veya yükseklik yok");
        const double latitude = ReadRw5Angle(lat, 90, "enlem");
        const double longitude = ReadRw5Angle(lon, 180, "boylam");
        const float elevation = ReadRw5Height(elev, "yükseklik");
        CGPSNokta& v = *rover;
        v.m_strName = v.m_strOrigName = std::string(fields[0]);
        v.m_dLat = v.m_dOrigLat = latitude;
        v.m_dLon = v.m_dOrigLon = longitude;
        if (desc) v.m_strCode = std::string(UpToNul(*desc));
        if (m_pImportAntenna) v.m_anten = v.m_origAnten = *m_pImportAntenna;
        v.m_datumZone = v.m_origDatumZone = job->m_datumZone;
        v.m_fAntennaHeight = v.m_fOrigAntennaHeight = m_fEnteredAntennaHeight;
        v.m_nAntennaMeasure = v.m_nOrigAntennaMeasure = m_nEnteredAntennaMeasure;
        // When the antenna height cannot be reduced to the phase centre, the raw antenna height is
        // used instead and the miss is counted. The stored height is always the elevation minus
        // this phase height.
        const std::optional<float> phase = ReduceAntennaHeight(v);
        if (!phase) ++m_nUnreducedRovers;
        v.m_fPhaseHeight = phase.value_or(v.m_fAntennaHeight);
        v.m_fHeight = v.m_fOrigHeight = elevation - v.m_fPhaseHeight;
        return;
    }
    case RW5_GPS_TIME: {
        const auto fields = SplitRw5Fields(r);
        // The field count is checked before the rover check, so a short time record throws even
        // when no rover is current.
        if (CountFilledFields(fields) < 4) throw Rw5RecordError("eksik alan");
        if (!rover) return;
        std::string_view sw, st, ew, et;
        FindTaggedField(fields, 1, "SW", sw);
        FindTaggedField(fields, 1, "ST", st);
        FindTaggedField(fields, 1, "EW", ew);
        FindTaggedField(fields, 1, "ET", et);
        rover->m_nStartWeek = static_cast<int>(ParseLeadingInt(sw));
        rover->m_nStartMs = static_cast<int>(ParseLeadingInt(st));
        rover->m_nEndWeek = static_cast<int>(ParseLeadingInt(ew));
        rover->m_nEndMs = static_cast<int>(ParseLeadingInt(et));
        // The session time comes from the end of the observation. The job's start time is taken
        // only from the first rover that has a time record.
        rover->m_strSessionTime = GpsWeekMsToText(rover->m_nEndWeek, rover->m_nEndMs);
        if (job->m_strStartTime.empty())
            job->m_strStartTime = GpsWeekMsToText(rover->m_nStartWeek, rover->m_nStartMs);
        return;
    }
    case RW5_VALID_READINGS:
    case RW5_FIXED_READINGS:
        // The reading count is the first blank-separated token of the record.
        if (rover) rover->m_nEpochs = static_cast<int>(ParseLeadingInt(FirstBlankField(r)));
        return;
    case RW5_HRMS:
    case RW5_HRMS_TR:
        if (rover) rover->m_fHRms = static_cast<float>(ParseLeadingDouble(FirstBlankField(r)));
        return;
    case RW5_VRMS:
    case RW5_VRMS_TR_ASCII:
    case RW5_VRMS_TR:
        if (rover) rover->m_fVRms = static_cast<float>(ParseLeadingDouble(FirstBlankField(r)));
        return;
    case RW5_PDOP:
        if (rover) rover->m_fPdop = static_cast<float>(ParseLeadingDouble(FirstBlankField(r)));
        return;
    case RW5_SATELLITES:
        if (!rover) return;
        rover->m_nSatellites = static_cast<int>(ParseLeadingInt(FirstBlankField(r)));
        // Unlike the other quality records, which return early, this break falls through to the
        // completion block below.
        break;  // completes the rover
    case RW5_HSIG:
    case RW5_HSDV: {
        if (!rover) return;
        // The first field that holds any text (the format's tokeniser skips empty ones).
        std::string_view first;
        for (std::string_view f : SplitRw5Fields(r))
            if (!f.empty()) {
                first = f;
                break;
            }
        // The first non-empty field holds the horizontal value; the keyed values that follow are
        // looked up in the record's text.
        rover->m_fHRms = static_cast<float>(ParseLeadingDouble(first));
        // Each key is searched after the previous one; a missing key leaves its value and the search place.
        const std::string_view rest = StripTerminator(r);
        size_t at = 0;
        std::string_view value;
        if (KeyedValue(rest, entry.code == RW5_HSIG ? "VSIG:" : "VSDV:", at, value))
            rover->m_fVRms = static_cast<float>(ParseLeadingDouble(value));
        if (KeyedValue(rest, "STATUS:", at, value)) rover->m_strStatus = std::string(value);
        if (KeyedValue(rest, "SATS:", at, value)) rover->m_nSatellites = static_cast<int>(ParseLeadingInt(value));
        if (KeyedValue(rest, "PDOP:", at, value)) rover->m_fPdop = static_cast<float>(ParseLeadingDouble(value));
        break;  // completes the rover
    }
    case RW5_DEPTH: {
        if (!rover) return;
        const auto fields = SplitRw5Fields(r);
        std::string_view depth;
        if (!FindTaggedField(fields, 1, "DZ", depth)) {
            // Without its tag: the second filled field, blank or comma separated.
            std::vector<std::string_view> filled;
            // The fallback splits on commas and then on blanks, so "X, 4.25" and "X 4.25" both
            // give 4.25.
            for (std::string_view f : SplitRw5Fields(r, ','))
                for (std::string_view g : SplitRw5Fields(f, ' '))
                    if (!g.empty()) filled.push_back(g);
            depth = filled.size() > 1 ? filled[1] : std::string_view();
        }
        rover->m_fRawDepth = static_cast<float>(ParseLeadingDouble(depth));
        // These values depend on the rover height from its earlier rover record. Example: a height
        // of 10, a transducer height of 0.5 and a raw depth of 3 give a surface of 10.5, a bottom
        // of 7 and a depth of 3.5.
        if (job->m_bDepthSounder) {
            const float h = rover->m_fHeight, t = rover->m_fTransducerHeight;
            rover->m_fWaterSurfaceHeight = h + t;
            rover->m_fBottomHeight = h - rover->m_fRawDepth;
            rover->m_fDepth = t + rover->m_fRawDepth;
        }
        return;
    }
    default: return;
    }

    // Completing a rover.
    rover->m_strCorrectionFormat = m_strCorrectionFormat;
    rover->m_strNetwork = m_strNetwork;
    rover->m_nLinkType = job->m_nLinkType;
    // The job's texts, shared with its reference point, which took them from the job while it was read.
    if (base)
        rover->m_job.AssignTexts(base->m_job);
    else
        rover->m_job.AssignTexts(*job);
    // The rover is linked to the current reference point through that point's ID.
    if (base) rover->m_nBaseID = base->m_nID;
}
