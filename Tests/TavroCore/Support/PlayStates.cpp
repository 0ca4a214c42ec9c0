#include "Support/PlayStates.h"

#include "Support/StateFixtures.h"

#include <stdexcept>

namespace tavro::test {

SimulationState midGameCampaign(GameplayRevision revision) {
    return decode(midGameState(kNewestStateVersion, revision));
}

SimulationState freshTwoPolityCampaign(std::int32_t radius, std::uint64_t seed) {
    SimulationState state = generatedWorldState(radius, seed);
    std::optional<HexCoord> lastLand;
    state.worldMap().forEachTile([&](HexCoord h) {
        if (state.worldMap().surfaceAt(h)->terrainClass == kTerrainLand) {
            lastLand = h;
        }
    });
    if (!lastLand || *lastLand == state.explorers().front().location) {
        throw std::logic_error("test world has no second Land tile");
    }
    const EntityId second = state.nextEntityId();
    state.polities().push_back(Polity{.id = second});
    state.explorers().push_back(
        Explorer{.id = second + 1, .ownerPolity = second, .location = *lastLand, .currentMovement = 4});
    KnownTileSet known(second, state.worldMap());
    known.revealRadius(state.worldMap(), *lastLand, 3);
    state.polityKnowledge().push_back(known);
    state.researchStates().push_back(ResearchState{.polity = second, .masteredArts = 1});
    state.treasuryAccounts().push_back(TreasuryAccount{.polity = second});
    state.nextEntityId() = second + 2;
    return state;
}

} // namespace tavro::test
