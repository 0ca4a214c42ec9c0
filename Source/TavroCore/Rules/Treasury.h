#pragma once

#include <cstdint>

namespace tavro {

// The largest number of lines the treasury ledger can hold.
inline constexpr std::uint64_t kMostTreasuryLedgerLines = 230584300921369395;

// A Market yields this much gold for each started block of its settlement's people, up to the cap.
inline constexpr std::uint32_t kMarketPeoplePerGoldStep = 1200;
inline constexpr std::uint64_t kMarketGoldPerStep = 3;
inline constexpr std::uint64_t kMostMarketGold = 9;

// Local commerce: each town trades this much of its own, plus the gold of its hex, its neighbours and its
// farms from this distance on (nearer farms are neighbours already).
inline constexpr std::uint64_t kLocalCommerceTownGold = 1;
inline constexpr std::uint32_t kLocalCommerceFarFarmDistance = 2;

} // namespace tavro
