#pragma once

#include "Rules/UnitPosture.h"

#include <cstddef>
#include <cstdint>

namespace tavro {

// Supply ranges in hex steps: supplied up to the full range, strained up to the most.
inline constexpr std::uint8_t kLandFullSupplyRange = 4;
inline constexpr std::uint8_t kLandMostSupplyRange = 6;
inline constexpr std::uint8_t kNavalFullSupplyRange = 6;
inline constexpr std::uint8_t kNavalMostSupplyRange = 9;
// A camp feeds land units over the same distances as a settlement.
inline constexpr std::uint8_t kCampFullSupplyRange = kLandFullSupplyRange;
inline constexpr std::uint8_t kCampMostSupplyRange = kLandMostSupplyRange;
// The distance of a unit no source reaches.
inline constexpr std::uint8_t kNoSupplyDistance = 255;

// Health regained at an upkeep, by supply and posture; a cut-off unit regains nothing.
inline constexpr std::uint32_t kSuppliedRestHealing = kRestingHealingShown;
inline constexpr std::uint32_t kStrainedRestHealing = 10;
inline constexpr std::uint32_t kUnrestedHealing = 5;
// Herbal lore adds this for a resting unit that is not cut off.
inline constexpr std::uint32_t kHerbalLoreRestBonus = 10;
// Cut off from the third upkeep in a row, a unit loses this much health each upkeep, never below 1.
inline constexpr std::uint8_t kTurnsIsolatedBeforeAttrition = 3;
inline constexpr std::int32_t kIsolationAttrition = 10;

// A caravan's road per turn, in movement points.
inline constexpr std::uint32_t kCaravanMovementPerTurn = 4;
// The rival sends no second caravan where one already supplies a camp this close to a cut-off unit.
inline constexpr std::uint32_t kRivalCaravanCampReach = 9;

inline constexpr std::uint16_t kCaravanCargoCapacity = 24;
inline constexpr std::uint16_t kSupplyCampCapacity = 48;
// Only while caravans travel and supply; before that a polity may keep any number.
inline constexpr std::size_t kMostCaravansPerPolity = 64;
// A caravan buys provisions with gold at its source, never spending more than a full load costs.
inline constexpr std::uint64_t kProvisionsPerGold = 4;
inline constexpr std::uint64_t kMostGoldPerProvisionPurchase = kCaravanCargoCapacity / kProvisionsPerGold;
// Domain event sequence values a unit's move or attack keeps free, per polity, for the caravans it may
// intercept while caravans travel.
inline constexpr std::uint64_t kInterceptionEventsPerPolity = 65;
// The isolation count stops here.
inline constexpr std::uint8_t kMostTurnsIsolated = 60;

} // namespace tavro
