// The text of the web map's features file "vemirajsondata.js", in the form a browser reads fastest: one
// script string of compact JSON rows, one row a line, read with JSON.parse into the variable vemiraRows,
// followed by the variable data, which gives the same rows as a GeoJSON feature collection to any other
// reader (made when it is first read; the page itself reads the rows).
//
// Rows, in the order of the features:
//   [kind, "name", longitude, latitude, "easting", "northing"]   a point: kind 0 a rover, 1 a rover in a
//       match, 2 a reference point; degrees with 8 decimals, or null and null when the point has no position
//       the map can place (not finite, or off the earth); grid values as text with 3 decimals
//   [99, fromRow, toRow, "distance"]   a reference-to-rover line between the point rows of those indexes,
//       with the horizontal grid distance as text with 3 decimals
// The file is ASCII: every text is JSON-escaped (so no name leaves its string or the page's script
// element), every other character as a \u escape, and the whole escaped again for the single-quoted
// script string. Lines end in CR LF; each row line ends in the backslash that continues the string.
#pragma once
#include <string>
#include <unordered_map>

class CGPSNokta;

// Feature kinds ("noktaTip"): a rover, a rover that takes part in a match, a reference point, a line.
enum MapFeatureKind { MAP_ROVER = 0, MAP_MATCHED_ROVER = 1, MAP_REFERENCE = 2, MAP_LINE = 99 };

class MapDataRows {
public:
    explicit MapDataRows(std::string& out) : m_out(out) {}

    void Begin();
    void AddReference(const CGPSNokta& reference);
    void AddRover(const CGPSNokta& rover, bool matched);
    // A line from a reference point to a rover, both added before.
    void AddLine(const CGPSNokta& reference, const CGPSNokta& rover);
    void End();
    // Rows written so far: the features.
    int Count() const { return m_rows; }

private:
    void StartRow();
    void AddPoint(const CGPSNokta& p, int kind);

    std::string& m_out;
    int m_rows = 0;
    std::unordered_map<const CGPSNokta*, int> m_rowOf;
};

// Text as the inside of a JSON (and JavaScript) string: " \ and control characters escaped, and < > &
// and the two JavaScript line separators as \u escapes.
std::string JsonEscape(const std::string& utf8);
