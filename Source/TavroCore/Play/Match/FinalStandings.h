#pragma once

#include "Rules/MatchRules.h"
#include "State/MatchOutcome.h"

#include <span>

namespace tavro {

// The polity with the highest score; equal scores go to the lower polity id. 0 for no standings.
EntityId scoreLeader(std::span<const FinalStanding> standings, GameplayRevision revision);

// No other standing holds a town; true for an empty list.
bool isSoleTownHolder(std::span<const FinalStanding> standings, const FinalStanding& standing);

} // namespace tavro
