/*
 * Runs the strategic steps for each polity other than the player's, in a skirmish whose match is
 * still running. The census is taken once per rival, after research, and shared by diplomacy and
 * settlement orders, so it does not reflect what the steps after it change.
 */
#include "Play/Rival/RivalStrategicSteps.h"
#include "Play/Rival/RivalTurns.h"

#include "State/SimulationState.h"

#include <vector>

namespace tavro {

void rivalStrategicTurn(SimulationState& state) {
    // Contacts are found every turn, also once the match is over.
    state.detectContacts();
    if (!state.skirmish() || state.matchOutcome() != kMatchRunning) {
        return;
    }
    const EntityId player = state.playerPolity();
    // Ids are copied out so that the steps, which change the state, do not run inside a loop over
    // the polity list.
    std::vector<EntityId> rivals;
    for (const Polity& polity : state.polities()) {
        if (polity.id != player) {
            rivals.push_back(polity.id);
        }
    }
    for (const EntityId rival : rivals) {
        orderRivalResearch(state, rival);
        const RivalCensus census = takeRivalCensus(state, rival);
        conductRivalDiplomacy(state, rival, player, census);
        state.foundRivalSettlements(rival);
        state.rivalCaravanLogistics(rival);
        orderRivalSettlements(state, rival, census);
    }
}

} // namespace tavro
