#pragma once

#include "Rules/MatchRules.h"
#include "State/SimulationState.h"

#include <cstdint>

namespace tavro::test {

// The codec fixtures' running two-polity skirmish on turn 20, read back under the revision: polity 1
// (the player) and polity 2 at war, each with a settlement and a warband.
SimulationState midGameCampaign(GameplayRevision revision);

// A campaign before its first turn ends: a generated world with polities 1 and 3, each with one explorer
// and the knowledge around it, far apart.
SimulationState freshTwoPolityCampaign(std::int32_t radius, std::uint64_t seed);

// A skirmish set up by its commands (seed 909, the living world of the radius, revision 22), in which each
// of the two polities then holds the given number of towns of 1000 people near its start, with their
// founding groups, a mix of foci and a Warband under way in each.
SimulationState skirmishWithTowns(std::int32_t radius, std::size_t townsPerPolity);

} // namespace tavro::test
