// GPS week and seconds of week to a calendar date and time (GPS time, no leap seconds, no time zone).
// Valid from 1901 to 2099 (the leap-year rule used is "divisible by 4").
#pragma once
#include <string>

struct GpsDateTime {
    int second = 0;
    int minute = 0;
    int hour = 0;
    int day = 0;
    int month = 0;
    int year = 0;
};

// Fails (returns false, results untouched) when the week is negative, the seconds are negative or not
// finite, or the date would fall after the year 2099.
bool GpsWeekSecondsToCalendar(int week, double seconds, int& year, int& month, int& day, int& hour, int& minute,
                              double& secs);
// A zero GpsDateTime (year 0) when the conversion fails.
GpsDateTime GpsWeekToDateTime(int week, double seconds);
// "YYYY-MM-DD  hh:mm:ss"; an empty text for a failed conversion (year 0).
std::string FormatGpsDateTime(GpsDateTime t);
// GpsWeekToDateTime and FormatGpsDateTime together, for the whole-second times of job files.
std::string GpsWeekMsToText(int week, long long msOfWeek);
