/*
 * Reads an angle written DDD.MMSSsss into decimal degrees by splitting the digit runs rather than
 * the parsed number, so minutes and seconds come straight from their digits; a number with an
 * exponent is the one case read as a whole and split arithmetically.
 */
#include "DmsAngle.h"
#include "NumberText.h"
#include <cctype>
#include <cmath>
#include <string>

double ParseDmsAngle(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const size_t degStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    const std::string_view degDigits = text.substr(degStart, i - degStart);
    std::string_view fraction;
    if (i < text.size() && text[i] == '.') {
        const size_t f = ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        fraction = text.substr(f, i - f);
    }
    // No digit on either side of the point, as in "", "-" or ".", gives 0.
    if (degDigits.empty() && fraction.empty()) return 0;
    // An exponent makes the digits meaningless as DMS; read the number and split it arithmetically.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E') && i + 1 < text.size() &&
        (std::isdigit(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '-' || text[i + 1] == '+')) {
        const double v = ParseLeadingDouble(text);
        const double d = std::trunc(v), f = v - d;
        const double m = std::trunc(f * 100), s = (f * 100 - m) * 100;
        return (d * 3600 + m * 60 + s) / 3600;
    }

    const double degrees = degDigits.empty() ? 0.0 : ParseLeadingDouble(degDigits);
    // MMSS[sss...]: missing digits count as zeros; the seconds are "SS.sss...".
    auto digit = [&](size_t k) { return k < fraction.size() ? fraction[k] : '0'; };
    // Example: "-12.3045" gives degrees 12, minutes 30 from "30" and seconds 45 from "45", so
    // (43200 + 1800 + 45) / 3600 = 12.5125, negated at the end.
    const double minutes = (digit(0) - '0') * 10 + (digit(1) - '0');
    std::string secondsText;
    char buffer[64];
    std::string_view secondsView = std::string_view(buffer, 2);
    buffer[0] = digit(2);
    buffer[1] = digit(3);
    // Digits past the fourth become the seconds' decimals; they are built in the stack buffer when
    // they fit its 64 bytes together with the two second digits and the point, otherwise in a
    // string.
    if (fraction.size() > 4) {
        const std::string_view rest = fraction.substr(4);
        if (rest.size() + 3 <= sizeof buffer) {
            buffer[2] = '.';
            rest.copy(buffer + 3, rest.size());
            secondsView = std::string_view(buffer, rest.size() + 3);
        } else {
            secondsText.assign(buffer, 2);
            secondsText += '.';
            secondsText += rest;
            secondsView = secondsText;
        }
    }
    const double seconds = ParseLeadingDouble(secondsView);
    const double value = (degrees * 3600 + minutes * 60 + seconds) / 3600;
    return negative ? -value : value;
}
