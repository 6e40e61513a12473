// One element of the horizontal alignment (a circular curve at an intersection point) or of the vertical
// profile: the point and the computed curve geometry. Grads and metres; Y easting, X northing.
#pragma once
#include "CYolNokta.h"

class CKurb : public CObject {
public:
    CKurb() = default;
    CKurb(const CKurb& other) : CObject(other), m_nNumber(other.m_nNumber) { CopyValues(other); }
    // Copies everything but the running number, which keeps the target's value.
    CKurb& operator=(const CKurb& other) {
        if (this != &other) CopyValues(other);
        return *this;
    }

    const char* GetRuntimeClass() const override { return "CKurb"; }
    static std::unique_ptr<CObject> CreateObject() { return std::make_unique<CKurb>(); }

    int m_nNumber = 0;             // running number given by the reader
    CYolNokta m_point;             // the intersection point or profile point
    double m_dDeflection = 0;      // deflection angle at the point, grads (positive: right-hand curve)
    std::string m_strDeflection;   // the deflection as angle text, "-" in front for a right-hand curve
    double m_dPiAngle = 0;         // 200 + deflection
    double m_dCentreAzimuth = 0;   // azimuth from the start of the curve to the centre
    double m_dPcY = 0, m_dPcX = 0;             // start of curve (PC)
    double m_dCentreY = 0, m_dCentreX = 0;     // circle centre
    double m_dPtY = 0, m_dPtX = 0;             // end of curve (PT)
    double m_dTangent = 0;         // tangent length from the intersection point to PC and to PT
    double m_dArcLength = 0;       // length of the circular arc
    double m_dPcChainage = 0;
    double m_dPtChainage = 0;

private:
    void CopyValues(const CKurb& o) {
        m_point = o.m_point;
        m_dDeflection = o.m_dDeflection;
        m_strDeflection = o.m_strDeflection;
        m_dPiAngle = o.m_dPiAngle;
        m_dCentreAzimuth = o.m_dCentreAzimuth;
        m_dPcY = o.m_dPcY;
        m_dPcX = o.m_dPcX;
        m_dCentreY = o.m_dCentreY;
        m_dCentreX = o.m_dCentreX;
        m_dPtY = o.m_dPtY;
        m_dPtX = o.m_dPtX;
        m_dTangent = o.m_dTangent;
        m_dArcLength = o.m_dArcLength;
        m_dPcChainage = o.m_dPcChainage;
        m_dPtChainage = o.m_dPtChainage;
    }
};
