#pragma once

#include "Rules/MatchRules.h"
#include "State/MatchOutcome.h"

#include <span>

namespace tavro {

// The polity with the highest score; equal scores go to the lower polity id. 0 for no standings.
EntityId scoreLeader(std::span<const FinalStanding> standings, GameplayRevision revision);

// No other standing holds a town; true for an empty list.
bool isSoleTownHolder(std::span<const FinalStanding> standings, const FinalStanding& standing);

// What each victory asks of a standing; the evaluation decides by them and the reader checks a recorded
// end against them.
bool meetsConquest(std::span<const FinalStanding> standings, const FinalStanding& standing);
bool meetsMastery(const FinalStanding& standing);
bool meetsWealth(const FinalStanding& standing);

} // namespace tavro
