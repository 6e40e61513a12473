// Horizontal alignment of circular curves (the KTB tool's plain run): for every inner intersection point
// the deflection, tangent and arc lengths, start of curve (PC), centre and end of curve (PT) with their
// chainages, by the tangent-length method of simple circular curves (T = R tan(D/2), L = R D).
// Exact to the rounding of doubles.
#pragma once
#include "CKurb.h"
#include <string>
#include <vector>

// elements[0] is the start point, the last element the end point; startChainage is the chainage of the
// start point. Fills every element and its point. An inner point with a radius or a deflection of 0 is
// an angle point: T and L are 0, PC and PT are the point, the centre is the PC when the radius is 0, and
// its deflection text carries no sign when the deflection is 0. Empty on success; otherwise the message
// naming the point that the geometry cannot hold (fewer than two points, two points in one place, a
// negative radius, a deflection of 200 grads, a curve running over its neighbour or the end of the road,
// a value that is not finite); failedPoint, when given, then receives the index of the element whose line
// in the file shows the fault.
std::string ComputeHorizontalAlignment(std::vector<CKurb>& elements, double startChainage,
                                       size_t* failedPoint = nullptr);
