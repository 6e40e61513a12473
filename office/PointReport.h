// The point report: a copy of the template "Rtk.xlsx" whose first sheet takes the title in K1 and one
// point per row from row 3, columns A to M: name, session time, epochs, interval, satellites, hRms,
// PDOP, status, network, antenna height, easting, northing, ellipsoidal height. Counts are written as
// whole integers, single-precision values as their shortest decimal, coordinates in full; metres show
// millimetres, and every written cell is framed like the template's column titles. Nothing else of the
// template changes.
#pragma once
#include <string>
#include <vector>

class CGPSNokta;

// Fills the template and saves it under path (temporary file, then rename). False with the reason; the
// file under path is then as it was.
bool WritePointReport(const std::string& templatePath, const std::string& path,
                      const std::vector<const CGPSNokta*>& points, const std::string& title, std::string& error);
