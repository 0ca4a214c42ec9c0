/*
 * Plain value records that carry the research and treasury answers out of the session. Their
 * defaulted equality compares all fields, so one comparison tells whether an answer has changed.
 */
#pragma once

#include "Foundation/EntityId.h"

#include <cstdint>

namespace tavro {

struct ResearchStatus {
    std::uint8_t currentArt = 0; // 0 none
    std::uint32_t progress = 0;
    std::uint32_t researchPerTurn = 0;
    // With arts 1 and 3 mastered, bits 0 and 2 are set and the value is 5. The 64 bits leave room
    // for arts 1 to 64.
    std::uint64_t masteredArts = 0; // bit n - 1 for art n

    friend bool operator==(const ResearchStatus&, const ResearchStatus&) = default;
};

struct TreasurySummary {
    EntityId polity = 0;
    std::uint64_t balance = 0;
    std::uint64_t settledTradeGold = 0;
    std::uint64_t marketGoldEarned = 0;
    // The treasury query stores 1 or 0 here, despite the wide type.
    std::uint64_t tradeActive = 0;
    std::uint64_t marketIncome = 0;
    std::uint64_t localCommerceGoldEarned = 0;
    std::uint64_t localCommerceIncome = 0;

    friend bool operator==(const TreasurySummary&, const TreasurySummary&) = default;
};

struct TreasuryLedgerEntry {
    std::uint64_t sequence = 0;
    std::uint64_t eventSequence = 0;
    std::uint64_t turn = 0;
    std::uint8_t kind = 0; // a stored kind 2..9; anything else reads as 1
    std::uint64_t amount = 0;
    std::uint64_t balanceAfter = 0;
    EntityId settlement = 0;
    EntityId otherPolity = 0;
    std::uint8_t project = 0;

    friend bool operator==(const TreasuryLedgerEntry&, const TreasuryLedgerEntry&) = default;
};

} // namespace tavro
