/*
 * Splits RW5 record text into fields, finds tagged values among them, and reads angles and
 * heights. SplitRw5Fields drops the line terminator, cuts at each separator and ends a field at
 * any NUL. FindTaggedField then picks a value by its tag. Each reader passes that value through
 * WholeNumber, which throws Rw5RecordError naming the trimmed value when it fails to parse or
 * exceeds float range.
 */
#include "Rw5Fields.h"
#include "DmsAngle.h"
#include "NumberText.h"
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

namespace {
bool IsTrimmed(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
} // namespace

std::string_view TrimRw5(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsTrimmed(s[b])) ++b;
    while (e > b && IsTrimmed(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::string_view StripTerminator(std::string_view s) {
    size_t e = s.size();
    while (e > 0 && (s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return s.substr(0, e);
}

std::string_view UpToNul(std::string_view s) {
    const size_t nul = s.find('\0');
    return nul == std::string_view::npos ? s : s.substr(0, nul);
}

Rw5FieldList SplitRw5Fields(std::string_view text, char separator) {
    // The terminator goes first so the last field does not end in CR or LF.
    text = StripTerminator(text);
    Rw5FieldList fields;
    // A NUL is rare: only a record that holds one has its fields cut at it.
    const bool nul = text.find('\0') != std::string_view::npos;
    auto field = [nul](std::string_view f) { return nul ? UpToNul(f) : f; };
    size_t start = 0;
    // Each separator ends a field and the rest is the last one: "a,,b" gives three fields, "a,"
    // gives two, and an empty text gives one empty field.
    while (true) {
        const size_t comma = text.find(separator, start);
        if (comma == std::string_view::npos) {
            fields.push_back(field(text.substr(start)));
            break;
        }
        fields.push_back(field(text.substr(start, comma - start)));
        start = comma + 1;
    }
    return fields;
}

size_t CountFilledFields(const Rw5FieldList& fields) {
    size_t n = 0;
    for (std::string_view f : fields)
        if (!f.empty()) ++n;
    return n;
}

bool FindTaggedField(const Rw5FieldList& fields, size_t from, std::string_view tag,
                     std::string_view& value) {
    for (size_t i = from; i < fields.size(); ++i) {
        std::string_view f = fields[i];
        while (!f.empty() && (f.front() == ' ' || f.front() == '\t')) f.remove_prefix(1);
        if (f.substr(0, tag.size()) == tag) {
            value = f.substr(tag.size());
            return true;
        }
    }
    return false;
}

namespace {

[[noreturn]] void Malformed(const char* what, std::string_view field) {
    throw Rw5RecordError(std::string(what) + " sayı değil: \"" + std::string(TrimRw5(UpToNul(field))) + "\"");
}

// The whole field as one finite number that a float also holds.
double WholeNumber(std::string_view field, const char* what) {
    double v = 0;
    if (!ParseDouble(UpToNul(field), v) || std::fabs(v) > std::numeric_limits<float>::max()) Malformed(what, field);
    return v;
}

} // namespace

double ReadRw5Angle(std::string_view field, double limit, const char* what) {
    // Called only to refuse a value that is not a number; the angle itself comes from
    // ParseDmsAngle.
    WholeNumber(field, what);
    const double degrees = ParseDmsAngle(UpToNul(field));
    // Written negated so that a NaN result is refused as well; with a limit of 90, "91.0" throws.
    if (!(std::fabs(degrees) <= limit)) Malformed(what, field);
    return degrees;
}

float ReadRw5Height(std::string_view field, const char* what) {
    return static_cast<float>(WholeNumber(field, what));
}

float ReadRw5AntennaHeight(std::string_view field, bool unitAllowed) {
    std::string_view text = TrimRw5(UpToNul(field));
    if (unitAllowed) {
        // A unit word after the number: letters only, at the end.
        size_t end = text.size();
        while (end > 0 && std::isalpha(static_cast<unsigned char>(text[end - 1]))) --end;
        if (end > 0 && end < text.size()) text = TrimRw5(text.substr(0, end));
    }
    const double v = WholeNumber(text, "anten yüksekliği");
    if (v < 0) throw Rw5RecordError("anten yüksekliği eksi: \"" + std::string(text) + "\"");
    return static_cast<float>(v);
}
