#pragma once

#include "Rules/UnitCatalog.h"

#include <cstdint>
#include <string>

namespace tavro::saga {

// The caravan's code among the unit codes: it stands for the support formation "S03".
inline constexpr std::uint16_t kSupplyCaravanUnitCode = 1003;

// The catalog's code of a formation number: 1003 is the supply caravan "S03", any other "U%03u".
std::string FormatUnitCode(std::uint16_t Code);
// The core catalog row of the formation number; none when the catalog has no such row.
const tavro::UnitDefinition* FindUnitCatalogRow(std::uint16_t Code);

} // namespace tavro::saga
