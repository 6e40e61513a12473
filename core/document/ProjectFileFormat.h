// The names a project file uses, shared by its save and its open: the archive's one member, the title of
// the container it holds and the types of the container's entries (a job file, then its configuration).
#pragma once

inline constexpr const char* kProjectTitle = "Vemira Geoveran Project File";
inline constexpr const char* kContainerName = "vmracab";
inline constexpr const char* kOriginalType = "original file";
inline constexpr const char* kConfigType = "config file";
