// docprobe options for the CAD drawing's DXF file and the web map's data files. They run after the imports,
// in the order given, and print one line each:
//   --dxf FILE JOBIDS          DXF <ok|failed> "FILE" <entities> (draws the jobs, then writes the DXF)
//   --map-data FOLDER JOBIDS   MAP-DATA <ok|failed> "FOLDER" <features> (page and both data files)
#include "CadDrawing.h"
#include "DxfWriter.h"
#include "JobDrawer.h"
#include "MapDataFiles.h"
#include "NumberText.h"
#include "ProbeOptions.h"
#include <cstdio>
#include <sstream>

namespace {

bool JobIds(const std::string& option, const std::string& text, std::vector<int>& ids) {
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        int id = 0;
        if (!ParseInt(part, id)) {
            std::fprintf(stderr, "docprobe: %s wants comma-separated job ids, got \"%s\"\n", option.c_str(),
                         text.c_str());
            return false;
        }
        ids.push_back(id);
    }
    return true;
}

ProbeOptionRegistration dxfOption({"--dxf", 2, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        std::vector<int> ids;
        if (!JobIds("--dxf", args[1], ids)) return false;
        CadDrawing drawing;
        JobDrawer::Draw(ctx.Doc(), ids, drawing);
        std::string reason;
        const bool ok = DxfWriter::Write(drawing, args[0], reason);
        if (!ok) ctx.prompt.Error("\"" + args[0] + "\" dosyası yazılamadı!\n" + reason);
        std::printf("DXF %s %s %zu\n", ok ? "ok" : "failed", ProbeQuote(args[0]).c_str(),
                    drawing.Entities().size());
        return true;
    },
    "--dxf FILE JOBIDS   draw the jobs (comma-separated ids) and save the drawing as DXF"});

ProbeOptionRegistration mapOption({"--map-data", 2, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        std::vector<int> ids;
        if (!JobIds("--map-data", args[1], ids)) return false;
        ctx.Doc().m_strMapFolder = args[0];
        const bool ok = ctx.Doc().WriteMapDataFiles(ids);
        std::printf("MAP-DATA %s %s %d\n", ok ? "ok" : "failed", ProbeQuote(args[0]).c_str(),
                    BuildMapData(ctx.Doc().FindJobsByIds(ids)).featureCount);
        return true;
    },
    "--map-data FOLDER JOBIDS   write the map page and its data files for the jobs into FOLDER"});

}  // namespace
