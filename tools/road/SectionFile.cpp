// KSE/KSP section records to SCT lines.
#include "SectionFile.h"
#include "KtbFile.h"
#include "NumberText.h"
#include <cmath>

SectionConversion ConvertSectionText(std::string_view input) {
    SectionConversion out;
    bool left = false, right = false;
    for (std::string_view line : SplitTextLines(input)) {
        const auto w = SplitWords(line);
        int type = 0;
        double a = 0, b = 0;
        if (w.size() < 3 || !ParseInt(w[0], type) || !ParseDouble(w[1], a) || !ParseDouble(w[2], b)) continue;
        const std::string code = w.size() > 3 ? std::string(w[3]) : std::string();
        if (type == 1) {
            out.text += "STATION\r\n" + FormatC("%.3lf\r\n", b);
            left = right = false;
            ++out.stations;
        } else if (type == 0) {
            if (a < 0 && !left) {
                out.text += "START 0 0\r\nL\r\n";
                left = true;
                right = false;
            } else if (a >= 0 && !right) {
                out.text += "START 0 0\r\nR\r\n";
                right = true;
                left = false;
            }
            out.text += FormatC("    %.7lf %.7lf %s\r\n", std::fabs(a), b, code.c_str());
            ++out.points;
        }
    }
    return out;
}
