// The web map's page and data files. The page "vemiramap.htm" (ours, on Leaflet) reads two scripts from
// its own folder: "ortanokta.js" with the map centre (variables enlem and boylam) and "vemirajsondata.js"
// with one variable data holding a GeoJSON feature collection of the jobs' reference points, rovers and
// reference-to-rover lines. The collection is written as the text of a JSON.parse call, one feature a
// line, which a browser reads many times faster than object literals. Both files are UTF-8 with CR LF
// line ends; every text is JSON-escaped and then escaped for the script string, so no name can break out
// of its string or out of the page's script element. A point that has no position the map can place
// (not finite, or off the earth) keeps its properties with a null geometry.
#pragma once
#include <string>
#include <vector>

class CJobHeader;

// Feature kinds ("noktaTip"): a rover, a rover that takes part in a match, a reference point, a line.
enum MapFeatureKind { MAP_ROVER = 0, MAP_MATCHED_ROVER = 1, MAP_REFERENCE = 2, MAP_LINE = 99 };

struct MapDataText {
    std::string centre;     // text of "ortanokta.js"
    std::string features;   // text of "vemirajsondata.js"
    int jobs = 0;           // jobs written
    int featureCount = 0;
};

// The data of these jobs, in list order. The centre is the
// mean of the found jobs' mid latitudes and longitudes (two decimals); with no job found it is the middle
// of Turkey (39, 35). Points of a radio job (or one whose link is not determined) come as: reference
// point ("(SABİT):" before its name), then each rover followed by its line; a network job gives its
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

// Text as the inside of a JSON (and JavaScript) string: " \ and control characters escaped, and < > &
// and the two JavaScript line separators as \u escapes.
std::string JsonEscape(const std::string& utf8);
