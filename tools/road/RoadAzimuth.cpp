// Azimuths and deflections in grads.
#include "RoadAzimuth.h"
#include "AngleConstants.h"
#include <cmath>

double RoadAzimuth(double dy, double dx) {
    double az = std::atan2(dy, dx) * RG;
    // A tiny negative angle plus 400 can round to exactly 400, which the next line folds to 0.
    if (az < 0) az += 400.0;
    if (az >= 400.0) az -= 400.0;
    return az;
}

double ReduceDeflection(double w) {
    // fmod keeps the sign, so the value lies within (-400, 400) before it is folded; 350 becomes
    // -50.
    w = std::fmod(w, 400.0);
    if (w > 200.0) w -= 400.0;
    if (w <= -200.0) w += 400.0;
    return w;
}
