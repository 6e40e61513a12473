// Reduction of a measured antenna height to the vertical height of the antenna phase centre.
#pragma once
#include <optional>

class CGPSNokta;

// Vertical measure: AG + P. Slant: P - S for AG = 0, else sqrt(AG² - R²) - S + P (AG² - R² in single
// precision, the root in double, narrowed before S and P). No value for a negative height or a slant
// height between 0 and the antenna radius, which have no real phase height; callers report it.
std::optional<float> ReduceAntennaHeight(const CGPSNokta& point);
