// The project container: any bytes are checked as a container; every entry of one that passes is
// extracted, and the bodies together never exceed the container.
#include "CFileTar.h"
#include "FuzzSupport.h"
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::WriteBytes("vmracab", data, size);
    std::vector<TarEntry> entries;
    std::string error;
    if (!CFileTar::ReadDirectory(path, entries, error)) return 0;
    const std::string out = fuzz::Folder() + "/out";
    std::filesystem::create_directories(out);
    unsigned long long total = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        total += static_cast<unsigned long long>(entries[i].m_nSize);
        if (total > size) std::abort();  // overlapping bodies would unpack to more than the container
        if (CFileTar::ExtractFile(path, static_cast<int>(i + 1), out + "/entry") != 0) continue;
        if (std::filesystem::file_size(out + "/entry") != static_cast<uintmax_t>(entries[i].m_nSize)) std::abort();
    }
    return 0;
}
