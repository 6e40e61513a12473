// The tool probe's command registry.
//
//   toolprobe COMMAND ARG...
//
// Each .cpp of this folder may add commands with a static ToolCommandRegistration. A command runs one
// conversion tool without a window; every message the tool shows is printed at once as a MESSAGE line
// (ToolProbePrompt), questions are answered Yes unless the command queues other answers. The exit status
// is the command's: 0 only when its file was written.
#pragma once
#include "../ProbeText.h"
#include <functional>
#include <string>
#include <vector>

using ToolProbePrompt = ProbePrompt;

struct ToolCommand {
    std::string name;          // "dns2loc", "ktb", ...
    int argCount = 0;          // arguments that follow the name
    std::function<int(ToolProbePrompt& prompt, const std::vector<std::string>& args)> run;
    std::string help;          // one line for the usage text
};

void RegisterToolCommand(ToolCommand command);

struct ToolCommandRegistration {
    explicit ToolCommandRegistration(ToolCommand command) { RegisterToolCommand(std::move(command)); }
};
