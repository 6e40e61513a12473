// Limit marks of a matched pair: strict comparisons of the pair's stored differences with the limits.
#include "MatchLimits.h"

std::string MatchLimitMarks::Letters() const {
    std::string s;
    if (easting) s += 'E';
    if (northing) s += 'N';
    if (height) s += 'H';
    if (time) s += 'T';
    return s.empty() ? "-" : s;
}

MatchLimitMarks CheckMatchLimits(const CEslesenNokta& pair, const MatchLimits& limits) {
    MatchLimitMarks marks;
    marks.easting = pair.DE() > limits.maxDE;
    marks.northing = pair.DN() > limits.maxDN;
    marks.height = pair.DH() > static_cast<double>(limits.maxDH);
    marks.time = pair.Hours() < static_cast<double>(limits.minHours);
    return marks;
}

std::vector<const CEslesenNokta*> PairsBeyondLimits(const MatchList& pairs, const MatchLimits& limits) {
    std::vector<const CEslesenNokta*> beyond;
    for (const CEslesenNokta& p : pairs)
        if (CheckMatchLimits(p, limits).Any()) beyond.push_back(&p);
    return beyond;
}
