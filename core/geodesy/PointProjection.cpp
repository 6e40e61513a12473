/*
 * Fills a point's grid and earth-centred coordinates from its geographic ones through CProjXY,
 * once for the current values and once for the as-imported block.
 */
#include "PointProjection.h"
#include "CGPSNokta.h"
#include "CProjXY.h"

bool ProjectCurrentPosition(CGPSNokta& p, const DatumZone& zone) {
    // Skips the copy when the point's own zone is passed; the zone is set before converting, so a
    // failed conversion still leaves it changed.
    if (&zone != &p.m_datumZone) p.m_datumZone = zone;
    const CProjXY c = CProjXY::FromGeodetic(p.m_dLat, p.m_dLon, p.m_fHeight, p.m_datumZone);
    if (!c.IsValid()) return false;
    p.m_dX = c.m_dX;
    p.m_dY = c.m_dY;
    p.m_dZ = c.m_dZ;
    p.m_dEasting = c.m_dEasting;
    p.m_dNorthing = c.m_dNorthing;
    return true;
}

bool ProjectImportedPosition(CGPSNokta& p, const DatumZone& zone) {
    if (&zone != &p.m_origDatumZone) p.m_origDatumZone = zone;
    const CProjXY c = CProjXY::FromGeodetic(p.m_dOrigLat, p.m_dOrigLon, p.m_fOrigHeight, p.m_origDatumZone);
    if (!c.IsValid()) return false;
    p.m_dOrigX = c.m_dX;
    p.m_dOrigY = c.m_dY;
    p.m_dOrigZ = c.m_dZ;
    p.m_dOrigEasting = c.m_dEasting;
    p.m_dOrigNorthing = c.m_dNorthing;
    return true;
}
