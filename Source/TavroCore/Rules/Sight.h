#pragma once

#include <cstdint>

namespace tavro {

// Sight radii in hexes; a unit sees as far as its kind.
inline constexpr std::int32_t kExplorerSight = 3;
inline constexpr std::int32_t kSettlementSight = 3;
// A settlement's sight once its owner's Watch Cairns take effect.
inline constexpr std::int32_t kResearchedSettlementSight = 4;

} // namespace tavro
