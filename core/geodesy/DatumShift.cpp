// Seven-parameter ITRF <-> ED-50 shift; see DatumShift.h for the parameters and the accuracy.
#include "DatumShift.h"
#include "AngleConstants.h"
#include "DatumZone.h"

namespace {

constexpr double kTx = 84.831, kTy = 103.972, kTz = 127.449;    // metres
constexpr double kRxSeconds = -0.1715, kRySeconds = 0.0, kRzSeconds = 0.3995;
constexpr double kScaleToEd50 = 0.9999989546;
constexpr double kScaleToItrf = 1.0000010454;

double SecondsToRadians(double seconds) { return seconds / (RO * 3600.0); }

// The rotation and scaling shared by both directions; the caller adds or subtracts the translation.
GeocentricXYZ RotateAndScale(const GeocentricXYZ& p, double rxSec, double rySec, double rzSec, double s) {
    const double rx = SecondsToRadians(rxSec), ry = SecondsToRadians(rySec), rz = SecondsToRadians(rzSec);
    return {(p.x + rz * p.y + ry * p.z) * s, (p.y - rz * p.x + rx * p.z) * s, (p.z - ry * p.x - rx * p.y) * s};
}

} // namespace

GeocentricXYZ ShiftItrfToEd50(const GeocentricXYZ& p) {
    GeocentricXYZ q = RotateAndScale(p, kRxSeconds, kRySeconds, kRzSeconds, kScaleToEd50);
    return {q.x + kTx, q.y + kTy, q.z + kTz};
}

GeocentricXYZ ShiftEd50ToItrf(const GeocentricXYZ& p) {
    GeocentricXYZ q = RotateAndScale(p, -kRxSeconds, -kRySeconds, -kRzSeconds, kScaleToItrf);
    return {q.x - kTx, q.y - kTy, q.z - kTz};
}

bool DatumShiftAvailable(int fromDatum, int toDatum) {
    if (fromDatum == toDatum) return true;
    return (fromDatum == DATUM_ITRF && toDatum == DATUM_ED50) || (fromDatum == DATUM_ED50 && toDatum == DATUM_ITRF);
}
