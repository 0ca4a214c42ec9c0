#pragma once

#include <cstddef>
#include <cstdint>

namespace tavro {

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
