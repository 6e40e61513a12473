// A reference point: a measured point with the rovers measured from it and its correction state.
#pragma once
#include "CGPSNokta.h"
#include <vector>

class CGPSBaseNokta : public CGPSNokta {
public:
    CGPSBaseNokta() { m_fPhaseHeight = 0; }
    const char* GetRuntimeClass() const override { return "CGPSBaseNokta"; }

    std::vector<CGPSNokta*> m_rovers;       // rovers measured from this point, in import order (not owned)
    bool m_bCors = false;                   // the "$CORS$" reference point of a network job
    double m_dCorrE = 0, m_dCorrN = 0;      // corrected minus imported
    float m_fCorrH = 0;
    float m_fCorrAntenna = 0;
    std::string m_strCorrName;
    double m_dCorrEasting = 0, m_dCorrNorthing = 0;
    float m_fCorrHeight = 0;
    float m_fCorrAntennaHeight = 0;
    int m_nCorrAntennaMeasure = MEASURE_VERTICAL;
    CAnten m_corrAnten;
    bool m_bMerged = false;                 // merged into an identical reference point
    int m_nMergedIntoID = 0;                // id of the reference point it was merged into
    bool m_bDepthSounder = false;           // reference point of a depth-sounder job
    // The set-up's number in its job file: 1 for the first reference point record read (a record in the
    // header included), 2 for the next, and so on; 0 for a point no record gave ("$CORS$"). The same file
    // always numbers its set-ups alike, so the number tells apart set-ups that share a name and a place.
    int m_nSetup = 0;
};
