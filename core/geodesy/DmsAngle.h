// Angles written DDD.MMSSsss (degrees, two digits of minutes, seconds with their decimals) as in job files.
#pragma once
#include <string_view>

// Decimal degrees. Leading blanks are skipped and text after the number is ignored; no number gives 0.
// Degrees, minutes and seconds are taken from the digits themselves, so a whole number of minutes
// ("32.290000000000" is 32°29'00") reads exactly; the result is as exact as a double allows (about 1e-14°).
// A missing minute or second digit counts as 0 ("32.2" is 32°20').
double ParseDmsAngle(std::string_view text);
