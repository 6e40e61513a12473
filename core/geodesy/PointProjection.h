// A point's grid and earth-centred coordinates from its geographic ones, for its current values and for
// its as-imported block. Accuracy as CProjXY's forward conversion.
#pragma once

class CGPSNokta;
struct DatumZone;

// Easting, northing and X, Y, Z from the point's latitude, longitude and height in the zone, which becomes
// the point's zone. A non-finite latitude, longitude or height changes nothing but the zone; false then.
bool ProjectCurrentPosition(CGPSNokta& point, const DatumZone& zone);

// The same for the as-imported block: from the as-imported latitude, longitude and height; the zone
// becomes the as-imported zone.
bool ProjectImportedPosition(CGPSNokta& point, const DatumZone& zone);
