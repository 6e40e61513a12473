// The web map's page and data files. The page "vemiramap.htm" (ours, on Leaflet) reads two scripts from
// its own folder: "ortanokta.js" with the map centre (variables enlem and boylam) and "vemirajsondata.js"
// with one variable data holding a GeoJSON feature collection of the jobs' reference points, rovers and
// reference-to-rover lines, written as compact rows that the page reads with one JSON.parse (see
// MapDataRows.h), many times faster than object literals. Both files are ASCII with CR LF line ends.
#pragma once
#include "MapDataRows.h"
#include <string>
#include <vector>

class CJobHeader;

struct MapDataText {
    std::string centre;     // text of "ortanokta.js"
    std::string features;   // text of "vemirajsondata.js"
    int jobs = 0;           // jobs written
    int featureCount = 0;
};

// The data of these jobs, in list order. The centre is the
// mean of the found jobs' mid latitudes and longitudes (two decimals); with no job found it is the middle
// of Turkey (39, 35). Points of a radio job (or one whose link is not determined) come as: reference
// point (shown as "(SABİT):" and its name), then each rover followed by its line; a network job gives its
// rovers once each. Deleted rovers are left out. Latitudes and longitudes with 8 decimals, grid values
// and the line's grid distance with 3.
MapDataText BuildMapData(const std::vector<const CJobHeader*>& jobs);

// Writes both files for the jobs into folder (ending in "/"), each through a temporary file, the features
// in large blocks as they are made. False with the file's path and the reason when one could not be
// written; both files are then as they were, or only the features file is new.
bool WriteMapDataFiles(const std::vector<const CJobHeader*>& jobs, const std::string& folder,
                       std::string& failedFile, std::string& reason, int* featureCount = nullptr);

// Puts the page and Leaflet (from the installed libjs-leaflet, found at run time) into folder, refreshing
// copies that are older than their source. False with the file and the reason when something is missing
// or cannot be copied.
bool InstallMapPage(const std::string& folder, std::string& failedFile, std::string& reason);
