// Writing a file so that nothing half-written is ever left under its name: the bytes go to a temporary
// file beside the target (same folder, so the rename stays on one file system), and only Commit() renames
// it over the target. A StagedFile that is destroyed without a successful Commit() removes its temporary
// file, and the target stays exactly as it was.
//
//   StagedFile out(path);
//   if (!out.Open(error)) ...;                 // error: the reason, e.g. "Permission denied"
//   WriteFully(out.Stream(), ...);             // (FileIo.h) or write to out.TemporaryPath() otherwise
//   if (!out.Commit(error)) ...;               // flushes, closes, checks, renames
#pragma once
#include <cstdio>
#include <string>

class StagedFile {
public:
    explicit StagedFile(std::string target);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Creates the temporary file beside the target and opens it for binary writing. False with the
    // reason in error when the folder does not exist or cannot be written.
    bool Open(std::string& error);
    // The open stream; nullptr before Open or after Commit.
    std::FILE* Stream() const { return m_file; }
    // Closes the stream (keeping the temporary file) so that another library can write the file by name.
    // False with the reason when a buffered write fails.
    bool CloseStream(std::string& error);
    const std::string& TemporaryPath() const { return m_temp; }
    const std::string& Target() const { return m_target; }
    // Flushes and closes the stream (when still open) and renames the temporary file over the target.
    // False with the reason, the temporary file removed and the target untouched, when any step fails.
    bool Commit(std::string& error);
    // Removes the temporary file; the target stays as it was.
    void Discard();

private:
    std::string m_target;
    std::string m_temp;
    std::FILE* m_file = nullptr;
    bool m_committed = false;
};

// Writes the bytes as the whole content of the file at path, through a StagedFile. False with the reason.
bool WriteFileStaged(const std::string& path, const std::string& bytes, std::string& error);

// The message that tells the user a file could not be written: "\"<path>\" dosyası yazılamadı: <reason>".
std::string WriteFailureText(const std::string& path, const std::string& reason);

// The reason of the last failed system call (errno) as text.
std::string LastSystemError();
