// Finding rovers measured twice: the pure computation behind the document's matching run.
//
// Definition (the pairwise rule): for each rover A of the list in order, and for each rover B in order
// (B may be A), with dE = |A.E - B.E|, dN = |A.N - B.N| and dH = |A.h - B.h| (single precision):
//   - only rovers of the same coordinate system (DatumZone id) are compared;
//   - a pair whose three differences are all below 0.00001 m is skipped (the same point);
//   - otherwise it is taken when dE, dN and dH are each at most the tolerance (inclusive);
//   - the time between the occupations counts GPS weeks and milliseconds of week.
// Each taken pair gets the next running index, starting at the first index. Every unordered pair is thus
// found twice, (A, B) and later (B, A); the mirror marking keeps the first. A tolerance that is not a
// finite number takes nothing. Pairs sharing their first point
// form a group, numbered from 1 in list order; a pair alone with its first point has kNoMatchGroup.
//
// ForEachMatchPair finds the candidates through a grid of cells one tolerance wide (PointGrid), so a run
// costs about n log n plus the pairs found, and builds each unordered pair once: the mirror (B, A) the
// marking would drop only takes its index, so the pairs handed out are those the rule keeps, with the
// rule's indexes, and memory grows with the pairs kept only; MarkMirroredPairs and
// NumberPairGroups work through hash tables. The *Pairwise functions are the literal quadratic rule, kept
// as the reference the fast ones are tested against: both give the same pairs, order, indexes and groups.
#pragma once
#include "CEslesenNokta.h"
#include <functional>
#include <vector>

class CGPSNokta;

// The differences below which two records count as one point.
constexpr double kSamePointLimit = 0.00001;
constexpr int kFirstMatchIndex = 100;

// The pair (A, B) as a matched-pair record (names, epochs, ids, differences, hours, means, A's system),
// with index 0, not a mirror, and no group.
CEslesenNokta MakeMatchPair(const CGPSNokta& a, const CGPSNokta& b);
// Time between the two occupations' ends in hours, GPS weeks included.
double OccupationHours(const CGPSNokta& a, const CGPSNokta& b);

// Hands every pair the rule keeps to `take` (A, B, index), in the order of the rule, indexed from
// firstIndex; null rovers are ignored. True when each unordered pair was built once (the rovers' ids are
// distinct, as in every document); false when mirrors were handed out too and are left to the marking.
bool ForEachMatchPair(const std::vector<CGPSNokta*>& rovers, double tolerance, int firstIndex,
                      const std::function<void(const CGPSNokta&, const CGPSNokta&, int)>& take);
// The pairs of ForEachMatchPair as records. The pairwise version gives every taken ordered pair, mirrors
// included.
std::vector<CEslesenNokta> FindMatchPairs(const std::vector<CGPSNokta*>& rovers, double tolerance,
                                          int firstIndex = kFirstMatchIndex);
std::vector<CEslesenNokta> FindMatchPairsPairwise(const std::vector<CGPSNokta*>& rovers, double tolerance,
                                                  int firstIndex = kFirstMatchIndex);

// Sets m_bMirror on every pair (B, A) of an earlier unmarked pair (A, B): the ids crossed and the three
// differences equal within 0.00001. Pairs marked already are not looked at again.
void MarkMirroredPairs(const std::vector<CEslesenNokta*>& pairs);
void MarkMirroredPairsPairwise(const std::vector<CEslesenNokta*>& pairs);

// Numbers the groups of pairs sharing their first point id; returns the group counter afterwards (1 when
// no group was formed).
int NumberPairGroups(const std::vector<CEslesenNokta*>& pairs);
int NumberPairGroupsPairwise(const std::vector<CEslesenNokta*>& pairs);
