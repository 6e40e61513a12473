// The duration text of the matched-pair grids: whole hours, minutes and seconds, each as the number
// followed by its unit and a blank ("1saat 30dakika "), a unit left out when its count is 0. The hours are
// taken in single precision and rounded to the nearest second first, so 25.05 hours reads
// "25saat 3dakika " (exact to the second). A zero, negative or non-finite duration gives an empty text.
#pragma once
#include <string>

std::string FormatDuration(float hours);
// The whole seconds the duration text shows: the hours rounded to the nearest second; 0 for a zero,
// negative or non-finite duration.
long long DurationSeconds(float hours);
