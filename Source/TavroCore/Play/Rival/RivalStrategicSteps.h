#pragma once

#include "Play/Rival/RivalForces.h"
#include "State/EntityRecords.h"

namespace tavro {

class SimulationState;

// The steps of one rival polity's strategic turn, in the order the turn runs them.
void orderRivalResearch(SimulationState& state, EntityId rival);
// Peace, envoys, trade and the declaration of war toward the player; the explained-diplomacy rules
// decide war and peace themselves.
void conductRivalDiplomacy(SimulationState& state, EntityId rival, EntityId player,
                           const RivalCensus& census);
void orderRivalSettlements(SimulationState& state, EntityId rival, const RivalCensus& census);

} // namespace tavro
