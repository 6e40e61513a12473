// The zone choice of the LOC tools: the central-meridian list of their dialogs ("27" to "45") and the
// ITRF 3-degree zone each item stands for.
#pragma once
#include "DatumZone.h"
#include <array>
#include <string>

// The list items in their order; the first is selected when a dialog opens.
const std::array<const char*, 7>& LocMeridianItems();

// The first row of DatumZoneTable, in table order, whose name contains the meridian text: for each of
// the seven items one of the ITRF 3-degree zones (rows 1 to 7). nullptr when no row's name contains it.
const DatumZone* LocZoneForMeridian(const std::string& meridian);

// The zone of rows 1 to 7 by id (the tool probe names zones this way); nullptr for any other id.
const DatumZone* LocZoneById(int id);
