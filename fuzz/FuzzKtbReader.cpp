// The KTB tool: any bytes as a road file are converted or refused with a message, never a crash; a
// centerline or profile it writes holds no value that is not a finite number and no "-0".
#include "CKtbConverter.h"
#include "FuzzSupport.h"
#include <fstream>
#include <sstream>

namespace {

std::string ReadAndRemove(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    in.close();
    std::remove(path.c_str());
    return s.str();
}

bool Sound(const std::string& text) {
    return text.find("nan") == std::string::npos && text.find("inf") == std::string::npos &&
           text.find(",-0.000000,") == std::string::npos && text.find(",-0.0000000000") == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietPrompt prompt;
    ScriptedRoadFileChooser files;
    const std::string cl = fuzz::Folder() + "/road.cl", pro = fuzz::Folder() + "/road.pro";
    files.answers = {cl, pro};
    CKtbConverter tool(files, prompt);
    tool.ConvertKtbBytes(fuzz::Folder() + "/road.ktb", std::string_view(reinterpret_cast<const char*>(data), size));
    if (!Sound(ReadAndRemove(cl)) || !Sound(ReadAndRemove(pro))) std::abort();
    return 0;
}
