// Text pieces of the workbook XML: escaped character data and numbers in their shortest form.
#pragma once
#include <string>
#include <string_view>

// Appends UTF-8 text as XML character data: & < > " become entities; characters XML 1.0 cannot hold
// (control characters other than tab, LF and CR) and bytes that are not well-formed UTF-8 become "?".
void AppendXmlEscaped(std::string& out, std::string_view utf8);
// The shortest decimal text that reads back as the same value, in the C locale ("1.23" for 1.23f, "0.1"
// for 0.1, "1e+20" for 1e20). The value must be finite.
std::string ShortestNumberText(double value);
std::string ShortestNumberText(float value);
