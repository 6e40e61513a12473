// Tool probe commands of the control-point tools:
//   toolprobe dns2loc IN.dns ZONEID OUT.loc
//   toolprobe xls2loc IN.xlsx|IN.xls ZONEID USEH USEV OUT.loc
// ZONEID 1..7 is the ITRF 3-degree zone of the grid coordinates (central meridian 27 to 45); USEH and
// USEV are the "Yatay" and "Düşey" boxes (0 or 1). Exit 0 only when the LOC file was written, 1 when the
// tool refused or failed (its messages say why), 2 for bad arguments.
#include "ToolProbe.h"
#include "LocFileWriter.h"
#include "LocToolInput.h"
#include "LocZoneChoice.h"
#include "NumberText.h"
#include <cstdio>

namespace {

const DatumZone* ZoneArgument(const std::string& text) {
    int id = 0;
    const DatumZone* zone = ParseInt(text, id) ? LocZoneById(id) : nullptr;
    if (!zone) std::fprintf(stderr, "toolprobe: ZONEID must be 1..7, not %s\n", text.c_str());
    return zone;
}

bool FlagArgument(const std::string& text, bool& flag) {
    if (text == "0" || text == "1") {
        flag = text == "1";
        return true;
    }
    std::fprintf(stderr, "toolprobe: USEH and USEV must be 0 or 1, not %s\n", text.c_str());
    return false;
}

int DnsToLoc(ToolProbePrompt& prompt, const std::vector<std::string>& args) {
    const DatumZone* zone = ZoneArgument(args[1]);
    if (!zone) return 2;
    std::vector<C2DNokta> points;
    if (!ReadDnsControlPoints(args[0], *zone, prompt, points)) return 1;
    LocOptions options;
    options.source = LocSource::Dns;
    return WriteLocFile(args[2], points, options, prompt) ? 0 : 1;
}

int XlsToLoc(ToolProbePrompt& prompt, const std::vector<std::string>& args) {
    const DatumZone* zone = ZoneArgument(args[1]);
    LocOptions options;
    options.source = LocSource::Spreadsheet;
    if (!zone || !FlagArgument(args[2], options.useHorizontal) || !FlagArgument(args[3], options.useVertical))
        return 2;
    std::vector<C2DNokta> points;
    if (!ReadSpreadsheetControlPoints(args[0], *zone, prompt, points)) return 1;
    return WriteLocFile(args[4], points, options, prompt) ? 0 : 1;
}

const ToolCommandRegistration dnsCommand({"dns2loc", 3, DnsToLoc, "dns2loc IN.dns ZONEID(1..7) OUT.loc"});
const ToolCommandRegistration xlsCommand(
    {"xls2loc", 5, XlsToLoc, "xls2loc IN.xlsx|IN.xls ZONEID(1..7) USEH(0|1) USEV(0|1) OUT.loc"});

} // namespace
