#include "GpsTime.h"
#include <cmath>
#include <cstdio>

namespace {
const int kCumDays[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};
// Modified Julian Date of 1 January 2100: the leap-year rule ends there.
constexpr double kLastMjd = 88069.0;
} // namespace

bool GpsWeekSecondsToCalendar(int week, double s, int& year, int& month, int& day, int& hour, int& minute,
                              double& secs) {
    if (week < 0 || !std::isfinite(s) || s < 0) return false;
    const double mjdReal = static_cast<double>(week) * 7.0 + s / 86400.0 + 44244.0;
    if (mjdReal >= kLastMjd) return false;
    const long long mjd = static_cast<long long>(mjdReal);
    const double t = std::fmod(s, 86400.0);
    const long long d = mjd - 15385;
    const long long c4 = d / 1461;
    const long long r = d % 1461;
    const long long yrs = r / 365 - r / 1460;
    year = static_cast<int>(1901 + 4 * c4 + yrs);
    const int doy = static_cast<int>(r - 365 * yrs + 1);
    const int* T = kCumDays[year % 4 == 0 ? 1 : 0];
    const int m0 = static_cast<int>(doy * 0.032);
    month = doy > T[m0 + 1] ? m0 + 2 : m0 + 1;
    day = doy - T[month - 1];
    hour = static_cast<int>(t / 3600.0);
    minute = static_cast<int>(std::fmod(t, 3600.0) / 60.0);
    secs = std::fmod(t, 60.0);
    return true;
}

GpsDateTime GpsWeekToDateTime(int week, double seconds) {
    GpsDateTime g;
    double secs = 0;
    if (!GpsWeekSecondsToCalendar(week, seconds, g.year, g.month, g.day, g.hour, g.minute, secs)) return GpsDateTime{};
    g.second = static_cast<int>(secs);
    return g;
}

std::string FormatGpsDateTime(GpsDateTime t) {
    if (t.year == 0) return {};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d-%02d-%02d  %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

std::string GpsWeekMsToText(int week, long long msOfWeek) {
    if (msOfWeek < 0) return {};
    return FormatGpsDateTime(GpsWeekToDateTime(week, static_cast<double>(msOfWeek / 1000)));
}
