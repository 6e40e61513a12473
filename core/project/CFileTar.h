// The project container: one file holding a sequence of named files, each with a type text and a flag.
//
// Layout (all integers 32-bit signed little-endian, all texts code page 1254, NUL-terminated and
// zero-filled to their field):
//   0    512        title ("Vemira Geoveran Project File" in a project)
//   512  4          entry count n (0 to 1024)
//   516  784 x n    entry records, in order
//   ...             bodies of entries 1 to n, back to back
// Entry record: data offset (absolute), size, name[256], folder[260] (informational), type[256], flag.
//
// Writing: construct, set m_strDefaultFolder (and the title), AddFile for each file, Write.
// Reading needs no object: ReadDirectory checks the whole container against its length and lists the
// entries (ReadDirectoryFromBytes does the same for a container held in memory, whose bodies EntryData
// then gives, and ReadDirectoryFromStart for one whose start alone is there yet); ExtractFile copies the
// body of one entry. A container whose count, offsets, sizes or names
// do not fit is refused before anything is written.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One entry record, in memory exactly as its 784-byte form in the file.
struct TarEntry {
    int32_t m_nDataOffset = 0;  // absolute offset of the body from the start of the container
    int32_t m_nSize = 0;        // body length in bytes
    char m_szName[256] = {};    // file name without folder (code page 1254)
    char m_szFolder[260] = {};  // folder the file was read from when the container was built
    char m_szType[256] = {};    // type text given by the writer ("original file", "config file")
    int32_t m_nFlag = 0;        // 0 a job file, 1 its configuration in a project

    std::string Name() const;   // m_szName as UTF-8
    std::string Type() const;   // m_szType as UTF-8
};
static_assert(sizeof(TarEntry) == 784, "the entry record is 784 bytes in the file");

class CFileTar {
public:
    static constexpr int kTitleSize = 512;
    static constexpr int kHeaderSize = 516;
    static constexpr int kEntrySize = 784;
    static constexpr int kMaxEntries = 1024;
    static constexpr int kBlockSize = 8092;  // copy buffer

    CFileTar();
    virtual ~CFileTar();
    CFileTar(const CFileTar&) = delete;
    CFileTar& operator=(const CFileTar&) = delete;

    // Sets the title field (UTF-8 in, code page 1254 stored; cut to 511 bytes).
    void SetTitle(const std::string& title);

    // Appends an entry for the file m_strDefaultFolder + name. 0 on success; 1 when the name is not a
    // plain file name or cannot be written in code page 1254, the type is too long, the file cannot be
    // read or is too big, or 1024 entries are held already (the container is then unchanged).
    int AddFile(const std::string& name, const std::string& type, int32_t flag);

    // Writes the container to folder (the default folder when null) joined with name. 0 on success;
    // 1 when it cannot be created or written, or when a listed file can no longer be read with the size
    // it had when it was added (a shorter or longer body would shift every later body); a partly written
    // container is removed.
    int Write(const std::string& name, const char* folder = nullptr);

    int Count() const { return m_nCount; }
    const TarEntry& Entry(int index) const { return *m_entries[index - 1]; }  // index from 1

    // --- Reading (no object needed) ---

    // Reads the header and every record of the container and checks them against its length: count
    // 0..1024, records inside the file, every body inside the file behind the records, every name a
    // plain file name. On failure returns false with a message naming the fault.
    static bool ReadDirectory(const std::string& containerPath, std::vector<TarEntry>& entries,
                              std::string& error);
    // The same checks and messages for a container held in memory ...
    static bool ReadDirectoryFromBytes(std::string_view container, std::vector<TarEntry>& entries,
                                       std::string& error);
    // ... or for one of whose length bytes only its start is there yet (its header and records, as
    // DirectoryBytes tells how many; the bodies are checked against the length).
    static bool ReadDirectoryFromStart(std::string_view start, int64_t length, std::vector<TarEntry>& entries,
                                       std::string& error);
    // How many bytes from the start of a container its header and records take, as far as start tells:
    // the header alone while start is shorter or its count is out of range.
    static size_t DirectoryBytes(std::string_view start);
    // The body of an entry of a container held in memory whose directory has been checked.
    static std::string_view EntryData(std::string_view container, const TarEntry& entry);

    // Copies the body of entry number index (from 1) to outputPath. 0 on success; 1 when the container
    // cannot be opened, does not pass ReadDirectory's checks, has no such entry, or the output cannot
    // be written (a partly written output is removed).
    static int ExtractFile(const std::string& containerPath, int index, const std::string& outputPath);

    // The two steps of ExtractFile on an open container whose directory has been checked: read the
    // record of entry number index, then copy its body to outputPath.
    static bool ReadEntry(std::FILE* container, TarEntry& entry, int index);
    static bool CopyEntryData(std::FILE* container, const TarEntry& entry, const std::string& outputPath);

    // A name that is safe to create inside a folder: not empty, no "/" or "\", no drive prefix,
    // not "." or "..", no control characters.
    static bool IsPlainFileName(std::string_view name);

    char m_szTitle[kTitleSize] = {};
    int32_t m_nCount = 0;
    std::vector<std::unique_ptr<TarEntry>> m_entries;  // entries 1..m_nCount at [0..m_nCount-1]
    std::string m_strDefaultFolder;                    // folder AddFile reads from, ending in "/"
    // The folder each record names (informational: readers ignore it); the default folder when empty.
    // A project names its working folder by its own name only, so that the same jobs always give the
    // same container and no path of the saving machine travels with the file.
    std::string m_strRecordedFolder;
};
