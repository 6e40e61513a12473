// toolprobe ktb IN.ktb OUT.cl: the KTB tool with OUT.cl chosen for the centerline; the profile goes beside
// it with the extension ".pro" (or, when there is no centerline, to OUT.cl with ".pro" in its place).
// toolprobe sct IN.kse OUT.sct: the section tool with OUT.sct chosen.
// Every save dialog is printed as a SAVE line with its title and default name.
#include "CKtbConverter.h"
#include "CSectionConverter.h"
#include "RoadText.h"
#include "ToolProbe.h"
#include <cstdio>

namespace {

class ProbeFileChooser : public ScriptedRoadFileChooser {
public:
    std::string AskSavePath(const RoadSaveRequest& request) override {
        std::printf("SAVE %s %s\n", ProbeQuote(request.title).c_str(), ProbeQuote(request.defaultName).c_str());
        return ScriptedRoadFileChooser::AskSavePath(request);
    }
};

int RunKtb(ToolProbePrompt& prompt, const std::vector<std::string>& args) {
    ProbeFileChooser files;
    files.answers = {args[1], ReplaceFileExtension(args[1], ".pro")};
    CKtbConverter tool(files, prompt);
    return tool.ConvertKtbToCarlson(args[0]) ? 0 : 1;
}

int RunSct(ToolProbePrompt& prompt, const std::vector<std::string>& args) {
    ProbeFileChooser files;
    files.answers = {args[1]};
    CSectionConverter tool(files, prompt);
    return tool.ConvertKseToCarlsonSct(args[0]) ? 0 : 1;
}

const ToolCommandRegistration ktb({"ktb", 2, RunKtb, "ktb IN.ktb OUT.cl    KTB road file to CL (and PRO beside it)"});
const ToolCommandRegistration sct({"sct", 2, RunSct, "sct IN.kse OUT.sct   KSE/KSP section file to SCT"});

} // namespace
