// Writing a file so that nothing half-written ever stands under its name: the bytes go into a temporary
// file beside the target, which replaces the target only when everything was written.
#pragma once
#include <string>

// A name beside path that no file has yet (same folder, so that the rename stays on one file system).
std::string TemporaryPathBeside(const std::string& path);
// Replaces path by the temporary file; on failure the temporary file is removed and reason says why.
bool ReplaceWithTemporary(const std::string& temporary, const std::string& path, std::string& reason);
