// Limits on what the document keeps, shared by the places that take a value in (the job reader, the
// dialogs, the project open) and the places that write it out (the project save), so that whatever the
// program writes it also reads back.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The longest point name the program keeps, in characters: what one piece of a job-file line holds
// (a job file is read in pieces of at most 199 characters of code page 1254, one byte each), so every
// name read from a job file fits, and a name typed in a dialog may be as long as that.
constexpr size_t kMaxPointNameChars = 199;

// The most points (reference points and rovers of every open job together) the document holds, as the
// identity scan of their files counts them (Rw5JobScan.h). Every point may come to take 4 KiB of a
// project's configuration (names of 199 characters), so this many points with the lines a job file gives
// them (up to about 190 bytes a point) always fit in a project file (ProjectLimits.h); far beyond any
// day's field work, and a document of them takes about 130 MB in memory. An import or project open that
// would pass it is refused before its points are built.
constexpr size_t kMaxDocumentPoints = 125000;

// Characters (code points) of a UTF-8 text; a byte that is not well-formed UTF-8 counts as one.
size_t PointNameLength(std::string_view utf8);
// True when a name of this text is kept whole: at most kMaxPointNameChars characters.
inline bool PointNameFits(std::string_view utf8) { return PointNameLength(utf8) <= kMaxPointNameChars; }
// The message that refuses a name longer than a point name may be ("Nokta adı en çok 199 karakter
// olabilir; girilen ad 30000 karakter."); empty when the name fits.
std::string PointNameRefusal(std::string_view utf8);
