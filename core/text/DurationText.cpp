// Duration text of a pair's time difference, from the rounded number of seconds.
#include "DurationText.h"
#include <cmath>

long long DurationSeconds(float hours) {
    if (!std::isfinite(hours) || hours <= 0.0f) return 0;
    return std::llround(static_cast<double>(hours) * 3600.0);
}

std::string FormatDuration(float hours) {
    const long long seconds = DurationSeconds(hours);
    const long long h = seconds / 3600;
    const long long m = seconds % 3600 / 60;
    const long long s = seconds % 60;
    std::string text;
    if (h > 0) text += std::to_string(h) + "saat ";
    if (m > 0) text += std::to_string(m) + "dakika ";
    if (s > 0) text += std::to_string(s) + "saniye ";
    return text;
}
