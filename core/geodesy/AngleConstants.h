// Angle constants shared by the geodetic and road computations.
#pragma once
#include <cmath>

// The circle constant, computed as four times the arc tangent of one.
inline const double PI = 4.0 * std::atan(1.0);
// Degrees per radian: degrees = radians * RO.
inline const double RO = 180.0 / PI;
// Grads per radian (400 grads to the circle): grads = radians * RG.
inline const double RG = 200.0 / PI;
