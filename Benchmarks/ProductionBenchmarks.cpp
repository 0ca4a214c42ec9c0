// Settlement production at the end of turn on the largest map the session plays: ten towns per polity on
// the radius-48 generated world, each one point short of finishing its project.
#include "Rules/SettlementLimits.h"
#include "Rules/SettlementProjects.h"
#include "State/SimulationState.h"

#include "Support/PlayStates.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>

namespace {

using namespace tavro;

// Farms, Warbands, Monuments and Storehouses in turn: the farm tile search, a deployment and two markers.
constexpr SettlementProject kProjects[] = {SettlementProject::Farm, SettlementProject::Warband,
                                           SettlementProject::Monument, SettlementProject::Storehouse};

SimulationState townsAboutToFinish() {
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
        state.nextEntityId() = town + 2;
        Settlement s;
        s.id = town;
        s.location = sites[i];
        s.population = 1000;
        s.ownerPolity = owners[i % 2];
        s.defense = static_cast<std::uint32_t>(maxSettlementDefense(1000));
        s.happiness = kStartingHappiness;
        s.project = static_cast<std::uint8_t>(kProjects[i % std::size(kProjects)]);
        s.projectProgress = projectProductionCost(s.project) - 1;
        state.settlements().push_back(s);
        state.populationGroups().push_back(PopulationGroup{town + 1, sites[i], 1000, kPopulationCultureTag,
                                                           kPopulationOccupationClass, kFoundingGroup, town});
    }
    return state;
}

// The copy each iteration needs is measured apart and subtracted by eye.
void BM_CopyTownsAboutToFinish(benchmark::State& bench) {
    const SimulationState towns = townsAboutToFinish();
    for (auto _ : bench) {
        SimulationState state = towns;
        benchmark::DoNotOptimize(state);
    }
}
BENCHMARK(BM_CopyTownsAboutToFinish)->Unit(benchmark::kMicrosecond);

// Every town completes its project. Target: a small share of the end of turn's 2 ms.
void BM_ProductionTurn(benchmark::State& bench) {
    const SimulationState towns = townsAboutToFinish();
    for (auto _ : bench) {
        SimulationState state = towns;
        state.productionTurn();
        benchmark::DoNotOptimize(state.nextEntityId());
    }
}
BENCHMARK(BM_ProductionTurn)->Unit(benchmark::kMicrosecond);

// A Farm order is judged against every town's farms.
void BM_ValidateFarmOrder(benchmark::State& bench) {
    const SimulationState towns = townsAboutToFinish();
    const Settlement& town = towns.settlements().back();
    const SetProjectPayload order{town.id, static_cast<std::uint8_t>(SettlementProject::Farm)};
    for (auto _ : bench) {
        benchmark::DoNotOptimize(towns.validateSetProject(town.ownerPolity, order));
    }
}
BENCHMARK(BM_ValidateFarmOrder)->Unit(benchmark::kMicrosecond);

} // namespace
