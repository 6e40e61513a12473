// The DNS reader of the DNS to LOC tool: any bytes as a transformation file, in the zone the first byte
// picks, are read into points or skipped lines, never a crash; every point it keeps lies in the zone and
// formats into LOC values.
#include "DnsPointReader.h"
#include "LocFileWriter.h"
#include "LocZoneChoice.h"
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const DatumZone* zone = LocZoneById(1 + data[0] % 7);
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const DnsReadResult read = ReadDnsBytes(bytes, *zone);
    if (read.unreadable.Count() < 0 || read.outsideZone.Count() < 0) std::abort();
    LocOptions options;
    for (const C2DNokta& p : read.points) {
        if (!p.LiesInZone()) std::abort();
        for (const auto& [name, value] : LocPointValues(p, options))
            if (value.find("nan") != std::string::npos || value.find("inf") != std::string::npos) std::abort();
    }
    return 0;
}
