// docprobe options for the rover edits and the merging of reference points, and a print of the edit flags,
// so that a save and a fresh open can be compared line by line. They run after the imports, in the order
// given, and print one line each:
//   --rename-rover ID:NAME   RENAME-ROVER <id> <ok|failed>   (the antenna height stays; the rover is modified;
//                            an empty name or one longer than a point name may be is refused)
//   --delete-rover ID        DELETE-ROVER <id> <ok|failed>
//   --merge-bases JOBID      MERGE-BASES <job id> <reference points left>
//   --print-flags            FLAGS <id> <processed> <modified> <deleted> <transducer> <depth>, every point
#include "NumberText.h"
#include "ProbeOptions.h"
#include <cstdio>

namespace {

// The reference point listing the rover with that id first, and the rover.
std::pair<CGPSBaseNokta*, CGPSNokta*> FindRover(const CVemiraGNSSDoc& doc, int id) {
    for (CJobHeader* job : doc.m_jobs)
        for (CGPSBaseNokta* b : job->m_bases)
            for (CGPSNokta* r : b->m_rovers)
                if (r->m_nID == id) return {b, r};
    return {nullptr, nullptr};
}

bool RenameRover(ProbeContext& ctx, const std::vector<std::string>& args) {
    const size_t colon = args[0].find(':');
    int id = 0;
    if (colon == std::string::npos || !ParseInt(args[0].substr(0, colon), id)) {
        std::fprintf(stderr, "docprobe: --rename-rover wants ID:NAME, got \"%s\"\n", args[0].c_str());
        return false;
    }
    // As the rover dialog's OK does: a name the document cannot keep is refused with its message.
    const CGPSNokta* rover = ctx.Doc().FindLiveRover(id);
    const bool ok = rover && ctx.Doc().EditRoverProperties(id, args[0].substr(colon + 1), rover->m_fAntennaHeight) ==
                                 CVemiraGNSSDoc::RoverEditResult::Done;
    std::printf("RENAME-ROVER %d %s\n", id, ok ? "ok" : "failed");
    std::fflush(stdout);
    return true;
}

ProbeOptionRegistration renameRover({"--rename-rover", 1, ProbePhase::AfterImport, RenameRover,
                                     "--rename-rover ID:NAME   rename a rover"});

ProbeOptionRegistration deleteRover({"--delete-rover", 1, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        int id = 0;
        if (!ParseInt(args[0], id)) {
            std::fprintf(stderr, "docprobe: --delete-rover wants a rover id, got \"%s\"\n", args[0].c_str());
            return false;
        }
        CGPSBaseNokta* base = FindRover(ctx.Doc(), id).first;
        const bool ok = base && ctx.Doc().DeleteRover(base->m_nID, id) != nullptr;
        std::printf("DELETE-ROVER %d %s\n", id, ok ? "ok" : "failed");
        std::fflush(stdout);
        return true;
    },
    "--delete-rover ID        delete a rover"});

ProbeOptionRegistration mergeBases({"--merge-bases", 1, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        int id = 0;
        CJobHeader* job = ParseInt(args[0], id) ? ctx.Doc().FindJobById(id) : nullptr;
        if (!job) {
            std::fprintf(stderr, "docprobe: --merge-bases wants a job id, got \"%s\"\n", args[0].c_str());
            return false;
        }
        ctx.Doc().MergeDuplicateBases(job);
        ctx.Doc().ResetMatching();
        std::printf("MERGE-BASES %d %zu\n", id, job->m_bases.size());
        std::fflush(stdout);
        return true;
    },
    "--merge-bases JOBID      merge the identical reference points of a job"});

ProbeOptionRegistration printFlags({"--print-flags", 0, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>&) {
        auto line = [](const CGPSNokta& p) {
            std::printf("FLAGS %d %d %d %d %s %s\n", p.m_nID, int(p.m_bProcessed), int(p.m_bModified), int(p.m_bDeleted),
                        ProbeMetres(p.m_fTransducerHeight).c_str(), ProbeMetres(p.m_fDepth).c_str());
        };
        for (const CJobHeader* job : ctx.Doc().m_jobs)
            for (const CGPSBaseNokta* b : job->m_bases) {
                line(*b);
                for (const CGPSNokta* r : b->m_rovers) line(*r);
            }
        std::fflush(stdout);
        return true;
    },
    "--print-flags            print every point's edit flags and depth values"});

} // namespace
