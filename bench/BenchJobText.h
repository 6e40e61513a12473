// Texts the benches write job files with.
#pragma once
#include "NumberText.h"
#include <string>

// DDD.MMSSsss text of decimal degrees, as a job file holds latitudes and longitudes.
inline std::string Dms(double deg) {
    const int d = static_cast<int>(deg);
    const double mTotal = (deg - d) * 60.0;
    const int m = static_cast<int>(mTotal);
    const double s = (mTotal - m) * 60.0;
    return FormatC("%d.%02d%02d%07d", d, m, static_cast<int>(s), static_cast<int>((s - static_cast<int>(s)) * 1e7));
}
