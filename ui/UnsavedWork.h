// Whether the open jobs carry work that only a project file keeps: reference corrections (pending or
// processed), renamed or deleted rovers, changed antenna or transducer heights, zone changes. The
// fingerprint changes with any of them and with the set of open jobs.
#pragma once
#include <cstdint>

class CVemiraGNSSDoc;

bool HasUserEdits(const CVemiraGNSSDoc& doc);
std::uint64_t EditFingerprint(const CVemiraGNSSDoc& doc);
