// One matched pair: two rovers, measured in separate occupations, whose grid coordinates and heights agree
// within the matching tolerance. A pair holds copies of the names, ids and values, never the rovers.
#pragma once
#include "CObject.h"
#include "DatumZone.h"
#include <string>

class CEslesenNokta : public CObject {
public:
    const char* GetRuntimeClass() const override { return "CEslesenNokta"; }

    std::string m_strName1;             // name of the first point (A)
    std::string m_strName2;             // name of the second point (B)
    int m_nEpochs1 = 0;                 // epochs of A
    int m_nEpochs2 = 0;                 // epochs of B
    double m_dDE = 0;                   // |easting difference|, metres
    double m_dDN = 0;                   // |northing difference|, metres
    double m_dDH = 0;                   // |height difference|, metres (formed in single precision)
    double m_dHours = 0;                // time between the two occupations, hours
    double m_dMeanE = 0;                // mean easting (B + A) / 2
    double m_dMeanN = 0;                // mean northing
    double m_dMeanH = 0;                // mean height (sum in single precision, then halved)
    int m_nIndex = 0;                   // running index within one matching run, from 100; the cancel key
    int m_nID1 = 0;                     // point id of A
    int m_nID2 = 0;                     // point id of B
    int m_bMirror = 0;                  // 1: mirrored duplicate of an earlier pair (removed before the run ends)
    int m_nGroup = -99999;              // group number from 1, or -99999 for a pair alone with its first point
    DatumZone m_datumZone;              // coordinate system of A
};

// The group number of a pair that shares its first point with no other pair.
constexpr int kNoMatchGroup = -99999;
