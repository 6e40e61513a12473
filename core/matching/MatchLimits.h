// The four limits a matched pair is judged by: the largest easting, northing and height differences and
// the shortest time between the two occupations. A pair is judged by what the pair grids show of it, so
// that a red value and the beyond-limits page always agree with the value the user reads: a difference
// breaks its maximum when its three-decimal text is greater than the maximum written the same way, the
// time breaks the minimum when the whole seconds its duration text shows are fewer than the minimum in
// whole seconds. A value that shows as its limit is within it: heights 951.20 and 951.27, held in single
// precision, differ by 0.0700073, which shows as 0.070 and is not beyond a maximum of 0.07.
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

// The one comparison of a difference with its maximum (metres), and of a time with its minimum (hours),
// at the precision the grids show them. A maximum or minimum that is not a number is never broken.
bool BeyondMaximum(double difference, double maximum);
bool BelowMinimumHours(double hours, double minHours);

MatchLimitMarks CheckMatchLimits(const CEslesenNokta& pair, const MatchLimits& limits);
// The pairs that break at least one limit, in list order: the rows of the beyond-limits page.
std::vector<const CEslesenNokta*> PairsBeyondLimits(const MatchList& pairs, const MatchLimits& limits);
