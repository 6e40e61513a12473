// The work record of one transition-curve computation: the previous, current and next intersection point
// and the current point's transition lengths and radius; the computation fills in the azimuths and the
// deflection (grads).
#pragma once
#include "CYolNokta.h"
#include <array>

class CSpiralObject : public CObject {
public:
    std::array<CYolNokta, 3> m_points;  // previous, current, next
    double m_dAzimuthIn = 0;            // previous -> current
    double m_dAzimuthChord = 0;         // previous -> next
    double m_dAzimuthOut = 0;           // current -> next
    double m_dDeflection = 0;           // in (-200, 200], positive to the right
    double m_dSpiralIn = 0;
    double m_dSpiralOut = 0;
    double m_dRadius = 0;
};
