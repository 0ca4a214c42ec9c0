#pragma once

#include "Rules/UnitCatalog.h"

#include <cstdint>

namespace tavro::saga {

// The caravan's code among the unit codes: it stands for the support formation "S03".
inline constexpr std::uint16_t kSupplyCaravanUnitCode = 1003;

// The core catalog row of a unit code: 1003 is "S03", any other code "U%03u"; null when there is none.
const tavro::UnitDefinition* FindUnitCatalogRow(std::uint16_t Code);

} // namespace tavro::saga
