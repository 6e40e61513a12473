// Writing a file so that nothing half-written ever stands under its name: the bytes go into a temporary
// file beside the target, which replaces the target only when everything was written.
#pragma once
#include <string>
#include <string_view>

// A name beside path that no file has yet (same folder, so that the rename stays on one file system).
std::string TemporaryPathBeside(const std::string& path);
// Replaces path by the temporary file; on failure the temporary file is removed and reason says why.
bool ReplaceWithTemporary(const std::string& temporary, const std::string& path, std::string& reason);
// Writes bytes as they are into path through a temporary file. False with the reason (the system's
// error text) when the file could not be written; an existing file at path is then left as it was.
bool WriteFileReplacing(const std::string& path, std::string_view bytes, std::string& reason);
