// docprobe options for the matching limits and the workbook reports.
//
//   --limits DE:DN:DH:HOURS    the four matching limits (give it before --match)
#include "CVemiraGNSSDoc.h"
#include "NumberText.h"
#include "ProbeOptions.h"
#include <cmath>
#include <cstdio>

namespace {

// Splits the text at its first three colons and takes the rest as the fourth value, so
// "0.05:0.05:0.1:2" gives 0.05, 0.05, 0.1 and 2. Fewer than three colons, an unparsable part, a
// non-finite value or a negative value refuses the whole text.
bool ParseLimits(const std::string& text, double (&values)[4]) {
    size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        const size_t colon = i < 3 ? text.find(':', from) : std::string::npos;
        if (i < 3 && colon == std::string::npos) return false;
        const std::string part = text.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
        if (!ParseDouble(part, values[i]) || !std::isfinite(values[i]) || values[i] < 0) return false;
        // On the fourth pass colon is npos, so from wraps round, but the loop ends before it is
        // read again.
        from = colon + 1;
    }
    return true;
}

// Runs with the other after-import options in command-line order, so it changes a --match run only
// when it is given before that --match.
ProbeOptionRegistration limits({"--limits", 1, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        double v[4] = {};
        if (!ParseLimits(args[0], v)) {
            std::fprintf(stderr, "docprobe: --limits takes DE:DN:DH:HOURS, non-negative numbers, not \"%s\"\n",
                         args[0].c_str());
            return false;
        }
        CVemiraGNSSDoc& doc = ctx.Doc();
        doc.m_dMatchMaxDE = v[0];
        doc.m_dMatchMaxDN = v[1];
        // The height limit and the hour limit are stored as float, so both are narrowed here.
        doc.m_fMatchMaxDH = static_cast<float>(v[2]);
        doc.m_fMatchMinHours = static_cast<float>(v[3]);
        return true;
    },
    "--limits DE:DN:DH:HOURS         the matching limits (before --match)"});

}  // namespace
