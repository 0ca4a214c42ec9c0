/*
 * Plain comparable records that carry the roster and match answers out of the session.
 */
#pragma once

#include "Foundation/EntityId.h"
#include "Rules/MatchRules.h"
#include "State/MatchOutcome.h"
#include "State/SupplyRecords.h"

#include <cstdint>
#include <vector>

namespace tavro {

struct CivilizationRosterEntry {
    EntityId polity = 0;
    std::uint8_t civilization = 0; // CivilizationKind
    // 1 for the player's own entry, otherwise 0. If the state names no player, the first polity
    // has the 1.
    std::uint8_t isPlayer = 0;

    friend bool operator==(const CivilizationRosterEntry&, const CivilizationRosterEntry&) = default;
};

struct MatchSummary {
    MatchRules rules;
    std::uint8_t winningCondition = 0; // 0 while the match is open
    EntityId winner = 0;
    std::uint64_t endedTurn = 0;
    std::vector<FinalStanding> currentStandings;
    std::vector<FinalStanding> finalStandings;

    friend bool operator==(const MatchSummary&, const MatchSummary&) = default;
};

} // namespace tavro
