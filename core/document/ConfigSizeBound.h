// The largest configuration a job's points allow: the bound a project open holds every configuration to
// before it parses it, and the one a project save checks what it writes against, so that a save never
// writes what the open refuses.
//
// Bounded by construction: at most kConfigBytesFree + kConfigBytesPerPoint bytes per point, which covers
// the largest configuration the writer can produce for a job whose names are at most kMaxPointNameChars
// characters (ConfigSizeBound.cpp derives the figures).
#pragma once
#include <string_view>

// Bytes of a configuration besides its points (document, job and list elements, a network job's
// reference record).
inline constexpr unsigned long long kConfigBytesFree = 64ull << 10;
// Bytes of a configuration per point of its job, above the most a point can take.
inline constexpr unsigned long long kConfigBytesPerPoint = 4ull << 10;
// The shortest line a point of a job file takes ("BP,PN" and its line end).
inline constexpr unsigned long long kShortestPoint = 6;

// How many points a job file's bytes can hold at most: the lines that start a reference point or rover
// record.
unsigned long long PointsIn(std::string_view job);

// The largest configuration a job of that many points can have.
unsigned long long ConfigBytesFor(unsigned long long points);

// The largest configuration a project open accepts beside this job file: the bound of its size (checked
// before the project is inflated) and that of its points (checked once it is), whichever is smaller.
unsigned long long ConfigBytesAllowed(std::string_view job);
