// Limit marks of a matched pair: the pair's differences and time, as the grids show them, against the
// limits shown the same way.
#include "MatchLimits.h"
#include "DurationText.h"
#include "NumberText.h"
#include <charconv>
#include <cmath>

namespace {

// A length as its three-decimal text shows it, in thousandths (0.0700073 gives 70). The text is the
// exactly rounded decimal of the value; the product with 1000 is within one rounding of it, so it gives
// the same whole number unless it lies next to a half, where the text itself decides.
double ShownThousandths(double metres) {
    const double x = metres * 1000.0;
    if (!std::isfinite(x)) return x;
    const double whole = std::floor(x);
    const double fraction = x - whole;
    if (std::fabs(fraction - 0.5) > std::fabs(x) * 1e-15 + 1e-12) return fraction > 0.5 ? whole + 1 : whole;
    std::string text = FormatFixed(metres, 3);
    if (const size_t point = text.find('.'); point != std::string::npos) text.erase(point, 1);
    double shown = x;
    std::from_chars(text.data(), text.data() + text.size(), shown);
    return shown;
}

}  // namespace

std::string MatchLimitMarks::Letters() const {
    std::string s;
    if (easting) s += 'E';
    if (northing) s += 'N';
    if (height) s += 'H';
    if (time) s += 'T';
    return s.empty() ? "-" : s;
}

bool BeyondMaximum(double difference, double maximum) {
    return ShownThousandths(difference) > ShownThousandths(maximum);
}

bool BelowMinimumHours(double hours, double minHours) {
    // The grids write the time from its single-precision value; the minimum counts in whole seconds too.
    const double shownSeconds = static_cast<double>(DurationSeconds(static_cast<float>(hours)));
    return shownSeconds < std::round(minHours * 3600.0);
}

MatchLimitMarks CheckMatchLimits(const CEslesenNokta& pair, const MatchLimits& limits) {
    MatchLimitMarks marks;
    marks.easting = BeyondMaximum(pair.DE(), limits.maxDE);
    marks.northing = BeyondMaximum(pair.DN(), limits.maxDN);
    marks.height = BeyondMaximum(pair.DH(), static_cast<double>(limits.maxDH));
    marks.time = BelowMinimumHours(pair.Hours(), static_cast<double>(limits.minHours));
    return marks;
}

std::vector<const CEslesenNokta*> PairsBeyondLimits(const MatchList& pairs, const MatchLimits& limits) {
    std::vector<const CEslesenNokta*> beyond;
    for (const CEslesenNokta& p : pairs)
        if (CheckMatchLimits(p, limits).Any()) beyond.push_back(&p);
    return beyond;
}
