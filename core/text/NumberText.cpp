/*
 * Converts between numbers and text independently of the process locale: parsing goes through
 * std::from_chars, which never consults the locale, and printf-style formatting runs inside
 * CLocaleScope, which switches only the calling thread to the C locale. Lenient readers take the
 * number at the start of a text and give 0 when there is none; strict readers require the whole
 * trimmed text to be one finite number. Typed input is first rewritten by TypedNumberInCForm into
 * plain C form and then read leniently. FloatRoundTripText checks its own output by reading it
 * back through ParseFloat.
 */
#include "NumberText.h"
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <locale.h>
#include <vector>

namespace {

// Skips only spaces and tabs, so for the lenient readers a text that starts with a line end holds
// no number.
std::string_view TrimLeft(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Blanks and line ends on both sides (a value element indented by hand holds them).
std::string_view Trim(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    s = s.substr(i);
    size_t n = s.size();
    while (n > 0 && IsBlank(s[n - 1])) --n;
    return s.substr(0, n);
}

// Reads a decimal number (optional sign, digits, point, exponent) at the start of s; 0 chars on failure.
size_t ReadDouble(std::string_view s, double& v) {
    size_t start = 0;
    if (!s.empty() && s[0] == '+') start = 1; // from_chars takes no plus sign
    // The count returned below includes a skipped plus sign, since it is measured from s.data();
    // general also accepts "inf" and "nan", which callers screen with isfinite.
    auto [ptr, ec] = std::from_chars(s.data() + start, s.data() + s.size(), v, std::chars_format::general);
    if (ec != std::errc() && ec != std::errc::result_out_of_range) return 0;
    // A value beyond the double range, such as "1e999", counts as no number at all.
    if (ec == std::errc::result_out_of_range) return 0;
    return static_cast<size_t>(ptr - s.data());
}

class CLocaleScope {
public:
    // When newlocale fails, loc_ stays null and nothing is switched, so formatting then follows
    // the thread's current locale.
    CLocaleScope() {
        loc_ = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        if (loc_) old_ = uselocale(loc_);
    }
    // The previous thread locale is restored before the C locale is freed, because a locale must
    // not be freed while it is still in use.
    ~CLocaleScope() {
        if (loc_) {
            uselocale(old_);
            freelocale(loc_);
        }
    }

private:
    locale_t loc_ = static_cast<locale_t>(0);
    locale_t old_ = static_cast<locale_t>(0);
};

} // namespace

double ParseLeadingDouble(std::string_view text) {
    double v = 0;
    // Gives 0 both for no number and for a non-finite one: "  12.5kg" gives 12.5, while "abc" and
    // "inf" give 0.
    if (ReadDouble(TrimLeft(text), v) == 0 || !std::isfinite(v)) return 0;
    return v;
}

std::optional<std::string> TypedNumberInCForm(std::string_view text) {
    // The number part: blanks, a sign, then digits and separators.
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const size_t begin = i;
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.' || text[i] == ','))
        ++i;
    const std::string_view part = text.substr(begin, i - begin);
    // Leading blanks and the sign are copied unchanged; a text with no digits comes back as it
    // was, which ParseLeadingDouble later reads as 0.
    std::string out(text.substr(0, begin));
    const size_t points = static_cast<size_t>(std::count(part.begin(), part.end(), '.'));
    const size_t commas = static_cast<size_t>(std::count(part.begin(), part.end(), ','));
    // A single comma is always taken as the decimal separator, so "1,234" becomes "1.234", not
    // 1234.
    if (points + commas <= 1) {
        // One decimal separator at most, a comma as good as a point.
        for (char c : part) out += c == ',' ? '.' : c;
    } else {
        // Turkish grouping: 1 to 3 digits, then one or more points each followed by exactly 3 digits, then
        // at most one decimal comma with its decimals.
        const size_t comma = part.find(',');
        // One decimal comma at most, after every point.
        if (commas > 1 || (comma != std::string_view::npos && part.find('.', comma) != std::string_view::npos))
            return std::nullopt;
        // Example "4.417.106,25 TL": whole is "4.417.106", its first group "4" has one digit, each
        // point is followed by three digits giving "4417106", and ",25" becomes ".25", so the
        // result is "4417106.25 TL".
        const std::string_view whole = part.substr(0, comma);
        size_t group = 0, k = 0;
        for (; k < whole.size() && whole[k] != '.'; ++k) ++group;
        // The group before the first point must hold 1 to 3 digits, so ".5.3", whose first group
        // is empty, is rejected.
        if (group < 1 || group > 3) return std::nullopt;
        out += whole.substr(0, k);
        while (k < whole.size()) {
            // whole[k] is a point.
            size_t digits = 0;
            size_t m = k + 1;
            for (; m < whole.size() && whole[m] != '.'; ++m) ++digits;
            // Each point needs exactly three digits up to the next point or the end of whole, so
            // "4.417.1" fails here.
            if (digits != 3) return std::nullopt;
            out += whole.substr(k + 1, 3);
            k = m;
        }
        if (comma != std::string_view::npos) out += "." + std::string(part.substr(comma + 1));
    }
    // Whatever follows the number part, such as a unit, is kept after the converted digits.
    out += text.substr(i);
    return out;
}

bool ParseLeadingDecimal(std::string_view text, double& value) {
    const std::optional<std::string> plain = TypedNumberInCForm(text);
    if (!plain) return false;
    // A text with no number still gives true and 0, because TypedNumberInCForm returns such a text
    // unchanged.
    value = ParseLeadingDouble(*plain);
    return true;
}

long long ParseLeadingInt(std::string_view text) {
    std::string_view s = TrimLeft(text);
    // from_chars takes no plus sign, so it is skipped; trailing text is ignored, and any failure,
    // including a value beyond long long, gives 0.
    size_t start = (!s.empty() && s[0] == '+') ? 1 : 0;
    long long v = 0;
    auto [ptr, ec] = std::from_chars(s.data() + start, s.data() + s.size(), v);
    if (ec != std::errc()) return 0;
    (void)ptr;
    return v;
}

bool ParseDouble(std::string_view text, double& value) {
    std::string_view s = Trim(text);
    if (s.empty()) return false;
    double v = 0;
    const size_t n = ReadDouble(s, v);
    // n must cover the whole trimmed text, so "12 m" or "1,5" is rejected; value is written only
    // on success.
    if (n == 0 || n != s.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool ParseInt(std::string_view text, int& value) {
    std::string_view s = Trim(text);
    size_t start = (!s.empty() && s[0] == '+') ? 1 : 0;
    int v = 0;
    auto [ptr, ec] = std::from_chars(s.data() + start, s.data() + s.size(), v);
    // Fails on trailing text, an int overflow or a lone "+", leaving value untouched.
    if (ec != std::errc() || ptr != s.data() + s.size() || s.size() == start) return false;
    value = v;
    return true;
}

bool ParseFloat(std::string_view text, float& value) {
    std::string_view s = Trim(text);
    // The plus sign is dropped after trimming, so " +1.5 " reads as 1.5.
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    float v = 0;
    // from_chars gives the float nearest the decimal value itself, not the float nearest a double.
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

std::string FloatRoundTripText(float value) {
    // Infinity and NaN never read back through ParseFloat, so they are printed directly.
    if (!std::isfinite(value)) return FormatC("%.8g", static_cast<double>(value));
    for (const char* format : {"%.8g", "%.9g"}) {
        const std::string text = FormatC(format, static_cast<double>(value));
        float back = 0;
        // == alone treats -0 and 0 as equal, so signbit also makes sure that the sign survives the
        // round trip.
        if (ParseFloat(text, back) && back == value && std::signbit(back) == std::signbit(value)) return text;
    }
    return FormatC("%.9g", static_cast<double>(value));
}

std::string FormatFixed(double value, int decimals) {
    char buf[512];
    // to_chars ignores the locale and fails only when the text does not fit in 512 chars, for
    // example 1e308 with 300 decimals; FormatC then sizes its own buffer.
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return FormatC("%.*f", decimals, value);
    return std::string(buf, ptr);
}

std::string FormatC(const char* format, ...) {
    // The whole call runs in the C locale, so "%f" always writes a point.
    CLocaleScope scope;
    va_list ap;
    va_start(ap, format);
    va_list copy;
    // The first vsnprintf consumes ap, so a copy is kept for a second pass when the text is longer
    // than the stack buffer.
    va_copy(copy, ap);
    char small[256];
    const int n = std::vsnprintf(small, sizeof small, format, ap);
    va_end(ap);
    if (n < 0) {
        va_end(copy);
        return {};
    }
    // n excludes the terminating null: a 255-char result still fits in small, while a 256-char one
    // needs big with n + 1 bytes.
    if (static_cast<size_t>(n) < sizeof small) {
        va_end(copy);
        return std::string(small, static_cast<size_t>(n));
    }
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, copy);
    va_end(copy);
    return std::string(big.data(), static_cast<size_t>(n));
}
