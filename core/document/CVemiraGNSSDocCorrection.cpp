// Reference-point correction: recording a correction, processing one or all corrected points with their
// rovers, resetting a point, and re-applying a stored correction when a project is reopened.
//
// Method: the corrected point's grid differences (dE, dN) and height difference dh against its values
// first imported are added to every rover's values first imported; the antenna set-up enters as the
// difference of the reduced (phase-centre) heights of the new and of the original set-up. Geographic and
// geocentric coordinates follow with CProjXY (Transverse Mercator series, well below 0.1 mm in a zone).
// Sums in double precision; heights are stored in single precision.
#include "AntennaHeight.h"
#include "CProjXY.h"
#include "PointProjection.h"
#include "RecordLimits.h"
#include "CVemiraGNSSDoc.h"
#include "DocumentViews.h"
#include "UserPrompt.h"
#include <cmath>
#include <optional>

namespace {

bool SameAntenna(const CAnten& a, const CAnten& b) {
    return a.m_nID == b.m_nID && a.m_strName == b.m_strName && a.m_fRadius == b.m_fRadius &&
           a.m_fSlantOffset == b.m_fSlantOffset && a.m_fPhaseOffset == b.m_fPhaseOffset;
}

// Reduced height of a set-up; no value when it has none.
std::optional<float> ReduceSetup(float antennaHeight, int measure, const CAnten& antenna) {
    CGPSNokta p;
    p.m_fAntennaHeight = antennaHeight;
    p.m_nAntennaMeasure = measure;
    p.m_anten = antenna;
    return ReduceAntennaHeight(p);
}

struct AntennaShift {
    double shift = 0;                   // reduced(new) - reduced(original), metres
    std::optional<float> phaseHeight;   // the new phase height, when the set-up changed
};

// The antenna part of the rovers' height shift for the point's current set-up.
AntennaShift ComputeAntennaShift(const CGPSNokta& p) {
    AntennaShift r;
    const bool unchanged = static_cast<double>(p.m_fAntennaHeight) == static_cast<double>(p.m_fOrigAntennaHeight) &&
                           p.m_nAntennaMeasure == p.m_nOrigAntennaMeasure && SameAntenna(p.m_anten, p.m_origAnten);
    if (unchanged) return r;
    const std::optional<float> now = ReduceSetup(p.m_fAntennaHeight, p.m_nAntennaMeasure, p.m_anten);
    const std::optional<float> orig = ReduceSetup(p.m_fOrigAntennaHeight, p.m_nOrigAntennaMeasure, p.m_origAnten);
    if (now && orig) {
        r.shift = static_cast<double>(*now) - static_cast<double>(*orig);
        r.phaseHeight = now;
    } else {
        // A set-up without a phase height (only from a malformed file): the measured heights are compared.
        r.shift = static_cast<double>(p.m_fAntennaHeight) - static_cast<double>(p.m_fOrigAntennaHeight);
    }
    return r;
}

// The point's first-imported grid position in its current zone. It equals m_dOrigEasting and
// m_dOrigNorthing while the point is in the zone they were taken in; after a zone change it is the
// first-imported latitude and longitude projected into the new zone.
void OriginalGrid(const CGPSNokta& p, double& easting, double& northing) {
    const CProjXY g = CProjXY::FromGeodetic(p.m_dOrigLat, p.m_dOrigLon, p.m_fOrigHeight, p.m_datumZone);
    if (g.IsValid()) {
        easting = g.m_dEasting;
        northing = g.m_dNorthing;
    } else {
        easting = p.m_dOrigEasting;
        northing = p.m_dOrigNorthing;
    }
}

// Latitude, longitude (degrees) and X, Y, Z from the point's grid position and height.
void GeodeticFromGrid(CGPSNokta& p) {
    const CProjXY g = CProjXY::FromGridHeight(p.m_dEasting, p.m_dNorthing, p.m_fHeight, p.m_datumZone);
    if (!g.IsValid()) return;
    p.m_dLat = g.LatDeg();
    p.m_dLon = g.LonDeg();
    p.m_dX = g.m_dX;
    p.m_dY = g.m_dY;
    p.m_dZ = g.m_dZ;
}

// Restores latitude, longitude and height from the values first imported and recomputes the rest.
void RestoreOriginalPosition(CGPSNokta& p) {
    p.m_dLat = p.m_dOrigLat;
    p.m_dLon = p.m_dOrigLon;
    p.m_fHeight = p.m_fOrigHeight;
    ProjectCurrentPosition(p, p.m_datumZone);
}

bool IsCorsBase(const CGPSBaseNokta& base) {
    return base.m_bCors;
}

// Makes the pending correction block the point's current values.
void TakeCorrectionBlock(CGPSBaseNokta& b) {
    b.m_strName = b.m_strCorrName;
    b.m_dEasting = b.m_dCorrEasting;
    b.m_dNorthing = b.m_dCorrNorthing;
    b.m_fHeight = b.m_fCorrHeight;
    b.m_fAntennaHeight = b.m_fCorrAntennaHeight;
    b.m_nAntennaMeasure = b.m_nCorrAntennaMeasure;
    b.m_anten = b.m_corrAnten;
}

} // namespace

