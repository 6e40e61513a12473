// The TKGM report of matched pairs: a copy of the template "Pol.xlsx" whose first sheet takes the title
// in O1 and two rows per pair from row 3. The first row describes the pair's first point, the second its
// second point (columns B to N: occupation 1 or 2, session time, epochs, interval, satellites, hRms, PDOP,
// status, network, antenna height, easting, northing, ellipsoidal height); the pair's first name (A) and
// its mean easting, northing and height (O, P, Q) fill cells merged over both rows, centred between them.
// Every written cell is framed like the template's column titles, and a page break after every
// kPolPairsPerPage pairs keeps each pair on one printed page.
#pragma once
#include <string>
#include <vector>

class CEslesenNokta;
class CGPSNokta;

struct TkgmReportPair {
    const CEslesenNokta* pair = nullptr;
    const CGPSNokta* first = nullptr;
    const CGPSNokta* second = nullptr;
};

// Fills the template and saves it under path (temporary file, then rename). False with the reason; the
// file under path is then as it was.
bool WriteTkgmReport(const std::string& templatePath, const std::string& path,
                     const std::vector<TkgmReportPair>& pairs, const std::string& title, std::string& error);
