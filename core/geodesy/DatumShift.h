// The seven-parameter shift between ITRF and ED-50 earth-centred coordinates, as used for Turkey.
//
// ITRF to ED-50 (coordinate-frame rotation convention, small-angle form):
//   X' = (X + rz*Y + ry*Z) * s + tx
//   Y' = (Y - rz*X + rx*Z) * s + ty
//   Z' = (Z - ry*X - rx*Y) * s + tz
// with tx = 84.831, ty = 103.972, tz = 127.449 m, rx = -0.1715", ry = 0", rz = +0.3995" and
// s = 0.9999989546 (-1.0454 ppm). This is PROJ's "helmert" step with +convention=coordinate_frame and
// these parameters, to well below 0.1 mm.
//
// ED-50 to ITRF applies the opposite rotations and scale (1.0000010454) and then subtracts the
// translation. That is not the exact inverse of the forward shift: the two differ by the rotation and
// scaling of the translation vector, below 0.5 mm anywhere on the earth's surface, so a point taken
// there and back returns within 1 mm.
#pragma once

struct GeocentricXYZ {
    double x = 0, y = 0, z = 0;
};

GeocentricXYZ ShiftItrfToEd50(const GeocentricXYZ& p);
GeocentricXYZ ShiftEd50ToItrf(const GeocentricXYZ& p);

// Whether coordinates of datum `fromDatum` (DatumCode) can be put into datum `toDatum`: the same datum
// (a reprojection) or ITRF and ED-50 either way. No shift to or from WGS 84 is defined.
bool DatumShiftAvailable(int fromDatum, int toDatum);
