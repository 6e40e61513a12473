// toolprobe: runs the conversion and road tools without a window (see ToolProbe.h).
#include "ToolProbe.h"
#include <cstdio>

namespace {

// A function-local static, so the list already exists when a ToolCommandRegistration in another
// file's static initialisation adds to it; a namespace-scope vector could still be unconstructed
// at that moment.
std::vector<ToolCommand>& Registry() {
    static std::vector<ToolCommand> commands;
    return commands;
}

void Usage() {
    std::fprintf(stderr, "usage: toolprobe COMMAND ARG...\n");
    for (const ToolCommand& c : Registry()) std::fprintf(stderr, "  %s\n", c.help.c_str());
}

} // namespace

void RegisterToolCommand(ToolCommand command) { Registry().push_back(std::move(command)); }

// Exit status 2 for a missing command name, an unknown name or a wrong argument count, 0 for
// --help, otherwise whatever the command returns. The first registered command with a matching
// name runs.
int main(int argc, char** argv) {
    if (argc < 2) return Usage(), 2;
    const std::string name = argv[1];
    if (name == "--help") return Usage(), 0;
    for (const ToolCommand& c : Registry()) {
        if (c.name != name) continue;
        if (argc - 2 != c.argCount) {
            std::fprintf(stderr, "toolprobe: %s takes %d arguments\n", name.c_str(), c.argCount);
            Usage();
            return 2;
        }
        ToolProbePrompt prompt;
        const int status = c.run(prompt, std::vector<std::string>(argv + 2, argv + argc));
        // Flushed before returning, so the command's printed MESSAGE and SAVE lines are all
        // written out.
        std::fflush(stdout);
        return status;
    }
    std::fprintf(stderr, "toolprobe: unknown command %s\n", name.c_str());
    Usage();
    return 2;
}
