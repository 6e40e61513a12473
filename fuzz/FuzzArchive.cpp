// The project archive: any bytes as a ZIP archive; its member is inflated in bounded memory with a size
// limit, and what comes out is never longer than the limit.
#include "FuzzSupport.h"
#include "ZipArchive.h"
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::WriteBytes("p.vemira", data, size);
    const std::string out = fuzz::Folder() + "/vmracab";
    std::error_code ec;
    std::filesystem::remove(out, ec);  // what an earlier input left
    std::string error;
    constexpr unsigned long long kLimit = 1u << 20;
    if (ExtractSingleMemberZip(path, "vmracab", kLimit, out, error)) {
        if (std::filesystem::file_size(out) > kLimit) std::abort();
    } else if (std::filesystem::exists(out)) {
        std::abort();  // a refused member leaves nothing behind
    }
    return 0;
}
