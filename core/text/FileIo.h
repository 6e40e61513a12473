// File input and output that a signal never breaks off. A signal whose handler was installed without
// SA_RESTART (a timer, a helper process ending) makes a system call fail with EINTR, and glibc's stdio
// hands that on as a short fread or fwrite; everything here retries such a call, so that it fails only for
// a real reason (a full disk, a missing file).
//
// Writing goes past the stdio buffer straight to the file descriptor: glibc drops the bytes of its buffer
// when a flush is interrupted, so a buffered write could not be retried without losing them. A caller that
// writes many small pieces collects them itself (see ReplacingFile, XmlFileWriter).
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <sys/types.h>

// ::open, retried while interrupted; -1 with errno set on failure. The descriptor is closed on exec.
int OpenRetrying(const char* path, int flags, mode_t mode = 0666);
// std::fopen, retried while interrupted.
std::FILE* FopenRetrying(const char* path, const char* mode);

// One ::read of at most size bytes, retried while interrupted: the bytes read, 0 at the end, -1 on error.
ssize_t ReadSome(int fd, void* data, size_t size);
// The same with ::pread at the file offset, which the descriptor's own position does not follow.
ssize_t ReadSomeAt(int fd, void* data, size_t size, off_t offset);
// Reads size bytes unless the file ends first; the bytes read. Fewer than size only at the end of the file
// or on a real error (errno tells which: 0 at the end).
size_t ReadFully(int fd, void* data, size_t size);
size_t ReadFully(std::FILE* f, void* data, size_t size);

// Writes all size bytes; false with errno set when that cannot be done.
bool WriteFully(int fd, const void* data, size_t size);
// The same for a stream: what stdio has buffered is flushed first, then the bytes go to its descriptor.
bool WriteFully(std::FILE* f, const void* data, size_t size);

// Closes the stream; false when its last bytes could not be written or the descriptor not closed. An
// interrupted close has still closed the descriptor (Linux) and is no failure.
bool CloseFile(std::FILE* f);

// Reads the whole file into bytes. opened is false when it cannot be opened; error is the errno of the
// failed open or read, 0 when every byte was read.
struct WholeFileRead {
    bool opened = false;
    int error = 0;
};
WholeFileRead ReadWholeFile(const std::string& path, std::string& bytes);

// Copies the file from to the file to (created or truncated) byte for byte. False with the reason (the
// system's text of the error) when a step fails; to may then hold part of the bytes.
bool CopyFileContents(const std::string& from, const std::string& to, std::string& reason);
