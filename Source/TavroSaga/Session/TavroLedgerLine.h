#pragma once

#include <cstdint>
#include <string>

namespace tavro::saga {

// One line of the player's treasury ledger, as the ledger screen shows it.
struct FTavroLedgerLine {
    std::uint64_t Sequence = 0;
    std::uint64_t EventSequence = 0;
    std::uint64_t Turn = 0;
    std::uint8_t DisplayKind = 0; // 0..8
    std::uint64_t Amount = 0;
    std::uint64_t BalanceAfter = 0;
    std::string Label;

    friend bool operator==(const FTavroLedgerLine&, const FTavroLedgerLine&) = default;
};

} // namespace tavro::saga
