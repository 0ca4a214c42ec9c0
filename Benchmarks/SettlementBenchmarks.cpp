// The settlement rules of the end of turn on the largest map the session plays: ten towns per polity on
// the radius-48 generated world.
#include "Play/Settlements/SettlementExpansion.h"
#include "Rules/SettlementLimits.h"
#include "State/SimulationState.h"

#include "Support/PlayStates.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace tavro;

// Towns of 1000 on Land tiles at least four hexes apart, taken in tile order and dealt to the two polities
// in turn, each with its founding group.
SimulationState townsOnLargeWorld() {
    SimulationState state = test::freshTwoPolityCampaign(48, 909);
    const EntityId owners[] = {state.polities()[0].id, state.polities()[1].id};
    std::vector<HexCoord> sites;
    state.worldMap().forEachTile([&](HexCoord h) {
        if (sites.size() < 20 && state.worldMap().surfaceAt(h)->terrainClass == kTerrainLand &&
            std::all_of(sites.begin(), sites.end(), [&](HexCoord s) { return hexDistance(s, h) >= 4; })) {
            sites.push_back(h);
        }
    });
    if (sites.size() < 20) {
        throw std::runtime_error("the world has no room for twenty towns");
    }
    for (std::size_t i = 0; i < sites.size(); ++i) {
        const EntityId town = state.nextEntityId();
        const EntityId group = town + 1;
        state.nextEntityId() = town + 2;
        Settlement s;
        s.id = town;
        s.location = sites[i];
        s.population = 1000;
        s.ownerPolity = owners[i % 2];
        s.defense = static_cast<std::uint32_t>(maxSettlementDefense(1000));
        s.happiness = kStartingHappiness;
        s.focus = static_cast<std::uint8_t>(SettlementFocus::Expansion);
        state.settlements().push_back(s);
        state.populationGroups().push_back(PopulationGroup{group, sites[i], 1000, kPopulationCultureTag,
                                                           kPopulationOccupationClass, kFoundingGroup, town});
    }
    return state;
}

// Where the last town's settlers would go, over the whole map. Target: well under the end of turn's 2 ms.
void BM_ExpansionDestination(benchmark::State& bench) {
    const SimulationState state = townsOnLargeWorld();
    const Settlement& town = state.settlements().back();
    for (auto _ : bench) {
        benchmark::DoNotOptimize(expansionDestination(state.worldMap(), state.climate(), state.settlements(),
                                                      state.populationGroups(), town,
                                                      state.gameplayRevision(), 1));
    }
}
BENCHMARK(BM_ExpansionDestination)->Unit(benchmark::kMicrosecond);

void BM_PreviewSettlementFood(benchmark::State& bench) {
    const SimulationState state = townsOnLargeWorld();
    const EntityId town = state.settlements().back().id;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(state.previewSettlementFood(town));
    }
}
BENCHMARK(BM_PreviewSettlementFood)->Unit(benchmark::kMicrosecond);

// The copy each iteration needs is measured apart and subtracted by eye.
void BM_CopyTowns(benchmark::State& bench) {
    const SimulationState towns = townsOnLargeWorld();
    for (auto _ : bench) {
        SimulationState state = towns;
        benchmark::DoNotOptimize(state);
    }
}
BENCHMARK(BM_CopyTowns)->Unit(benchmark::kMicrosecond);

// The food upkeep of all twenty towns, then every town's expansion on its third turn.
void BM_FoodUpkeepAndExpansion(benchmark::State& bench) {
    SimulationState towns = townsOnLargeWorld();
    for (Settlement& s : towns.settlements()) {
        s.expansionProgress = kExpansionPeriodTurns - 1;
    }
    for (auto _ : bench) {
        SimulationState state = towns;
        state.settlementFoodTurn();
        state.expandSettlements();
        benchmark::DoNotOptimize(state.nextEntityId());
    }
}
BENCHMARK(BM_FoodUpkeepAndExpansion)->Unit(benchmark::kMicrosecond);

} // namespace
