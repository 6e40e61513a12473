/*
 * Builds the report title from a zone's datum name, zone width and central meridian, and tells
 * whether any point lies in another zone by comparing zone ids.
 */
#include "ReportTitle.h"
#include "CGPSNokta.h"
#include "DatumZone.h"
#include "NumberText.h"

std::string ReportTitle(const DatumZone& zone) {
    // %.0f rounds the central meridian to whole degrees; 33.0 prints as "33".
    return FormatC("Kesin Koordinat(%s -TM %d\xC2\xB0 %.0f\xC2\xB0 E)", zone.m_strDatumName.c_str(), zone.m_nZoneWidth,
                   static_cast<double>(zone.m_fCentralMeridian));
}

bool PointsOutsideTitleSystem(const std::vector<const CGPSNokta*>& points, const DatumZone& zone) {
    for (const CGPSNokta* p : points)
        if (p && p->m_datumZone.m_nID != zone.m_nID) return true;
    return false;
}
