// The four limits a matched pair is judged by: the largest easting, northing and height differences and
// the shortest time between the two occupations. A pair breaks a limit when its difference is strictly
// greater than the maximum (or its time strictly shorter than the minimum); a value equal to its limit
// passes. The height and time limits are single precision and are widened before the comparison.
#pragma once
#include "CEslesenNokta.h"
#include <string>
#include <vector>

struct MatchLimits {
    double maxDE = 0.07;     // metres
    double maxDN = 0.07;     // metres
    float maxDH = 0.07f;     // metres
    float minHours = 1.0f;   // hours
};

// Which limits one pair breaks.
struct MatchLimitMarks {
    bool easting = false;
    bool northing = false;
    bool height = false;
    bool time = false;

    bool Any() const { return easting || northing || height || time; }
    // The letters E N H T of the broken limits, in that order; "-" when the pair breaks none.
    std::string Letters() const;
};

MatchLimitMarks CheckMatchLimits(const CEslesenNokta& pair, const MatchLimits& limits);
// The pairs that break at least one limit, in list order: the rows of the beyond-limits page.
std::vector<const CEslesenNokta*> PairsBeyondLimits(const MatchList& pairs, const MatchLimits& limits);
