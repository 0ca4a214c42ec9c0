#pragma once

#include "TavroSaga/Realm/TavroBannerUnitRow.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavro::saga {

// "Supply Caravan" for the caravan's number, else the catalog row's name, else "Unknown formation".
std::string GetFormationDisplayName(std::uint16_t catalogCode);
// One formation of a city's garrison: its name, health in whole points, role, places and linked group
// (0 unlinked).
FTavroBannerUnitRow MakeGarrisonRow(std::uint64_t unitId, std::uint8_t unitKind, std::int32_t health,
                                    std::uint64_t linkedGroup);
// Linked formations stand together; groups and single formations by their key, then by unit.
void SortGarrisonRows(std::vector<FTavroBannerUnitRow>& rows);

} // namespace tavro::saga
