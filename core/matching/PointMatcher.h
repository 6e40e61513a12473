// Finding rovers measured twice: the pure computation behind the document's matching run.
//
// Definition (the pairwise rule): for each rover A of the list in order, and for each rover B in order
// (B may be A), with dE = |A.E - B.E|, dN = |A.N - B.N| and dH = |A.h - B.h| (single precision):
//   - only rovers of the same coordinate system (DatumZone id) are compared;
//   - a pair whose three differences are all below 0.00001 m is skipped (the same point);
//   - otherwise it is taken when dE, dN and dH are each at most the tolerance (inclusive);
//   - the time between the occupations counts GPS weeks and milliseconds of week.
// Each taken pair gets the next running index, starting at the first index. Every unordered pair is thus
// found twice, (A, B) and later (B, A); the mirror removal keeps the first. A tolerance that is not a
// finite number takes nothing. Pairs sharing their first point form a group, numbered from 1 in list
// order; a pair alone with its first point has kNoMatchGroup.
//
// AppendMatchPairs finds the candidates through a grid of cells one tolerance wide (PointGrid), so a run
// costs about n log n plus the pairs found, and builds each unordered pair once: the mirror (B, A) the
// removal would drop only takes its index, so the pairs appended are those the rule keeps, with the rule's
// indexes, and memory grows with the pairs kept only. The pairs of one first point are made together, so
// their group is known as they are made. RemoveMirroredPairs and NumberPairGroups work through hash tables. The *Pairwise functions are the literal quadratic rule, kept as the reference the fast ones
// are tested against: both give the same pairs, order, indexes and groups.
#pragma once
#include "CEslesenNokta.h"
#include <vector>

class CGPSNokta;

// The differences below which two records count as one point.
constexpr double kSamePointLimit = 0.00001;
constexpr int kFirstMatchIndex = 100;

// What a search found besides its pairs.
struct MatchSearch {
    // Each unordered pair was built once (the rovers' ids are distinct, as in every document): the pairs
    // are those the mirror removal keeps, their groups are numbered as NumberPairGroups numbers them, and
    // inPair tells which rovers take part. False: mirrors were appended too, and the removal, the numbering
    // and the flags are left to the caller.
    bool builtOnce = true;
    int groupCounter = 1;      // the group counter after the numbering (builtOnce)
    std::vector<char> inPair;  // by position in the rover list: the rover takes part in a pair (builtOnce)
};

// Appends every pair the rule keeps to `pairs`, in the order of the rule, indexed from firstIndex; null
// rovers are ignored.
MatchSearch AppendMatchPairs(const std::vector<CGPSNokta*>& rovers, double tolerance, int firstIndex,
                             MatchList& pairs);
// The pairs of AppendMatchPairs. The pairwise version gives every taken ordered pair, mirrors included.
MatchList FindMatchPairs(const std::vector<CGPSNokta*>& rovers, double tolerance, int firstIndex = kFirstMatchIndex);
MatchList FindMatchPairsPairwise(const std::vector<CGPSNokta*>& rovers, double tolerance,
                                 int firstIndex = kFirstMatchIndex);

// Removes every pair (B, A) of an earlier pair (A, B) that was not removed itself: the ids crossed and the
// three differences equal within 0.00001. The rest keep their order and indexes.
void RemoveMirroredPairs(MatchList& pairs);
void RemoveMirroredPairsPairwise(MatchList& pairs);

// Numbers the groups of pairs sharing their first point id; returns the group counter afterwards (1 when
// no group was formed).
int NumberPairGroups(MatchList& pairs);
int NumberPairGroupsPairwise(MatchList& pairs);
