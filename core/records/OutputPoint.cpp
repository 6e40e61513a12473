/*
 * Refills an output row from its rover's current values, in the rover's own system.
 */
#include "OutputPoint.h"

void OutputPoint::ResetToRover() {
    const CGPSNokta& r = *m_pRover;
    m_nID = r.m_nID;
    m_strName = r.m_strName;
    m_dEasting = r.m_dEasting;
    m_dNorthing = r.m_dNorthing;
    m_fHeight = r.m_fHeight;
    m_dLat = r.m_dLat;
    m_dLon = r.m_dLon;
    m_dX = r.m_dX;
    m_dY = r.m_dY;
    m_dZ = r.m_dZ;
    m_datumZone = r.m_datumZone;
    m_strCode = r.m_strCode;
    // IsTransformed reports false until MarkTransformed is called.
    m_bTransformed = false;
}
