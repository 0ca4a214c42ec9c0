// Judging and applying simple commands, and one whole end of turn of a fresh campaign. The rival's turns
// and the settlement rules do nothing yet, so the end of turn measures the frame: the preflight, the
// phases and the state hash of its turn boundary.
#include "Commands/Command.h"
#include "State/SimulationState.h"
#include "World/KnownTileSet.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <stdexcept>

namespace {

using namespace tavro;

// A generated world as the world generation command leaves it, with a second polity: each has one
// explorer at an end of the map and the tiles around it known.
SimulationState freshCampaign(std::int32_t radius) {
    SimulationStateMembers m;
    m.worldMap = WorldMap::generate(radius, 909, 1);
    m.climate = WorldClimate::generate(m.worldMap, 1);
    m.populationSeedingStream = Pcg32Stream(909, kPopulationSeedingStream);
    m.worldInitialized = true;
    std::optional<HexCoord> first;
    std::optional<HexCoord> last;
    m.worldMap.forEachTile([&](HexCoord h) {
        if (m.worldMap.surfaceAt(h)->terrainClass == kTerrainLand) {
            (first ? last : first) = h;
        }
    });
    if (!first || !last) {
        throw std::logic_error("benchmark world has fewer than two Land tiles");
    }
    m.polities = {Polity{1, 0}, Polity{2, 0}};
    m.explorers = {Explorer{3, 1, *first, 4, 0}, Explorer{4, 2, *last, 4, 0}};
    for (const auto& [owner, start] : {std::pair{EntityId{1}, *first}, std::pair{EntityId{2}, *last}}) {
        KnownTileSet known(owner, m.worldMap);
        known.revealRadius(m.worldMap, start, 3);
        m.polityKnowledge.push_back(known);
        m.researchStates.push_back(ResearchState{owner, 0, 0, 1});
        m.treasuryAccounts.push_back(TreasuryAccount{owner, 0, 0, 0, 0});
    }
    m.nextEntityId = 5;
    m.nextDomainEventSequence = 1;
    return SimulationState(std::move(m));
}

void BM_ValidateEndTurn(benchmark::State& bench) {
    const SimulationState state = freshCampaign(14);
    const Command command{1, EndTurnPayload{}};
    for (auto _ : bench) {
        benchmark::DoNotOptimize(state.validateCommand(command));
    }
}
BENCHMARK(BM_ValidateEndTurn);

// Refused by Keep Going's own rules: the frame, the dispatch and the rejection sentence.
void BM_ApplyContinueMatch(benchmark::State& bench) {
    SimulationState state = freshCampaign(14);
    const Command command{1, ContinueMatchPayload{}};
    for (auto _ : bench) {
        benchmark::DoNotOptimize(state.applyCommand(command));
    }
}
BENCHMARK(BM_ApplyContinueMatch);

// Each iteration ends the turn on a fresh copy, so the copy is measured apart and subtracted by eye.
void BM_CopyCampaign(benchmark::State& bench) {
    const SimulationState campaign = freshCampaign(static_cast<std::int32_t>(bench.range(0)));
    for (auto _ : bench) {
        SimulationState state = campaign;
        benchmark::DoNotOptimize(state);
    }
}
BENCHMARK(BM_CopyCampaign)->Arg(14)->Arg(48)->Unit(benchmark::kMicrosecond);

void BM_EndTurn(benchmark::State& bench) {
    const SimulationState campaign = freshCampaign(static_cast<std::int32_t>(bench.range(0)));
    const Command command{1, EndTurnPayload{}};
    for (auto _ : bench) {
        SimulationState state = campaign;
        benchmark::DoNotOptimize(state.applyCommand(command));
    }
}
BENCHMARK(BM_EndTurn)->Arg(14)->Arg(48)->Unit(benchmark::kMicrosecond);

} // namespace
