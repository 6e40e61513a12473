// The text of the Carlson files that the road tools write (UTF-8 here; CR LF line ends). The files are
// written in code page 1254 by RoadFileSet.
#pragma once
#include "CKurb.h"
#include <string>
#include <vector>

// The centerline of the plain run from a computed alignment (HorizontalAlignment): the start line, for
// every curve a straight line when a straight lies before it, its PC, radius-point and PT lines, the end
// line and the closing line "0,0,L,0,0". Line numbers from 0.
std::string FormatPlainCenterline(const std::vector<CKurb>& elements);

// The profile: one line "a,b,c," (five decimals) per profile element.
std::string FormatProfile(const std::vector<CKurb>& profile);
