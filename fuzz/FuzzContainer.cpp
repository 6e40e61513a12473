// The project container: any bytes are checked as a container, from a file, from memory and from its
// start alone with the same result and message; every entry of one that passes is extracted, its body the same either way, and the
// bodies together never exceed the container.
#include "CFileTar.h"
#include "FuzzSupport.h"
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::WriteBytes("vmracab", data, size);
    std::vector<TarEntry> entries, inMemory;
    std::string error, memoryError;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const bool read = CFileTar::ReadDirectory(path, entries, error);
    if (CFileTar::ReadDirectoryFromBytes(bytes, inMemory, memoryError) != read || memoryError != error ||
        inMemory.size() != entries.size())
        std::abort();
    // Its start alone (as an open reads it before inflating the rest) tells the same.
    std::vector<TarEntry> fromStart;
    std::string startError;
    const std::string_view start = bytes.substr(0, CFileTar::DirectoryBytes(bytes));
    if (CFileTar::ReadDirectoryFromStart(start, static_cast<int64_t>(size), fromStart, startError) != read ||
        startError != error || fromStart.size() != entries.size())
        std::abort();
    if (!read) return 0;
    const std::string out = fuzz::Folder() + "/out";
    std::filesystem::create_directories(out);
    unsigned long long total = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        total += static_cast<unsigned long long>(entries[i].m_nSize);
        if (total > size) std::abort();  // overlapping bodies would unpack to more than the container
        if (CFileTar::ExtractFile(path, static_cast<int>(i + 1), out + "/entry") != 0) continue;
        if (std::filesystem::file_size(out + "/entry") != static_cast<uintmax_t>(entries[i].m_nSize)) std::abort();
        if (std::memcmp(&entries[i], &inMemory[i], sizeof(TarEntry)) != 0 ||
            ReadAll(out + "/entry") != CFileTar::EntryData(bytes, inMemory[i]))
            std::abort();
    }
    return 0;
}
