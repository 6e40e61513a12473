// Transition curves (the KTB tool's transition run): at each inner intersection point either a
// clothoid-circle-clothoid curve or a simple circular curve, written to the centerline as it goes.
//
// The clothoid end point is the series x = L - L^5/(40A^4) + L^9/(3456A^8),
// y = L^3/(6A^2) - L^7/(336A^6) + L^11/(42240A^10) with A^2 = L R; its error is about L (2 tau)^6 / 600000
// (tau the spiral angle in radians): below 0.2 mm for a spiral as long as its radius and 100 m long.
// The total tangents are those of the shifted circle: with q the distance of the shifted centre from each
// tangent, k the distance of its foot from the spiral's start and W the deflection,
// T1 = (q2 - q1 cos W) / sin W + k1 and T2 = (q1 - q2 cos W) / sin W + k2.
#pragma once
#include "CSpiralObject.h"
#include <string>

// The state of one transition run, advanced element by element along the road.
struct TransitionRunState {
    int elements = 0;        // elements computed so far
    int startState = 1;      // 1 while the start line is still to be written
    int line = 18;           // line number of the last line written
    double chainage = 0;     // chainage reached so far
    double prevEndY = 0, prevEndX = 0;  // where the previous element ended (its PT or ST)
    double prevExitAzimuth = 0;         // direction of the leg that the previous end lies on
    std::string prevName;               // the point of the previous element (for messages)
    std::string text;                   // the centerline written so far
};

// Starts a run at the start point with its chainage.
void StartTransitionRun(TransitionRunState& run, const CYolNokta& start, double startChainage);

// Computes and writes the element of the current point of the work record; fills its azimuths and
// deflection. A point without transition lengths is a simple circular curve; with a radius or a deflection
// of 0 it is an angle point (tangent and arc 0, PC and PT at the point, the centre at the PC when the
// radius is 0). Empty on success, else the message naming the point (a transition with a radius or a
// deflection of 0, a negative radius, a deflection of 200 grads, transitions longer than the deflection
// allows, a curve running over the previous one, a value that is not finite).
std::string ComputeTransitionElement(CSpiralObject& work, TransitionRunState& run);

// Writes the start line when no element has, the end line at the last point and the closing line.
// Empty on success, else the message (the last curve runs over the end point, a chainage that is not
// finite); atLastCurve, when given, then tells whether the fault is the last curve's rather than the end
// point's.
std::string FinishTransitionRun(TransitionRunState& run, const CYolNokta& last, bool* atLastCurve = nullptr);

// End of a clothoid of length L and radius R at its end, in its own frame (x along the tangent at the
// start, y towards the curve), by the series above.
void ClothoidEnd(double L, double R, double& x, double& y);
