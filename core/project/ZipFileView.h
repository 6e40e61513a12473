// The file an archive is read from, as minizip is shown it: its functions read a plain descriptor through a
// window of kWindow bytes held in memory, every read retried after a signal.
//
// minizip asks for the central directory a byte or two at a time and seeks between the fields (every four
// bytes of an extra field cost it four reads and a seek), so each of those calls is served from the window;
// the file itself is read with pread a window at a time. The window follows the position minizip keeps, so a
// seek anywhere, backwards included, reads the right bytes; the descriptor's own position is not used.
//
// What minizip sees may differ from the file in two ways the reader sets up:
//  - it may end early (Show, before minizip opens it): after the end record, so that minizip, which looks for
//    that record only in the last 64 KiB, finds it behind an archive comment of any length;
//  - a few fields may read as other values (Patch): before a member is opened, the ZIP64 sizes and offset
//    of that member's entry in the central directory in place of the 32-bit escape values, as minizip does
//    not take them from the extra field; before minizip opens the file, the ZIP64 locator's offset of the
//    ZIP64 end record where bytes before the archive moved that record (ZipEndRecord::ShowZip64).
// ReadAt reads the file itself, as it is stored.
//
//   ZipFileView view;
//   if (!view.Open(path)) ...
//   zlib_filefunc64_def f = view.Functions();
//   unzFile uf = unzOpen2_64(path.c_str(), &f);   // the view must outlive uf
#pragma once
#include <cstddef>
#include <cstdint>
#include <ioapi.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ZipFileView {
public:
    static constexpr size_t kWindow = 64 * 1024;

    ZipFileView() = default;
    ~ZipFileView();
    ZipFileView(const ZipFileView&) = delete;
    ZipFileView& operator=(const ZipFileView&) = delete;

    // Opens a regular file for reading. False when it cannot be opened or is no regular file.
    bool Open(const std::string& path);
    // The file's length when it was opened.
    unsigned long long Length() const { return m_length; }
    // Reads up to size bytes of the file as stored, from offset; the bytes read (fewer only at its end or on
    // a read error, which Failed then tells). minizip's position is kept.
    size_t ReadAt(unsigned long long offset, void* buffer, size_t size);
    bool Failed() const { return m_failed; }

    // minizip is shown the first length bytes of the file only.
    void Show(unsigned long long length) { m_shown = length < m_length ? length : m_length; }
    // minizip reads the four bytes at offset as value, little-endian, until the patches are cleared.
    void Patch(unsigned long long offset, uint32_t value) { m_patches.emplace_back(offset, value); }
    void ClearPatches() { m_patches.clear(); }

    // minizip's file functions on this view. Its open ignores the path it is given and opens nothing: the
    // view is open already, and closing it is left to the destructor.
    zlib_filefunc64_def Functions();

private:
    size_t Read(void* buffer, size_t size, unsigned long long end, bool patched);
    void ApplyPatches(unsigned long long from, char* bytes, size_t size) const;
    long Seek(ZPOS64_T offset, int origin);

    static voidpf OpenFn(voidpf opaque, const void* path, int mode);
    static uLong ReadFn(voidpf opaque, voidpf stream, void* buffer, uLong size);
    static uLong WriteFn(voidpf opaque, voidpf stream, const void* buffer, uLong size);
    static ZPOS64_T TellFn(voidpf opaque, voidpf stream);
    static long SeekFn(voidpf opaque, voidpf stream, ZPOS64_T offset, int origin);
    static int CloseFn(voidpf opaque, voidpf stream);
    static int ErrorFn(voidpf opaque, voidpf stream);

    int m_fd = -1;
    bool m_failed = false;
    std::unique_ptr<char[]> m_window;
    unsigned long long m_windowStart = 0;
    size_t m_windowLength = 0;
    unsigned long long m_position = 0;  // minizip's
    unsigned long long m_length = 0;
    unsigned long long m_shown = 0;
    std::vector<std::pair<unsigned long long, uint32_t>> m_patches;  // file offset, value (a few)
};
