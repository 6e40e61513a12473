// docprobe options for project files. They run after the imports, in the order given with the other
// after-import options, and print one line each:
//   --save-project FILE   SAVE-PROJECT <ok|failed> "FILE"
//   --open-project FILE   OPEN-PROJECT <ok|failed> "FILE", then the document again (JOB, BASE, ROVER lines)
// The open answers the question about closing the open jobs from the scripted answers (Yes when none is
// queued).
#include "ProbeOptions.h"
#include <cstdio>

namespace {

ProbeOptionRegistration saveProject({"--save-project", 1, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        const bool ok = ctx.Doc().SaveProject(args[0]);
        std::printf("SAVE-PROJECT %s %s\n", ok ? "ok" : "failed", ProbeQuote(args[0]).c_str());
        std::fflush(stdout);
        return true;
    },
    "--save-project FILE      save the open jobs as a project file"});

ProbeOptionRegistration openProject({"--open-project", 1, ProbePhase::AfterImport,
    [](ProbeContext& ctx, const std::vector<std::string>& args) {
        const bool ok = ctx.Doc().OpenProject(args[0]);
        std::printf("OPEN-PROJECT %s %s\n", ok ? "ok" : "failed", ProbeQuote(args[0]).c_str());
        std::fflush(stdout);
        ctx.PrintDocument();
        return true;
    },
    "--open-project FILE      open a project file and print the document again"});

} // namespace
