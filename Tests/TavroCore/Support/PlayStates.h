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

} // namespace tavro::test
