// The title of the point and TKGM reports: the coordinate system the points are written in,
// "Kesin Koordinat(ITRF -TM 3° 33° E)" for the ITRF 3-degree zone of central meridian 33.
#pragma once
#include <string>
#include <vector>

class CGPSNokta;
struct DatumZone;

std::string ReportTitle(const DatumZone& zone);
// True when some point is not in the coordinate system the title names (points of jobs in several
// systems, or of a job in another system than the title's).
bool PointsOutsideTitleSystem(const std::vector<const CGPSNokta*>& points, const DatumZone& zone);
