/*
 * Maps the dialogs' meridian list to zones: a chosen text looks up its zone by name, and a numeric
 * id is accepted only within the list's count.
 */
#include "LocZoneChoice.h"

const std::array<const char*, 7>& LocMeridianItems() {
    static const std::array<const char*, 7> items = {"27", "30", "33", "36", "39", "42", "45"};
    return items;
}

const DatumZone* LocZoneForMeridian(const std::string& meridian) {
    if (meridian.empty()) return nullptr;
    return FindFirstDatumZoneByName(meridian);
}

const DatumZone* LocZoneById(int id) {
    if (id < 1 || id > static_cast<int>(LocMeridianItems().size())) return nullptr;
    return FindDatumZoneById(id);
}
