// Directions on the plane of the road tools: grads (400 to the circle), clockwise from grid north, from
// easting and northing differences.
#pragma once

// Azimuth of the direction (dy east, dx north) in [0, 400): north 0, east 100, south 200, west 300.
// Computed with atan2, exact to the rounding of a double; undefined (0) for dy = dx = 0.
double RoadAzimuth(double dy, double dx);

// A difference of two azimuths reduced into (-200, 200]; positive turns to the right.
double ReduceDeflection(double w);
