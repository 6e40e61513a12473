// The largest configuration a job's points allow: the bound a project open holds every configuration to
// before it parses it, and the one a project save checks what it writes against, so that a save never
// writes what the open refuses.
//
// Bounded by construction: at most kConfigBytesFree + kConfigBytesPerPoint bytes per point, which covers
// the largest configuration the writer can produce for a job whose names are at most kMaxPointNameChars
// characters (ConfigSizeBound.cpp derives the figures).
#pragma once

// Bytes of a configuration besides its points (document, job and list elements, a network job's
// reference record).
inline constexpr unsigned long long kConfigBytesFree = 64ull << 10;
// Bytes of a configuration per point of its job, above the most a point can take.
inline constexpr unsigned long long kConfigBytesPerPoint = 4ull << 10;
// The shortest piece a point of a job file takes ("BP,PN" and its line end).
inline constexpr unsigned long long kShortestPoint = 6;

// The most points the identity scan can count in a job file of this many bytes (Rw5JobScan.h): a piece
// that starts a point takes at least kShortestPoint bytes (one byte less as the file's last piece without a
// line end), and a network job may get two points no record names.
unsigned long long MostPointsIn(unsigned long long fileBytes);

// The largest configuration a job of that many points can have.
unsigned long long ConfigBytesFor(unsigned long long points);
