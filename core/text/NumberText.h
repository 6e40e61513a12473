// Numbers to and from text, always in the C locale whatever the process locale is.
#pragma once
#include <optional>
#include <string>
#include <string_view>

// Lenient reading: leading blanks are skipped, trailing text is ignored, no number reads as 0.
double ParseLeadingDouble(std::string_view text);
long long ParseLeadingInt(std::string_view text);
// A number a user typed or pasted: read like ParseLeadingDouble, with the separators a Turkish user
// writes. A single comma or a single point is the decimal separator ("1,75" and "1.75" are 1.75).
// Turkish grouping reads as the number it writes: points between groups of three digits, then a decimal
// comma ("482.759,566" is 482759.566, "4.417.106,25" is 4417106.25), or several such points and no comma
// ("4.417.106" is 4417106). False, value untouched, when the separators contradict each other
// ("482,759.566", "1.2.3", "4.417.1", "1,2,3"): such a text is no number, and reading a prefix of it
// would give a value nobody typed.
bool ParseLeadingDecimal(std::string_view text, double& value);
// The number part of a typed text in the C form ParseLeadingDecimal reads: grouping points removed and a
// decimal comma made a point; text after the number part is kept. Nullopt when the separators contradict
// each other.
std::optional<std::string> TypedNumberInCForm(std::string_view text);
// Strict reading: the whole text (blanks around it allowed) must be one finite number.
bool ParseDouble(std::string_view text, double& value);
bool ParseInt(std::string_view text, int& value);
// The nearest float to the whole text (blanks around it allowed); false for anything else and for a value
// beyond the float range.
bool ParseFloat(std::string_view text, float& value);
// The shortest "%.8g" / "%.9g" text that reads back as exactly this float: "%.8g" wherever that is enough
// (most values, and every value an older writer stored without loss), "%.9g" where it is not (heights
// between 1000 and 1024 m, for example).
std::string FloatRoundTripText(float value);

// Fixed notation with the given number of decimals ("%.3f" style).
std::string FormatFixed(double value, int decimals);
// printf-style formatting in the C locale.
std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
