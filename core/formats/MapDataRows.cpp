/*
 * Writes the map's feature rows into a caller's string as one single-quoted script string that
 * JSON.parse reads, then appends a getter that turns the rows into GeoJSON the first time it is
 * read. Calls go Begin, then rows, then End. MapDataRows counts the rows and remembers each
 * point's row index, so a later line row can name both of its ends by index. Text is escaped in
 * two layers: JsonEscape for the JSON, and AppendText for the script string, which leaves only
 * ASCII.
 */
#include "MapDataRows.h"
#include "CGPSNokta.h"
#include "NumberText.h"
#include "TextCodec.h"
#include <cmath>
#include <cstdio>

namespace {

// Begin writes this and End closes the array, the string and the call, so that the rows in between
// form one JSON array.
const char* const kHead = "var vemiraRows = JSON.parse('[";

// The rows as GeoJSON features for readers other than the page, made once when data.features is first read.
const char* const kGeoJson[] = {
    "// data: the rows above as a GeoJSON feature collection, made when first read.",
    "var data = { \"type\": \"FeatureCollection\", get features() {",
    "  var rows = vemiraRows, features = new Array(rows.length);",
    "  function at(r) { return r[2] === null ? null : [r[2], r[3]]; }",
    "  for (var i = 0; i < rows.length; i++) {",
    "    var r = rows[i];",
    "    if (r[0] === 99) {",
    "      var a = rows[r[1]], b = rows[r[2]];",
    "      features[i] = { \"type\": \"Feature\",",
    "        \"geometry\": at(a) && at(b) ? { \"type\": \"LineString\", \"coordinates\": [at(a), at(b)] } : null,",
    "        \"properties\": { \"basename\": a[1], \"rovername\": b[1], \"mesafe\": r[3], \"noktaTip\": \"99\" } };",
    "    } else {",
    "      features[i] = { \"type\": \"Feature\",",
    "        \"geometry\": at(r) ? { \"type\": \"Point\", \"coordinates\": at(r) } : null,",
    "        \"properties\": { \"name\": (r[0] === 2 ? \"(SAB\\u0130T):\" : \"\") + r[1], \"saga\": r[4],",
    "                        \"yukari\": r[5], \"noktaTip\": String(r[0]) } };",
    "    }",
    "  }",
    "  Object.defineProperty(this, \"features\", { value: features, writable: true, enumerable: true });",
    "  return features;",
    "} };",
};

// Text as it stands inside the JSON string inside the single-quoted script string, in ASCII: JSON-escaped,
// every other character as a \u escape (two for a character beyond the basic plane), then every backslash
// doubled and every single quote escaped for the script string.
void AppendText(std::string& out, const std::string& utf8) {
    // Escaping for JSON comes first, so the backslashes it adds are doubled below and reach
    // JSON.parse intact through the script string.
    const std::string json = JsonEscape(utf8);
    char buf[32];
    for (size_t i = 0; i < json.size();) {
        const unsigned char c = static_cast<unsigned char>(json[i]);
        // ASCII passes through, except a backslash or single quote, which would change or end the
        // script string.
        if (c < 0x80) {
            if (c == '\\') out += "\\\\";
            else if (c == '\'') out += "\\'";
            else out += static_cast<char>(c);
            ++i;
            continue;
        }
        char32_t cp = 0;
        // n is the length of the sequence in bytes; 0 means the byte at i does not start a
        // character.
        size_t n = NextUtf8CodePoint(json, i, cp);
        if (n == 0) {
            cp = 0xFFFD;  // a byte that is no character: the replacement character, as a browser shows it
            n = 1;
        }
        // For example, U+1F600 gives v = 0xF600, which yields the surrogates D83D and DE00. Each
        // is written with two backslashes, which the script string reduces to one for JSON.parse.
        if (cp > 0xFFFF) {
            const char32_t v = cp - 0x10000;
            std::snprintf(buf, sizeof buf, "\\\\u%04x\\\\u%04x", static_cast<unsigned>(0xD800 + (v >> 10)),
                          static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
        } else {
            std::snprintf(buf, sizeof buf, "\\\\u%04x", static_cast<unsigned>(cp));
        }
        out += buf;
        i += n;
    }
}

void AppendString(std::string& out, const std::string& text) {
    out += '"';
    AppendText(out, text);
    out += '"';
}

// A position the map can place: finite, within the earth's latitudes and longitudes.
bool Placeable(const CGPSNokta& p) {
    // NaN and infinities fail isfinite; exactly ±90 and ±180 are accepted.
    return std::isfinite(p.m_dLat) && std::isfinite(p.m_dLon) && std::fabs(p.m_dLat) <= 90.0 &&
           std::fabs(p.m_dLon) <= 180.0;
}

}  // namespace

// Escaping < > & keeps a name from closing the page's script element or being read as markup.
std::string JsonEscape(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size() + 8);
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        switch (c) {
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        case '<': out += "\\u003c"; continue;
        case '>': out += "\\u003e"; continue;
        case '&': out += "\\u0026"; continue;
        default: break;
        }
        if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else if (c == 0xE2 && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(utf8[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(utf8[i + 2]) == 0xA9)) {
            out += static_cast<unsigned char>(utf8[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            i += 2;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void MapDataRows::Begin() {
    m_out += kHead;
}

// Each row on a line of its own: a comma after the row before, then the string's continuation.
void MapDataRows::StartRow() {
    // From the second row on, a comma comes before the backslash and CR LF. The backslash
    // continues the single-quoted string across the line, so the line breaks add nothing to the
    // parsed text.
    if (m_rows > 0) m_out += ',';
    m_out += "\\\r\n[";
}

void MapDataRows::AddPoint(const CGPSNokta& p, int kind) {
    // The index is recorded before the count rises, so the first point is row 0, which is the
    // index AddLine writes. A point added twice maps to its later row.
    m_rowOf[&p] = m_rows;
    StartRow();
    m_out += std::to_string(kind);
    m_out += ',';
    AppendString(m_out, p.m_strName);
    // Without a placeable position, null and null are written, so the getter gives no geometry.
    // Grid values are still written, as strings.
    if (Placeable(p)) {
        m_out += ',';
        m_out += FormatFixed(p.m_dLon, 8);
        m_out += ',';
        m_out += FormatFixed(p.m_dLat, 8);
    } else {
        m_out += ",null,null";
    }
    m_out += ',';
    AppendString(m_out, FormatFixed(p.m_dEasting, 3));
    m_out += ',';
    AppendString(m_out, FormatFixed(p.m_dNorthing, 3));
    m_out += ']';
    ++m_rows;
}

void MapDataRows::AddReference(const CGPSNokta& reference) { AddPoint(reference, MAP_REFERENCE); }

void MapDataRows::AddRover(const CGPSNokta& rover, bool matched) {
    AddPoint(rover, matched ? MAP_MATCHED_ROVER : MAP_ROVER);
}

void MapDataRows::AddLine(const CGPSNokta& reference, const CGPSNokta& rover) {
    const auto from = m_rowOf.find(&reference), to = m_rowOf.find(&rover);
    // A line with an end that was never added is dropped, so no row names a missing index.
    if (from == m_rowOf.end() || to == m_rowOf.end()) return;
    StartRow();
    m_out += std::to_string(MAP_LINE);
    m_out += ',';
    m_out += std::to_string(from->second);
    m_out += ',';
    m_out += std::to_string(to->second);
    m_out += ',';
    // Horizontal grid distance: for example, easting and northing differences of 3 and 4 give
    // "5.000".
    AppendString(m_out, FormatFixed(std::hypot(rover.m_dEasting - reference.m_dEasting,
                                               rover.m_dNorthing - reference.m_dNorthing), 3));
    m_out += ']';
    ++m_rows;
}

void MapDataRows::End() {
    // A last continuation comes before ], and then ') ends the string and the parse call.
    m_out += "\\\r\n]');\r\n";
    for (const char* line : kGeoJson) {
        m_out += line;
        m_out += "\r\n";
    }
}
