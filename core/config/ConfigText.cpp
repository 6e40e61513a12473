#include "ConfigText.h"
#include "TextCodec.h"
#include <cmath>

std::string WrittenName(const std::string& utf8, bool utf8File) {
    std::string bytes = utf8File ? utf8 : EncodeCp1254(utf8);
    const size_t nul = bytes.find('\0');
    if (nul != std::string::npos) bytes.resize(nul);
    // The parser turns CR and CR LF into LF; the writer's line ends do the same to a LF.
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            out += '\n';
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            out += bytes[i];
        }
    }
    return out;
}

int FloorInt(double v) {
    const double f = std::floor(v);
    if (!(f >= -2147483648.0 && f <= 2147483647.0)) return 0;
    return static_cast<int>(f);
}
