#include "Play/Rival/RivalTurns.h"

#include "Rules/RuleFeatures.h"
#include "State/SimulationState.h"

#include <vector>

namespace tavro {

void rivalStrategicTurn(SimulationState& state) {
    // Pending: the contacts of the turn are detected first, whatever else happens (rival strategic turn).
    if (!state.skirmish() || state.matchOutcome() != kMatchRunning) {
        return;
    }
    const EntityId player = state.playerPolity();
    std::vector<EntityId> rivals;
    for (const Polity& polity : state.polities()) {
        if (polity.id != player) {
            rivals.push_back(polity.id);
        }
    }
    for (const EntityId rival : rivals) {
        // Pending: the rival's research order comes first (rival strategic turn).
        if (hasExplainedDiplomacy(state.gameplayRevision())) {
            state.rivalDiplomaticTurn(rival, player);
        }
        // Pending: peace, war restraint, envoy, trade, war declaration, founding, caravans and settlement
        // orders of the rival (rival strategic turn).
    }
}

} // namespace tavro
