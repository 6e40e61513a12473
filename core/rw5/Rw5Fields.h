// Fields of RW5 records: comma-separated, with two-letter tags in front of most values ("LA39.53...").
// Values are found by their tags, so an empty field never moves a value into the wrong member.
#pragma once
#include "Rw5FieldList.h"
#include <stdexcept>
#include <string>
#include <string_view>

// A record that ends before its required fields; the import reports it with the file and line.
class Rw5RecordError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Without blanks, tabs and line terminators at both ends.
std::string_view TrimRw5(std::string_view s);
// Without the line terminator (any trailing CR and LF).
std::string_view StripTerminator(std::string_view s);

// Up to the first NUL byte (field devices pad fields with them): a NUL ends a field's text.
std::string_view UpToNul(std::string_view s);

// The fields of a record text between separators, empty ones included; the terminator is not part of any,
// and each field's text ends at a NUL byte.
Rw5FieldList SplitRw5Fields(std::string_view text, char separator = ',');
// How many fields hold any text (the tokeniser of the format collapses runs of separators).
size_t CountFilledFields(const Rw5FieldList& fields);

// The value of the first field, from index `from` on, that starts with the tag (blanks before the tag
// allowed); false when no field has the tag.
bool FindTaggedField(const Rw5FieldList& fields, size_t from, std::string_view tag,
                     std::string_view& value);

// The values a point is built from. Each field (blanks around it allowed) must be one whole finite number;
// anything else (letters, an empty value, a number a float cannot hold such as 1e39) makes the record
// malformed: Rw5RecordError naming the value. `what` names the value in that message.
// A latitude or longitude (DDD.MMSSsss) in decimal degrees, at most `limit` degrees from 0.
double ReadRw5Angle(std::string_view field, double limit, const char* what);
// A height in metres.
float ReadRw5Height(std::string_view field, const char* what);
// An antenna height in metres: not negative; with unitAllowed a unit word may follow the number ("2.0 m").
float ReadRw5AntennaHeight(std::string_view field, bool unitAllowed);