bool CVemiraGNSSDoc::CanCorrectBase(int baseId) const {
    const CGPSBaseNokta* b = FindBaseById(baseId);
    return b && !IsCorsBase(*b);
}

bool CVemiraGNSSDoc::HasPendingCorrection(int baseId) const {
    const CGPSBaseNokta* b = FindBaseById(baseId);
    return b && b->m_bModified;
}

bool CVemiraGNSSDoc::JobHasPendingCorrections(int jobId) const {
    const CJobHeader* job = FindJobById(jobId);
    if (!job) return false;
    for (const CGPSBaseNokta* b : job->m_bases)
        if (b && b->m_bModified) return true;
    return false;
}

CVemiraGNSSDoc::BaseCorrectionResult CVemiraGNSSDoc::RecordBaseCorrection(int baseId, const std::string& name,
                                                                          double easting, double northing,
                                                                          float height, float antennaHeight,
                                                                          int measure, const CAnten& antenna) {
    CGPSBaseNokta* b = FindBaseById(baseId);
    if (!b) return BaseCorrectionResult::NotFound;
    if (IsCorsBase(*b)) return BaseCorrectionResult::NotCorrectable;
    if (!std::isfinite(easting) || !std::isfinite(northing) || !std::isfinite(height) ||
        !std::isfinite(antennaHeight) || antennaHeight < 0.0f || (measure != MEASURE_VERTICAL && measure != MEASURE_SLANT))
        return BaseCorrectionResult::InvalidValue;
    if (!ReduceSetup(antennaHeight, measure, antenna)) return BaseCorrectionResult::NoPhaseHeight;
    if (const std::string why = PointNameRefusal(name); !why.empty()) {
        Prompt().Error(why);
        return BaseCorrectionResult::NameTooLong;
    }

    // What the dialog was loaded with.
    const bool pending = b->m_bModified;
    const std::string& oldName = pending ? b->m_strCorrName : b->m_strName;
    const double oldE = pending ? b->m_dCorrEasting : b->m_dEasting;
    const double oldN = pending ? b->m_dCorrNorthing : b->m_dNorthing;
    const float oldH = pending ? b->m_fCorrHeight : b->m_fHeight;
    const float oldA = pending ? b->m_fCorrAntennaHeight : b->m_fAntennaHeight;
    const int oldM = pending ? b->m_nCorrAntennaMeasure : b->m_nAntennaMeasure;
    const CAnten& oldAnten = pending ? b->m_corrAnten : b->m_anten;
    if (name == oldName && easting == oldE && northing == oldN && height == oldH && antennaHeight == oldA &&
        measure == oldM && SameAntenna(antenna, oldAnten))
        return BaseCorrectionResult::Unchanged;

    double origE = 0, origN = 0;
    OriginalGrid(*b, origE, origN);
    b->m_dCorrE = easting - origE;
    b->m_dCorrN = northing - origN;
    b->m_fCorrH = static_cast<float>(static_cast<double>(height) - static_cast<double>(b->m_fOrigHeight));
    b->m_fCorrAntenna =
        static_cast<float>(static_cast<double>(antennaHeight) - static_cast<double>(b->m_fOrigAntennaHeight));
    b->m_strCorrName = name;
    b->m_dCorrEasting = easting;
    b->m_dCorrNorthing = northing;
    b->m_fCorrHeight = height;
    b->m_fCorrAntennaHeight = antennaHeight;
    b->m_nCorrAntennaMeasure = measure;
    b->m_corrAnten = antenna;
    b->m_bModified = true;
    return BaseCorrectionResult::Recorded;
}

