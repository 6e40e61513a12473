// The section tool: any bytes as a KSE/KSP file are converted (its unreadable lines counted) or refused
// with a message, never a crash; every number of the SCT it writes is a finite number.
#include "CSectionConverter.h"
#include "FuzzSupport.h"
#include "NumberText.h"
#include <fstream>
#include <sstream>

namespace {

// Every line of an SCT is a header, a station's chainage or "    offset level code".
bool Sound(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    double value = 0;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "STATION" || line == "START 0 0" || line == "L" || line == "R") continue;
        if (line.rfind("    ", 0) != 0) {
            if (!ParseDouble(line, value)) return false;
            continue;
        }
        std::istringstream words(line);
        std::string offset, level;
        words >> offset >> level;
        if (!ParseDouble(offset, value) || value < 0 || !ParseDouble(level, value)) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietPrompt prompt;
    ScriptedRoadFileChooser files;
    const std::string sct = fuzz::Folder() + "/section.sct";
    files.answers = {sct};
    CSectionConverter tool(files, prompt);
    tool.ConvertKseBytes(fuzz::Folder() + "/section.kse", std::string_view(reinterpret_cast<const char*>(data), size));
    std::ifstream in(sct, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    in.close();
    std::remove(sct.c_str());
    if (!Sound(s.str())) std::abort();
    return 0;
}
