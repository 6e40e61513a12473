// One measured point (every rover is one), with its current, output-source and as-imported coordinates.
#pragma once
#include "CAnten.h"
#include "CJobHeader.h"
#include "CObject.h"
#include "DatumZone.h"
#include "JobTexts.h"
#include <string>

enum AntennaMeasure { MEASURE_VERTICAL = 0, MEASURE_SLANT = 1 };

class CGPSNokta : public CObject {
public:
    CGPSNokta() = default;
    // A copy starts from a default point and takes the assignment below, so the deleted flag, the
    // output-source name and the depth values of a copy are the defaults.
    CGPSNokta(const CGPSNokta& other) : CObject() { *this = other; }
    // Copies every member except m_bDeleted, m_strSrcName and the five depth-sounder values, which
    // keep this point's values; the job copy takes the texts only (JobTexts::AssignTexts).
    CGPSNokta& operator=(const CGPSNokta& other);

    const char* GetRuntimeClass() const override { return "CGPSNokta"; }

    int m_nID = 0;
    int m_nBaseID = -1;
    CAnten m_anten;
    JobTexts m_job;                         // its job's texts (path, file names, job name)
    std::string m_strName;
    std::string m_strCode;
    double m_dLat = 0, m_dLon = 0;          // degrees
    float m_fHeight = 0;                    // ellipsoidal height of the ground mark
    double m_dEasting = 0, m_dNorthing = 0;
    double m_dX = 0, m_dY = 0, m_dZ = 0;
    DatumZone m_datumZone;
    float m_fAntennaHeight = 0;             // as measured
    float m_fPhaseHeight = 0;               // vertical height from the mark to the phase centre
    int m_nAntennaMeasure = MEASURE_VERTICAL;
    int m_nEpochs = 1;
    int m_nInterval = 1;
    int m_nSatellites = 0;
    float m_fHRms = 0, m_fVRms = 0;
    float m_fPdop = 0;
    int m_nLinkType = LINK_UNDETERMINED;
    std::string m_strMeasureType;           // "CORS" or "RTK", written by the grids
    std::string m_strNetwork;               // correction network (mount point)
    std::string m_strCorrectionFormat;
    std::string m_strStatus;
    int m_nStartWeek = 0, m_nStartMs = 0;
    int m_nEndWeek = 0, m_nEndMs = 0;
    std::string m_strSessionTime;
    bool m_bModified = false;
    bool m_bProcessed = false;
    bool m_bMatched = false;
    bool m_bDeleted = false;

    // Output source: a snapshot taken when the point is collected into the document's lists.
    std::string m_strSrcName;
    double m_dSrcLat = 0, m_dSrcLon = 0;
    float m_fSrcHeight = 0;
    double m_dSrcEasting = 0, m_dSrcNorthing = 0;
    double m_dSrcX = 0, m_dSrcY = 0, m_dSrcZ = 0;

    // As imported: the basis of every correction and reset.
    std::string m_strOrigName;
    double m_dOrigEasting = 0, m_dOrigNorthing = 0;
    double m_dOrigLat = 0, m_dOrigLon = 0;
    double m_dOrigX = 0, m_dOrigY = 0, m_dOrigZ = 0;
    float m_fOrigHeight = 0;
    float m_fOrigAntennaHeight = 0;
    int m_nOrigAntennaMeasure = MEASURE_VERTICAL;
    CAnten m_origAnten;
    DatumZone m_origDatumZone;

    // Depth sounder.
    float m_fRawDepth = 0;
    float m_fTransducerHeight = 0;
    float m_fWaterSurfaceHeight = 0;        // height + transducer height
    float m_fBottomHeight = 0;              // height - raw depth
    float m_fDepth = 0;                     // raw depth + transducer height
};
