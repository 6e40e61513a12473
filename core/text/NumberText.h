// Numbers to and from text, always in the C locale whatever the process locale is.
#pragma once
#include <string>
#include <string_view>

// Lenient reading: leading blanks are skipped, trailing text is ignored, no number reads as 0.
double ParseLeadingDouble(std::string_view text);
long long ParseLeadingInt(std::string_view text);
// A number a user typed: read like ParseLeadingDouble, with a comma taken as the decimal point ("1,75" is
// 1.75), as a Turkish keyboard writes it.
double ParseLeadingDecimal(std::string_view text);
// Strict reading: the whole text (blanks around it allowed) must be one number.
bool ParseDouble(std::string_view text, double& value);
bool ParseInt(std::string_view text, int& value);

// Fixed notation with the given number of decimals ("%.3f" style).
std::string FormatFixed(double value, int decimals);
// printf-style formatting in the C locale.
std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
