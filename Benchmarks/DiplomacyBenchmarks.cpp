// The rival's diplomatic assessment and a whole diplomatic turn across a busy frontier of a large world.
#include "Rules/UnitKinds.h"
#include "State/SimulationState.h"

#include "Support/PlayStates.h"

#include <benchmark/benchmark.h>

#include <tuple>
#include <utility>

namespace {

using namespace tavro;

constexpr EntityId kPlayer = 1;
constexpr std::int32_t kFrontierRows = 8;

// A generated world with the player and the rival face to face under explained diplomacy at peace: eight
// rival warbands stand before eight player archers and the player's border town, both sides keep
// settlements further back, and a superior rival wants war.
SimulationState frontierCampaign(std::int32_t radius) {
    SimulationState state = test::freshTwoPolityCampaign(radius, 909);
    const EntityId rival = state.polities().back().id;
    state.matchRules().gameplayRevision = 22;
    state.skirmish() = true;
    state.playerPolity() = kPlayer;
    state.matchDifficulty() = static_cast<std::uint8_t>(MatchDifficulty::Standard);
    for (std::int32_t back = 0; back < 4; ++back) {
        for (const auto& [owner, q] : {std::pair{kPlayer, -1 - 4 * back}, std::pair{rival, 3 + 4 * back}}) {
            Settlement settlement;
            settlement.id = state.allocateEntityId();
            settlement.location = {q, 0};
            settlement.population = 400;
            settlement.ownerPolity = owner;
            state.settlements().push_back(settlement);
        }
    }
    for (std::int32_t row = -kFrontierRows / 2; row < kFrontierRows / 2; ++row) {
        for (const auto& [owner, q, kind] :
             {std::tuple{kPlayer, -2, UnitKind::Archer}, std::tuple{rival, 0, UnitKind::Warband}}) {
            state.units().push_back(Unit{.id = state.allocateEntityId(),
                                         .ownerPolity = owner,
                                         .location = {q, row},
                                         .kind = static_cast<std::uint8_t>(kind),
                                         .strength = unitKindStrength(static_cast<std::uint8_t>(kind)),
                                         .health = kMaxUnitHealth});
        }
    }
    state.recordContact(kPlayer, rival);
    return state;
}

void BM_AssessDiplomacy(benchmark::State& bench) {
    const SimulationState state = frontierCampaign(static_cast<std::int32_t>(bench.range(0)));
    const EntityId rival = state.polities().back().id;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(state.assessDiplomacy(rival, kPlayer));
    }
}
BENCHMARK(BM_AssessDiplomacy)->Arg(48)->Unit(benchmark::kMicrosecond);

// The rival decides to declare war and does; each iteration starts again from an untouched copy, made
// outside the measurement.
void BM_RivalDiplomaticTurn(benchmark::State& bench) {
    const SimulationState campaign = frontierCampaign(static_cast<std::int32_t>(bench.range(0)));
    const EntityId rival = campaign.polities().back().id;
    SimulationState trial = campaign;
    trial.rivalDiplomaticTurn(rival, kPlayer);
    if (!trial.areAtWar(rival, kPlayer)) {
        bench.SkipWithError("the rival did not declare war");
        return;
    }
    for (auto _ : bench) {
        bench.PauseTiming();
        SimulationState state = campaign;
        bench.ResumeTiming();
        state.rivalDiplomaticTurn(rival, kPlayer);
        benchmark::DoNotOptimize(state.nextDiplomaticDecisionSequence());
    }
}
BENCHMARK(BM_RivalDiplomaticTurn)->Arg(48)->Unit(benchmark::kMicrosecond);

} // namespace
