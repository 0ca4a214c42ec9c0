#pragma once

#include <cstdint>

namespace tavro {

inline constexpr std::uint32_t kMaxSettlementPopulation = 3600;
// An Expansion settlement sends out settlers every this many turns.
inline constexpr std::uint32_t kExpansionPeriodTurns = 3;
// Each expansion sends this many people; the settlement must keep at least one.
inline constexpr std::uint32_t kExpansionSettlers = 200;
// The settlers' new group.
inline constexpr std::uint8_t kExpansionCultureTag = 1;
inline constexpr std::uint8_t kExpansionOccupationClass = 1;
inline constexpr std::uint8_t kMaxHappiness = 100;
// Extra food storage once the Potter's Kiln takes effect.
inline constexpr std::uint32_t kPottersKilnStorageBonus = 40;

// The defense a population can hold: population / 40 + 80.
constexpr std::int64_t maxSettlementDefense(std::uint32_t population) {
    return std::int64_t{population} / 40 + 80;
}

} // namespace tavro
