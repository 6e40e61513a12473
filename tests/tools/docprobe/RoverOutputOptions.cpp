// docprobe options for the rover edits and the point files of the grids. They run after the imports, in
// the order given; ids are comma-separated. Refusals and failed writes come out as MESSAGE lines (and a
// failed write leaves no file).
//
//   --rover-antenna IDS:HEIGHT     the antenna height command for these rovers (metres);
//                                  prints ROVER-ANTENNA done|declined|notfound|refused
//   --transducer IDS:CM            the transducer height command (centimetres); prints TRANSDUCER <result>,
//                                  then DEPTH id transducer surface bottom depth for each rover
//   --ncn FILE                     every live rover as the all-points page writes them; NCN ok|failed|none
//   --ncn-selected FILE IDS        these rovers in this order as the rover grid writes selected rows
//                                  (depth lines when the first one's reference point is a depth sounder)
//   --output-ncn FILE              the output list with its output coordinates
//   --output-text FILE FORMAT      the output list as a text table in output format 0..3
//   --grid-xlsx FILE               the output page's rows and visible columns (the format of its last fill)
//                                  as the grid Excel export writes them, without opening it
// The write options print "<NAME> ok|failed|none \"FILE\"".
#include "CGPSBaseNokta.h"
#include "NumberText.h"
#include "OutputTable.h"
#include "PointTableWorkbook.h"
#include "ProbeOptions.h"
#include "StagedFile.h"
#include "TextTableFile.h"
#include <cstdio>

namespace {

bool ParseIds(const std::string& text, std::vector<int>& ids) {
    ids.clear();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        int id = 0;
        if (!ParseInt(text.substr(start, end - start), id)) return false;
        ids.push_back(id);
        start = end + 1;
    }
    return !ids.empty();
}

bool ParseIdsAndValue(const std::string& text, std::vector<int>& ids, double& value) {
    const size_t colon = text.rfind(':');
    return colon != std::string::npos && ParseIds(text.substr(0, colon), ids) &&
           ParseDouble(text.substr(colon + 1), value);
}

const char* ResultName(CVemiraGNSSDoc::RoverEditResult r) {
    switch (r) {
    case CVemiraGNSSDoc::RoverEditResult::Done: return "done";
    case CVemiraGNSSDoc::RoverEditResult::Declined: return "declined";
    case CVemiraGNSSDoc::RoverEditResult::NotFound: return "notfound";
    default: return "refused";
    }
}

void PrintWrite(const char* name, const char* result, const std::string& path) {
    std::printf("%s %s %s\n", name, result, ProbeQuote(path).c_str());
    std::fflush(stdout);
}

// The format of the output page's last fill (0 when it was never filled).
int LastOutputFormat(const ProbeContext& ctx) {
    int format = 0;
    for (const std::string& call : ctx.views.calls)
        if (call.rfind("FillOutput ", 0) == 0) format = static_cast<int>(ParseLeadingInt(call.substr(11)));
    return format;
}

ProbeOptionRegistration roverAntenna({"--rover-antenna", 1, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        std::vector<int> ids;
        double height = 0;
        if (!ParseIdsAndValue(args[0], ids, height)) {
            std::fprintf(stderr, "docprobe: --rover-antenna takes ROVERIDS:HEIGHT, not \"%s\"\n", args[0].c_str());
            return false;
        }
        const auto r = ctx.Doc().SetRoverAntennaHeights(ids, static_cast<float>(height));
        std::printf("ROVER-ANTENNA %s\n", ResultName(r));
        std::fflush(stdout);
        return true;
    },
    "--rover-antenna IDS:HEIGHT      antenna height of rovers (m); prints ROVER-ANTENNA <result>"});

ProbeOptionRegistration transducer({"--transducer", 1, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        std::vector<int> ids;
        double cm = 0;
        if (!ParseIdsAndValue(args[0], ids, cm)) {
            std::fprintf(stderr, "docprobe: --transducer takes ROVERIDS:CM, not \"%s\"\n", args[0].c_str());
            return false;
        }
        const auto r = ctx.Doc().SetRoverTransducerHeights(ids, cm);
        std::printf("TRANSDUCER %s\n", ResultName(r));
        for (int id : ids)
            if (const CGPSNokta* p = ctx.Doc().FindLiveRover(id))
                std::printf("DEPTH %d %s %s %s %s\n", id, ProbeMetres(p->m_fTransducerHeight).c_str(),
                            ProbeMetres(p->m_fWaterSurfaceHeight).c_str(), ProbeMetres(p->m_fBottomHeight).c_str(),
                            ProbeMetres(p->m_fDepth).c_str());
        std::fflush(stdout);
        return true;
    },
    "--transducer IDS:CM             transducer height of rovers (cm); prints TRANSDUCER <result>"});

ProbeOptionRegistration ncnAll({"--ncn", 1, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        if (ctx.Doc().m_rovers.empty()) PrintWrite("NCN", "none", args[0]);
        else PrintWrite("NCN", ctx.Doc().WriteAllRoversNcn(args[0]) ? "ok" : "failed", args[0]);
        return true;
    },
    "--ncn FILE                      every live rover as an NCN file"});

ProbeOptionRegistration ncnSelected({"--ncn-selected", 2, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        std::vector<int> ids;
        if (!ParseIds(args[1], ids)) {
            std::fprintf(stderr, "docprobe: --ncn-selected takes FILE ROVERIDS, not \"%s\"\n", args[1].c_str());
            return false;
        }
        CVemiraGNSSDoc& doc = ctx.Doc();
        bool depth = false;
        for (int id : ids)
            if (const CGPSNokta* r = doc.FindLiveRover(id)) {
                const CGPSBaseNokta* base = doc.FindBaseById(r->m_nBaseID);
                depth = base && base->m_bDepthSounder;
                break;
            }
        PrintWrite("NCN-SELECTED", doc.WriteRoversNcn(args[0], ids, depth) ? "ok" : "failed", args[0]);
        return true;
    },
    "--ncn-selected FILE IDS         these rovers, in this order, as an NCN file"});

ProbeOptionRegistration outputNcn({"--output-ncn", 1, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        PrintWrite("OUTPUT-NCN", ctx.Doc().WriteOutputNcn(args[0]) ? "ok" : "failed", args[0]);
        return true;
    },
    "--output-ncn FILE               the output list as an NCN file"});

ProbeOptionRegistration outputText({"--output-text", 2, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        int format = 0;
        if (!ParseInt(args[1], format)) {
            std::fprintf(stderr, "docprobe: --output-text takes FILE FORMAT, not \"%s\"\n", args[1].c_str());
            return false;
        }
        std::string error;
        const bool ok = WriteTextTableFile(args[0], OutputPageTable(ctx.Doc().m_outputPoints, format), error);
        if (!ok) ctx.Doc().Prompt().Error(WriteFailureText(args[0], error));
        PrintWrite("OUTPUT-TEXT", ok ? "ok" : "failed", args[0]);
        return true;
    },
    "--output-text FILE FORMAT       the output list as a text table in a format 0..3"});

ProbeOptionRegistration gridXlsx({"--grid-xlsx", 1, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        std::string error;
        const PointTable table = OutputPageTable(ctx.Doc().m_outputPoints, LastOutputFormat(ctx));
        const bool ok = WritePointTableWorkbook(args[0], table, error);
        if (!ok) ctx.Doc().Prompt().Error(WriteFailureText(args[0], error));
        PrintWrite("GRID-XLSX", ok ? "ok" : "failed", args[0]);
        return true;
    },
    "--grid-xlsx FILE                the output page as the grid Excel export writes it"});

}  // namespace
