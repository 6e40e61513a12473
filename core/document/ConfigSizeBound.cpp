// The configuration size bound. Its figures, from the writer (CVemiraGNSSDocConfig.cpp) with every
// stored field at its largest:
//
// - A name is at most kMaxPointNameChars (199) characters: a job file gives no longer one (it is read in
//   pieces of 199 characters) and the rename and correction refuse a longer one. Written in code page
//   1254 (one byte a character, "?" for one it cannot hold) and escaped in an attribute, a character
//   takes at most 6 bytes ('"' is "&quot;", '\'' "&apos;"; '&' 5, '<' and '>' 4; a line end 2): a name
//   at most 1194 bytes.
// - Numbers: "%.17g" at most 24 bytes ("-1.2345678901234567e+308"), a height "%.8g" or "%.9g" at most 15
//   ("-1.17549435e-38"), "%d" at most 11 ("-2147483648"), a flag 1.
// - The printer indents 4 spaces a level and ends every line CR LF.
//
// A rover is one RoverPoint line, at level 4, with every optional attribute present (depth values, shown
// position, processed, ilkelipsh):
//   16 + 11 "<RoverPoint" + 2 names (13 + 1194 and 12 + 1194, name="...") + 7 heights (antenH,
//   transducerH, suyuzeyiH, tabanH, derinlik, elipsh, ilkelipsh: 188 with their names) + 7 numbers
//   (sagadeger, yukarideger, enlem, boylam, X, Y, Z: 230) + 3 flags (39) + 2 "/>" + 2 = 2901 bytes.
// A reference point is a BasePoint element, at level 4 at most (under MergedPoints), its start tag with
// both names, processed, its set-up number (kurulum, 21 bytes with its name) and the shown position (2631
// bytes), 8 value lines at level 5 (502), its end tag (30), and, for a reference point that lists rovers
// and merged points, the start and end lines of RoverPoints and MergedPoints (112 at most): 3275 bytes.
// Every rover and reference point is written once (a merged point under its survivor, a rover of a
// merged point in the survivor's list), and each comes from one piece of its job file that the identity
// scan counts (Rw5JobScan.h). So 3275 bytes a point, rounded up to 4 KiB. The rest, at most a few
// kilobytes (Root, Job, RTKPoints or CORSPoints, a network job's BaseCORSPoint with its name and list,
// which may stand for a reference point the job file does not hold), is within kConfigBytesFree.
#include "ConfigSizeBound.h"

unsigned long long MostPointsIn(unsigned long long fileBytes) { return fileBytes / kShortestPoint + 3; }

unsigned long long ConfigBytesFor(unsigned long long points) { return kConfigBytesFree + points * kConfigBytesPerPoint; }
