// Horizontal alignment of circular curves (the KTB tool's plain run): for every inner intersection point
// the deflection, tangent and arc lengths, start of curve (PC), centre and end of curve (PT) with their
// chainages, by the tangent-length method of simple circular curves (T = R tan(D/2), L = R D).
// Exact to the rounding of doubles.
#pragma once
#include "CKurb.h"
#include <string>
#include <vector>

// elements[0] is the start point, the last element the end point; startChainage is the chainage of the
// start point. Fills every element and its point. Empty on success; otherwise the message naming the
// point that the geometry cannot hold (fewer than two points, two points in one place, a radius of 0,
// a deflection of 0 or 200 grads, a curve running over its neighbour or the end of the road).
std::string ComputeHorizontalAlignment(std::vector<CKurb>& elements, double startChainage);