void CVemiraGNSSDoc::ApplyBaseCorrection(CGPSBaseNokta* base) {
    if (!base) return;
    CGPSBaseNokta& b = *base;
    // Values that are no numbers (only from a damaged project file) would spread to every rover.
    if (!std::isfinite(b.m_dEasting) || !std::isfinite(b.m_dNorthing) || !std::isfinite(b.m_fHeight) ||
        !std::isfinite(b.m_fAntennaHeight))
        return;

    const AntennaShift antenna = ComputeAntennaShift(b);
    if (antenna.phaseHeight) b.m_fPhaseHeight = *antenna.phaseHeight;
    double origE = 0, origN = 0;
    OriginalGrid(b, origE, origN);
    const double dE = b.m_dEasting - origE;
    const double dN = b.m_dNorthing - origN;
    const double dh = static_cast<double>(b.m_fHeight) - static_cast<double>(b.m_fOrigHeight);
    b.m_dCorrE = dE;
    b.m_dCorrN = dN;
    b.m_fCorrH = static_cast<float>(dh);
    b.m_fCorrAntenna = static_cast<float>(antenna.shift);
    GeodeticFromGrid(b);

    for (CGPSNokta* r : b.m_rovers) {
        if (!r) continue;
        double rE = 0, rN = 0;
        OriginalGrid(*r, rE, rN);
        r->m_dEasting = rE + dE;
        r->m_dNorthing = rN + dN;
        r->m_fHeight = static_cast<float>(static_cast<double>(r->m_fOrigHeight) + antenna.shift + dh);
        GeodeticFromGrid(*r);
        r->m_bProcessed = true;
    }
    b.m_bModified = false;
    b.m_bProcessed = true;
}

CVemiraGNSSDoc::BaseCommandResult CVemiraGNSSDoc::ProcessBase(int baseId) {
    CGPSBaseNokta* b = FindBaseById(baseId);
    if (!b) return BaseCommandResult::NotFound;
    if (IsCorsBase(*b) || !b->m_bModified) return BaseCommandResult::NotAllowed;
    if (!ConfirmDiscardMatches()) return BaseCommandResult::Declined;
    TakeCorrectionBlock(*b);
    ApplyBaseCorrection(b);
    if (IDocumentViews* v = Views()) v->FillRoverRows(b);
    ResetMatching();
    return BaseCommandResult::Done;
}

int CVemiraGNSSDoc::ProcessAllBases(int jobId) {
    std::vector<CGPSBaseNokta*> pending;
    for (CJobHeader* job : m_jobs) {
        if (!job || (jobId != 0 && job->m_nID != jobId)) continue;
        for (CGPSBaseNokta* b : job->m_bases)
            if (b && b->m_bModified && !IsCorsBase(*b)) pending.push_back(b);
    }
    if (pending.empty()) return 0;
    if (!ConfirmDiscardMatches()) return -1;
    for (CGPSBaseNokta* b : pending) {
        TakeCorrectionBlock(*b);
        ApplyBaseCorrection(b);
    }
    ResetMatching();
    return static_cast<int>(pending.size());
}

CVemiraGNSSDoc::BaseCommandResult CVemiraGNSSDoc::ResetBase(int baseId) {
    CGPSBaseNokta* b = FindBaseById(baseId);
    if (!b) return BaseCommandResult::NotFound;
    if (IsCorsBase(*b)) return BaseCommandResult::NotAllowed;
    if (!ConfirmDiscardMatches()) return BaseCommandResult::Declined;

    b->m_bModified = false;
    b->m_bProcessed = false;
    b->m_strName = b->m_strOrigName;
    b->m_fAntennaHeight = b->m_fOrigAntennaHeight;
    b->m_fPhaseHeight = b->m_fOrigAntennaHeight;  // a reference point's antenna height is taken unreduced
    b->m_nAntennaMeasure = b->m_nOrigAntennaMeasure;
    b->m_anten = b->m_origAnten;
    RestoreOriginalPosition(*b);
    for (CGPSNokta* r : b->m_rovers) {
        if (!r) continue;
        RestoreOriginalPosition(*r);
        r->m_bProcessed = false;
    }
    if (IDocumentViews* v = Views()) v->FillRoverRows(b);
    ResetMatching();
    return BaseCommandResult::Done;
}
