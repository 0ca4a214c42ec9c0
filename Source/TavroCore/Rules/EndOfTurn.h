#pragma once

#include "Rules/MatchRules.h"

#include <array>
#include <cstdint>

namespace tavro {

// The end of turn runs these phases in order: the settlements, the rival's strategic and military
// turns, and two that only leave their log entry.
inline constexpr std::array<std::uint8_t, 5> kTurnEndPhases{0, 1, 2, 3, 4};
inline constexpr std::uint8_t kSettlementPhase = 0;
inline constexpr std::uint8_t kRivalStrategicPhase = 1;
inline constexpr std::uint8_t kRivalMilitaryPhase = 2;

// From these revisions on the preflight keeps room for one rival decision per polity pair, and for one
// ledger line per settlement.
inline constexpr GameplayRevision kFirstRevisionReservingPairDecisions = 18;
inline constexpr GameplayRevision kFirstRevisionReservingSettlementLines = 21;

constexpr bool reservesPairDecisions(GameplayRevision revision) {
    return revision >= kFirstRevisionReservingPairDecisions && revision <= kLatestGameplayRevision;
}
constexpr bool reservesSettlementLedgerLines(GameplayRevision revision) {
    return revision >= kFirstRevisionReservingSettlementLines && revision <= kLatestGameplayRevision;
}

// The journal keeps room for three lines per supply caravan each turn.
inline constexpr std::uint64_t kLedgerLinesPerCaravan = 3;

} // namespace tavro
