// The reader of Netcad transformation files ("*.dns") for the DNS to LOC tool.
//
// A line holding "$NOK" starts the point section and a line holding "$SON" ends it ("$SON" outside the
// point section ends nothing; a later "$NOK" starts another point section). Other lines outside the
// point section are ignored. A point line holds comma-separated tokens: name, grid easting, grid
// northing, local X, local Y; several commas in a row count as one separator. Lines are read as code
// page 1254, or as UTF-8 when they are valid UTF-8; LF and CR LF line ends are both accepted.
#pragma once
#include "C2DNokta.h"
#include <string>
#include <string_view>
#include <vector>

// What a line of the point section is.
enum class DnsLineKind {
    Point,       // a control point
    NotPoint,    // easting, northing and local X all missing: skipped silently
    Unreadable,  // fewer than five tokens, or a value that cannot be used: skipped and counted
};

// Reads one point line into point (every member starts from its default; the zone is copied in).
// A coordinate token is missing when, blanks aside, it is "0.000" or does not read as a number.
// Easting, northing and local X all missing: not a point. A missing local X that is "0.000" is 0. A
// missing easting or northing (with the other values present), a local X that is not a number, a local
// Y that is not a number, or a grid position that gives no finite latitude and longitude: unreadable.
DnsLineKind ParseDnsPointLine(std::string_view line, const DatumZone& zone, C2DNokta& point);

struct DnsReadResult {
    bool opened = false;
    std::string error;               // why the file could not be read
    std::vector<C2DNokta> points;    // in file order
    int unreadableLines = 0;
    int firstUnreadableLine = 0;     // line number from 1, 0 when none
};

// Reads the points of a DNS file in the zone. Blank lines of the point section are passed over.
DnsReadResult ReadDnsFile(const std::string& path, const DatumZone& zone);
