#include "NumberText.h"
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <locale.h>
#include <vector>

namespace {

std::string_view TrimLeft(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

std::string_view Trim(std::string_view s) {
    s = TrimLeft(s);
    size_t n = s.size();
    while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\t' || s[n - 1] == '\r' || s[n - 1] == '\n')) --n;
    return s.substr(0, n);
}

// Reads a decimal number (optional sign, digits, point, exponent) at the start of s; 0 chars on failure.
size_t ReadDouble(std::string_view s, double& v) {
    size_t start = 0;
    if (!s.empty() && s[0] == '+') start = 1; // from_chars takes no plus sign
    auto [ptr, ec] = std::from_chars(s.data() + start, s.data() + s.size(), v, std::chars_format::general);
    if (ec != std::errc() && ec != std::errc::result_out_of_range) return 0;
    if (ec == std::errc::result_out_of_range) return 0;
    return static_cast<size_t>(ptr - s.data());
}

class CLocaleScope {
public:
    CLocaleScope() {
        loc_ = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        if (loc_) old_ = uselocale(loc_);
    }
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
    if (ReadDouble(TrimLeft(text), v) == 0 || !std::isfinite(v)) return 0;
    return v;
}

double ParseLeadingDecimal(std::string_view text) {
    std::string withPoint(text);
    for (char& c : withPoint)
        if (c == ',') c = '.';
    return ParseLeadingDouble(withPoint);
}

long long ParseLeadingInt(std::string_view text) {
    std::string_view s = TrimLeft(text);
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
    if (n == 0 || n != s.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool ParseInt(std::string_view text, int& value) {
    std::string_view s = Trim(text);
    size_t start = (!s.empty() && s[0] == '+') ? 1 : 0;
    int v = 0;
    auto [ptr, ec] = std::from_chars(s.data() + start, s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size() || s.size() == start) return false;
    value = v;
    return true;
}

std::string FormatFixed(double value, int decimals) {
    char buf[512];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return FormatC("%.*f", decimals, value);
    return std::string(buf, ptr);
}

std::string FormatC(const char* format, ...) {
    CLocaleScope scope;
    va_list ap;
    va_start(ap, format);
    va_list copy;
    va_copy(copy, ap);
    char small[256];
    const int n = std::vsnprintf(small, sizeof small, format, ap);
    va_end(ap);
    if (n < 0) {
        va_end(copy);
        return {};
    }
    if (static_cast<size_t>(n) < sizeof small) {
        va_end(copy);
        return std::string(small, static_cast<size_t>(n));
    }
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, copy);
    va_end(copy);
    return std::string(big.data(), static_cast<size_t>(n));
}
