// Reference point merging: repeated setups on one mark of a job fold into the earliest of them.
//
// Definition (the pairwise rule): for each reference point A of the list in order, and for each B in order,
// B is merged into A when their ids differ, neither is merged yet, neither has a pending correction
// (m_bModified), and |dE| < 0.001, |dN| < 0.001 and |dH| < 0.001 (metres; dH in single precision, the limits
// strict). Merging sets B's m_bMerged and appends B's rovers, in order, to A's list; B keeps its own list.
// A point whose grid coordinates or height are not finite numbers takes no part (its differences could not
// be compared).
//
// MarkMergedBases finds the candidates through a PointGrid3D (cells one limit wide in easting, northing and
// height), so a job costs about n log n plus the points met, also when one mark is set up thousands of
// times at heights apart; MarkMergedBasesPairwise is the literal quadratic rule, kept as the reference the
// indexed one is tested against: both give the same merged flags and rover lists.
#pragma once
#include <vector>

class CGPSBaseNokta;

// The distance below which two reference points are one mark, in easting, northing and height.
constexpr double kSameBaseLimit = 0.001;

void MarkMergedBases(const std::vector<CGPSBaseNokta*>& bases);
void MarkMergedBasesPairwise(const std::vector<CGPSBaseNokta*>& bases);
