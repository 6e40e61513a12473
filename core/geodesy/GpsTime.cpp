/*
 * Turns a GPS week and seconds into a Modified Julian Date, then into year, day of year, month and
 * day by four-year cycles, and formats the result as job-file text; GpsWeekToDateTime and
 * GpsWeekMsToText build on GpsWeekSecondsToCalendar, and a year of 0 carries a failure through to
 * an empty text.
 */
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
    // Week 0, second 0 is MJD 44244; seconds beyond one week carry into later days.
    const double mjdReal = static_cast<double>(week) * 7.0 + s / 86400.0 + 44244.0;
    if (mjdReal >= kLastMjd) return false;
    const long long mjd = static_cast<long long>(mjdReal);
    const double t = std::fmod(s, 86400.0);
    // Days since MJD 15385, which this arithmetic reads as 1 January 1901, cut into 1461-day
    // cycles of three common years and then one leap year.
    const long long d = mjd - 15385;
    const long long c4 = d / 1461;
    const long long r = d % 1461;
    // The r / 1460 term keeps the cycle's last day in its fourth year: r = 1460 gives 4 - 1 = 3
    // years and day of year 366.
    const long long yrs = r / 365 - r / 1460;
    year = static_cast<int>(1901 + 4 * c4 + yrs);
    const int doy = static_cast<int>(r - 365 * yrs + 1);
    const int* T = kCumDays[year % 4 == 0 ? 1 : 0];
    // doy * 0.032 is a month estimate that the next line raises by one when needed: doy 60 in a
    // common year gives m0 1, and since 60 > T[2] = 59 it becomes month 3, day 1.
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

namespace {

void PutDigits(char* at, int value, int width) {
    for (int i = width - 1; i >= 0; --i, value /= 10) at[i] = static_cast<char>('0' + value % 10);
}

} // namespace

std::string FormatGpsDateTime(GpsDateTime t) {
    if (t.year == 0) return {};
    // Every time of a job file has a four-digit year and two-digit fields: written directly, as the format
    // below writes them (a job file holds one per point).
    auto twoDigits = [](int v) { return v >= 0 && v <= 99; };
    if (t.year >= 1000 && t.year <= 9999 && twoDigits(t.month) && twoDigits(t.day) && twoDigits(t.hour) &&
        twoDigits(t.minute) && twoDigits(t.second)) {
        char text[] = "YYYY-MM-DD  hh:mm:ss";
        PutDigits(text, t.year, 4);
        PutDigits(text + 5, t.month, 2);
        PutDigits(text + 8, t.day, 2);
        PutDigits(text + 12, t.hour, 2);
        PutDigits(text + 15, t.minute, 2);
        PutDigits(text + 18, t.second, 2);
        return std::string(text, sizeof text - 1);
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d-%02d-%02d  %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

std::string GpsWeekMsToText(int week, long long msOfWeek) {
    if (msOfWeek < 0) return {};
    // Integer division drops the milliseconds before the conversion.
    return FormatGpsDateTime(GpsWeekToDateTime(week, static_cast<double>(msOfWeek / 1000)));
}
