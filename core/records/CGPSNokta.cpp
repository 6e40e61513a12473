/*
 * Gives survey points a member-wise assignment that copies coordinates, antenna, quality and
 * as-imported values but leaves the point's deleted flag, output-source name and depth-sounder
 * values as they were, and supplies the factory that builds a default record from its run-time
 * class name. The copy constructor in the header runs this assignment on a default point, so a
 * copy follows the same rules. The job texts are taken through JobTexts, not by copying a whole
 * job record.
 */
#include "CGPSNokta.h"
#include "CGPSBaseNokta.h"

CGPSNokta& CGPSNokta::operator=(const CGPSNokta& o) {
    // Self-assignment returns at once, leaving every member as it is.
    if (this == &o) return *this;
    // Kept: m_bDeleted, m_strSrcName and the depth-sounder values.
    const bool deleted = m_bDeleted;
    const std::string srcName = m_strSrcName;
    const float rawDepth = m_fRawDepth, transducer = m_fTransducerHeight, water = m_fWaterSurfaceHeight,
                bottom = m_fBottomHeight, depth = m_fDepth;

    m_nID = o.m_nID; m_nBaseID = o.m_nBaseID; m_anten = o.m_anten;
    m_strName = o.m_strName; m_strCode = o.m_strCode;
    m_dLat = o.m_dLat; m_dLon = o.m_dLon; m_fHeight = o.m_fHeight;
    m_dEasting = o.m_dEasting; m_dNorthing = o.m_dNorthing;
    m_dX = o.m_dX; m_dY = o.m_dY; m_dZ = o.m_dZ;
    m_datumZone = o.m_datumZone;
    m_fAntennaHeight = o.m_fAntennaHeight; m_fPhaseHeight = o.m_fPhaseHeight;
    m_nAntennaMeasure = o.m_nAntennaMeasure;
    m_nEpochs = o.m_nEpochs; m_nInterval = o.m_nInterval; m_nSatellites = o.m_nSatellites;
    m_fHRms = o.m_fHRms; m_fVRms = o.m_fVRms; m_fPdop = o.m_fPdop;
    m_nLinkType = o.m_nLinkType;
    m_strMeasureType = o.m_strMeasureType; m_strNetwork = o.m_strNetwork;
    m_strCorrectionFormat = o.m_strCorrectionFormat; m_strStatus = o.m_strStatus;
    m_nStartWeek = o.m_nStartWeek; m_nStartMs = o.m_nStartMs;
    m_nEndWeek = o.m_nEndWeek; m_nEndMs = o.m_nEndMs;
    m_strSessionTime = o.m_strSessionTime;
    m_bModified = o.m_bModified; m_bProcessed = o.m_bProcessed; m_bMatched = o.m_bMatched;
    m_dSrcLat = o.m_dSrcLat; m_dSrcLon = o.m_dSrcLon; m_fSrcHeight = o.m_fSrcHeight;
    m_dSrcEasting = o.m_dSrcEasting; m_dSrcNorthing = o.m_dSrcNorthing;
    m_dSrcX = o.m_dSrcX; m_dSrcY = o.m_dSrcY; m_dSrcZ = o.m_dSrcZ;
    m_strOrigName = o.m_strOrigName;
    m_dOrigEasting = o.m_dOrigEasting; m_dOrigNorthing = o.m_dOrigNorthing;
    m_dOrigLat = o.m_dOrigLat; m_dOrigLon = o.m_dOrigLon;
    m_dOrigX = o.m_dOrigX; m_dOrigY = o.m_dOrigY; m_dOrigZ = o.m_dOrigZ;
    m_fOrigHeight = o.m_fOrigHeight; m_fOrigAntennaHeight = o.m_fOrigAntennaHeight;
    m_nOrigAntennaMeasure = o.m_nOrigAntennaMeasure;
    m_origAnten = o.m_origAnten; m_origDatumZone = o.m_origDatumZone;

    // Only the four job texts are taken, so m_job keeps this point's job id and link type.
    m_job.AssignTexts(o.m_job);
    // A deleted point that is assigned from a live one therefore stays deleted.
    m_bDeleted = deleted;
    m_strSrcName = srcName;
    m_fRawDepth = rawDepth; m_fTransducerHeight = transducer; m_fWaterSurfaceHeight = water;
    m_fBottomHeight = bottom; m_fDepth = depth;
    return *this;
}

// Each registered name is compared in turn; any other name yields nullptr, so the result has to be
// tested before use.
std::unique_ptr<CObject> CreateObjectByClassName(const std::string& className) {
    if (className == "CAnten") return std::make_unique<CAnten>();
    if (className == "CJobHeader") return std::make_unique<CJobHeader>();
    if (className == "CGPSNokta") return std::make_unique<CGPSNokta>();
    if (className == "CGPSBaseNokta") return std::make_unique<CGPSBaseNokta>();
    return nullptr;
}
