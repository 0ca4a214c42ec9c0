#pragma once

#include <cstdint>

namespace tavro {

// The largest number of lines the treasury ledger can hold.
inline constexpr std::uint64_t kMostTreasuryLedgerLines = 230584300921369395;

// A Market yields this much gold for each started block of its settlement's people, up to the cap.
inline constexpr std::uint32_t kMarketPeoplePerGoldStep = 1200;
inline constexpr std::uint64_t kMarketGoldPerStep = 3;
inline constexpr std::uint64_t kMostMarketGold = 9;

} // namespace tavro
