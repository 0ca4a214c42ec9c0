#pragma once

#include "World/KnownTileSet.h"

#include <cstdint>

namespace tavro {

enum class TreasuryLedgerKind : std::uint8_t {
    CaravanRoad = 1,
    Market = 2,
    CapturedMarket = 3,
    Procurement = 4,
    RoadOpened = 5,
    MarketBuilt = 6,
    LocalCommerce = 7,
    CityPriority = 8,
    ForwardProvisions = 9,
};

// One per polity, in polity order.
struct TreasuryAccount {
    EntityId polity = 0;
    std::uint64_t balance = 0;
    std::uint64_t settledTradeGold = 0;
    std::uint64_t marketGoldEarned = 0;
    std::uint64_t localCommerceGoldEarned = 0;

    friend bool operator==(const TreasuryAccount&, const TreasuryAccount&) = default;
};

// Append-only; the line at position i carries sequence i + 1.
struct TreasuryLedgerLine {
    std::uint64_t sequence = 0;
    std::uint64_t eventSequence = 0; // the domain event that caused the line
    EntityId polity = 0;
    std::uint64_t turn = 0;
    std::uint8_t kind = 0; // TreasuryLedgerKind
    std::uint64_t goldAmount = 0;
    std::uint64_t balanceAfter = 0;
    EntityId settlement = 0;
    EntityId otherPolity = 0;
    std::uint8_t project = 0; // SettlementProject

    friend bool operator==(const TreasuryLedgerLine&, const TreasuryLedgerLine&) = default;
};

// A polity's Market gold for a turn; the captured part comes from Markets another polity built.
struct MarketCredit {
    std::uint64_t gold = 0;
    std::uint64_t capturedPart = 0;

    friend bool operator==(const MarketCredit&, const MarketCredit&) = default;
};

} // namespace tavro
