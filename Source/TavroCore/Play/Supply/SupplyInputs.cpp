/*
 * Copies out of the state what one polity's supply is drawn from, so that a later copy can be
 * compared with it by plain equality. The lists keep the state's order, so the same units in
 * another order count as a change.
 */
#include "Play/Supply/SupplyInputs.h"

#include "State/SimulationState.h"

namespace tavro {

SupplyInputs supplyInputsOf(const SimulationState& state, EntityId polity) {
    SupplyInputs inputs;
    inputs.polity = polity;
    inputs.revision = state.gameplayRevision();
    inputs.tileCount = state.worldMap().tileCount();
    inputs.settlementSight = state.settlementSightRadius(polity);
    inputs.units.reserve(state.units().size());
    inputs.unitKinds.reserve(state.units().size());
    for (const Unit& unit : state.units()) {
        // Sight stays 0 for units; the kind pushed at the same index of unitKinds stands in for
        // it, so both lists must grow together.
        inputs.units.push_back({unit.id, unit.ownerPolity, unit.location, 0});
        inputs.unitKinds.push_back(unit.kind);
    }
    inputs.explorers.reserve(state.explorers().size());
    for (const Explorer& explorer : state.explorers()) {
        inputs.explorers.push_back(
            {explorer.id, explorer.ownerPolity, explorer.location, state.explorerSightRadius(explorer)});
    }
    inputs.settlements.reserve(state.settlements().size());
    for (const Settlement& settlement : state.settlements()) {
        inputs.settlements.push_back({settlement.id, settlement.ownerPolity, settlement.location, 0});
    }
    inputs.camps = state.supplyCamps();
    inputs.isolations = state.isolations();
    // A polity with no known tile set leaves the list empty, which is also what a set without
    // words would give.
    if (const KnownTileSet* known = findKnownTileSet(state.polityKnowledge(), polity)) {
        inputs.discovered = known->words;
    }
    return inputs;
}

} // namespace tavro
