// Netcad NCN point files: one line per point, no header, code page 1254, CR LF:
//   "%10s  %.3lf  %.3lf  %.3f 0 \"%s\""   name, easting, northing, height, code
//   "%10s  %.3lf  %.3lf  %.3f 0 \"%.3f\"" name, easting, northing, bottom height, depth (depth sounder)
// The name is right-aligned in 10 characters (a longer one is written whole); the code is written
// without its trailing blanks. Characters that code page 1254 cannot hold become "?".
#pragma once
#include <string>
#include <vector>

class CGPSNokta;
class OutputPoint;

// Removes trailing white space (blank, tab, CR, LF, VT, FF).
std::string TrimTrailingSpace(const std::string& text);
// One line, without its line end, in code page 1254.
std::string NcnLine(const CGPSNokta& point);
// The line of an output point: its name, the coordinates and height the output shows, its code.
std::string NcnLine(const OutputPoint& point);
std::string NcnDepthLine(const CGPSNokta& point);
// The lines of the points (depth lines when depth is set), each ended by CR LF, in code page 1254.
std::string NcnText(const std::vector<const CGPSNokta*>& points, bool depth = false);
// Writes NcnText to path through a temporary file renamed over it. False with the reason.
bool WriteNcnFile(const std::string& path, const std::vector<const CGPSNokta*>& points, bool depth,
                  std::string& error);
// The same of the output list.
std::string NcnText(const std::vector<OutputPoint>& points);
bool WriteNcnFile(const std::string& path, const std::vector<OutputPoint>& points, std::string& error);
