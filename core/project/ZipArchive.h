// The ZIP layer of project files (minizip, deflate through zlib): an archive with exactly one member.
#pragma once
#include <cstddef>
#include <string>

// Creates (or replaces) the archive zipPath holding the file sourcePath as its one member memberName,
// deflated, not encrypted. False with a message in error when any step fails; the caller removes what
// was left at zipPath.
bool WriteSingleMemberZip(const std::string& zipPath, const std::string& memberName, const std::string& sourcePath,
                          std::string& error);

// Reads the archive zipPath, which must hold exactly one member and that one named memberName, stored or
// deflated, not encrypted, at most maxSize bytes long, with a matching CRC. Its bytes go to bytes. False
// with a message in error otherwise; nothing is written anywhere.
bool ReadSingleMemberZip(const std::string& zipPath, const std::string& memberName, size_t maxSize,
                         std::string& bytes, std::string& error);

// Inflates the one member memberName of the archive zipPath into the file outPath, in bounded memory. The
// member's declared size is checked against maxSize before anything is read or written; inflating stops
// as soon as more bytes come than declared. The member must be the archive's only one, stored or
// deflated, not encrypted, with a matching CRC. False with a message in error otherwise, and outPath is
// removed.
bool ExtractSingleMemberZip(const std::string& zipPath, const std::string& memberName, unsigned long long maxSize,
                            const std::string& outPath, std::string& error);
