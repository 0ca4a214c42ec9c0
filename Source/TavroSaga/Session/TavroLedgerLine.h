#pragma once

#include <cstdint>
#include <string>

namespace tavro::saga {

// What a ledger line records, as the player reads it: the holder's labels and the ledger screen's rows
// both go by it.
enum class ETavroLedgerKind : std::uint8_t {
    CaravanRoad = 0,
    Market = 1,
    CapturedMarket = 2,
    Procurement = 3,
    RoadOpened = 4,
    MarketBuilt = 5,
    LocalCommerce = 6,
    CityPriority = 7,
    ForwardProvisions = 8,
};

// One line of the player's treasury ledger, as the ledger screen shows it.
struct FTavroLedgerLine {
    std::uint64_t Sequence = 0;
    std::uint64_t EventSequence = 0;
    std::uint64_t Turn = 0;
    ETavroLedgerKind Kind = ETavroLedgerKind::CaravanRoad;
    std::uint64_t Amount = 0;
    std::uint64_t BalanceAfter = 0;
    std::string Label;

    friend bool operator==(const FTavroLedgerLine&, const FTavroLedgerLine&) = default;
};

} // namespace tavro::saga
