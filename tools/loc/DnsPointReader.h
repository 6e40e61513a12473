// The reader of Netcad transformation files ("*.dns") for the DNS to LOC tool.
//
// A line holding "$NOK" starts the point section and a line holding "$SON" ends it ("$SON" outside the
// point section ends nothing; a later "$NOK" starts another point section). Other lines outside the
// point section are ignored. A point line holds comma-separated tokens: name, grid easting, grid
// northing, local X, local Y; several commas in a row count as one separator. The file is read by
// InputTextFile (code page 1254 or UTF-8, LF or CR LF).
#pragma once
#include "C2DNokta.h"
#include "SkippedLines.h"
#include <string>
#include <string_view>
#include <vector>

// What a line of the point section is.
enum class DnsLineKind {
    Point,        // a control point in the zone
    NotPoint,     // easting, northing and local X all written "0.000": no point, skipped silently
    Unreadable,   // fewer than five tokens, or a value that is not a number: skipped and counted
    OutsideZone,  // read, but the grid position lies outside the zone (C2DNokta::LiesInZone): skipped and counted
};

// Reads one point line into point (every member starts from its default; the zone is copied in).
// A coordinate token (easting, northing, local X) that is "0.000", blanks aside, is missing; any other
// token must read whole as a number. Easting, northing and local X all missing: not a point. A missing
// local X is 0; a missing easting or northing with the other values present is unreadable.
DnsLineKind ParseDnsPointLine(std::string_view line, const DatumZone& zone, C2DNokta& point);

struct DnsReadResult {
    bool opened = false;
    std::string error;               // why the file could not be read
    std::vector<C2DNokta> points;    // in file order
    SkippedLines unreadable;         // point-section lines that could not be read
    SkippedLines outsideZone;        // points that do not lie in the zone
};

// Reads the points of a DNS file in the zone. Blank lines of the point section are passed over.
DnsReadResult ReadDnsFile(const std::string& path, const DatumZone& zone);
// The same for the bytes of a file already in memory.
DnsReadResult ReadDnsBytes(std::string_view bytes, const DatumZone& zone);
