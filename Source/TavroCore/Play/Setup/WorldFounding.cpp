/*
 * Founding fills the state with one polity, its research, treasury and known tiles, and one
 * explorer at the start hex. A separate query tells whether entity records exist already. The
 * polity's id is drawn first because the later records refer to it.
 */
#include "Rules/Arts.h"
#include "Rules/ExplorerMovement.h"
#include "Rules/Sight.h"
#include "State/SimulationState.h"

#include <utility>

namespace tavro {

bool SimulationState::holdsAnyEntity() const {
    return !settlements_.empty() || !populationGroups_.empty() || !polities_.empty() || !explorers_.empty() ||
           !units_.empty() || !polityKnowledge_.empty();
}

void SimulationState::foundPlayerPolity(WorldMap map, WorldClimate climate, HexCoord start) {
    const EntityId polity = allocateEntityId();
    const EntityId settlerParty = allocateEntityId();
    // The known tiles are worked out while the map argument still holds its data; after the move
    // below it would be read in a moved-from state.
    KnownTileSet knowledge(polity, map);
    knowledge.revealRadius(map, start, kExplorerSight);

    worldMap_ = std::move(map);
    climate_ = std::move(climate);
    polities_.push_back(Polity{polity, static_cast<std::uint8_t>(CivilizationKind::Unassigned)});
    researchStates_.push_back(ResearchState{polity, 0, 0, artBit(kTheHearthArt)});
    treasuryAccounts_.push_back(TreasuryAccount{polity});
    explorers_.push_back(
        Explorer{settlerParty, polity, start, static_cast<std::uint32_t>(kExplorerBaseMovement), 0});
    polityKnowledge_.push_back(std::move(knowledge));
    worldInitialized_ = true;
}

} // namespace tavro
