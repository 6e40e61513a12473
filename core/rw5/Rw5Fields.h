// Fields of RW5 records: comma-separated, with two-letter tags in front of most values ("LA39.53...").
// Values are found by their tags, so an empty field never moves a value into the wrong member.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A record that ends before its required fields; the import reports it with the file and line.
class Rw5RecordError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Without blanks, tabs and line terminators at both ends.
std::string_view TrimRw5(std::string_view s);
// Without the line terminator (any trailing CR and LF).
std::string_view StripTerminator(std::string_view s);

// The fields of a record text between separators, empty ones included; the terminator is not part of any.
std::vector<std::string_view> SplitRw5Fields(std::string_view text, char separator = ',');
// How many fields hold any text (the tokeniser of the format collapses runs of separators).
size_t CountFilledFields(const std::vector<std::string_view>& fields);

// The value of the first field, from index `from` on, that starts with the tag (blanks before the tag
// allowed); false when no field has the tag.
bool FindTaggedField(const std::vector<std::string_view>& fields, size_t from, std::string_view tag,
                     std::string_view& value);
