// One whole end of turn of a skirmish whose two polities hold ten towns each on the largest map a session
// opens with: food and growth, happiness, expansion, production, research and the treasury credit, with
// the preflight's dry runs before them.
#include "Commands/Command.h"
#include "State/SimulationState.h"

#include "Support/PlayStates.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace tavro;

constexpr std::size_t kTownsPerPolity = 10;

void BM_EndTurnWithTowns(benchmark::State& bench) {
    const SimulationState campaign =
        test::skirmishWithTowns(static_cast<std::int32_t>(bench.range(0)), kTownsPerPolity);
    const Command command{campaign.playerPolity(), EndTurnPayload{}};
    for (auto _ : bench) {
        bench.PauseTiming();
        SimulationState state = campaign;
        bench.ResumeTiming();
        benchmark::DoNotOptimize(state.applyCommand(command));
    }
}
BENCHMARK(BM_EndTurnWithTowns)->Arg(14)->Arg(48)->Unit(benchmark::kMicrosecond);

// The same on the middle map as the towns crowd in: 20 and 40 towns a polity, 41 and 81 settlements with
// the rival's. Target: the crowded end of turn under 1.6x the other.
void BM_EndTurnWithCrowdedTowns(benchmark::State& bench) {
    const SimulationState campaign = test::skirmishWithTowns(48, static_cast<std::size_t>(bench.range(0)));
    const Command command{campaign.playerPolity(), EndTurnPayload{}};
    for (auto _ : bench) {
        bench.PauseTiming();
        SimulationState state = campaign;
        bench.ResumeTiming();
        benchmark::DoNotOptimize(state.applyCommand(command));
    }
    bench.counters["settlements"] = static_cast<double>(campaign.settlements().size());
}
BENCHMARK(BM_EndTurnWithCrowdedTowns)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

// Twice as many towns side by side in one run: 41 and 81 a polity, 83 and 163 settlements with the one
// founded before. Each iteration ends the turn of both on copies taken outside the timing; the
// figure is the crowded one's share. Target: under 1.6x.
void BM_EndTurnWithTwiceTheTowns(benchmark::State& bench) {
    const SimulationState fewer = test::skirmishWithTowns(48, 41);
    const SimulationState more = test::skirmishWithTowns(48, 81);
    const Command command{fewer.playerPolity(), EndTurnPayload{}};
    double fewerSeconds = 0;
    double moreSeconds = 0;
    const auto timed = [&](const SimulationState& campaign) {
        SimulationState state = campaign;
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(state.applyCommand(command));
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : bench) {
        fewerSeconds += timed(fewer);
        moreSeconds += timed(more);
    }
    bench.counters["settlements"] = static_cast<double>(fewer.settlements().size());
    bench.counters["twiceSettlements"] = static_cast<double>(more.settlements().size());
    bench.counters["perFewer"] = moreSeconds / fewerSeconds;
}
BENCHMARK(BM_EndTurnWithTwiceTheTowns)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The preflight alone: both dry runs and the capacity checks.
void BM_ValidateEndTurnWithTowns(benchmark::State& bench) {
    const SimulationState state =
        test::skirmishWithTowns(static_cast<std::int32_t>(bench.range(0)), kTownsPerPolity);
    for (auto _ : bench) {
        benchmark::DoNotOptimize(state.validateEndTurn());
    }
}
BENCHMARK(BM_ValidateEndTurnWithTowns)->Arg(48)->Unit(benchmark::kMicrosecond);

// The credit alone, on a copy taken outside the timing.
void BM_CreditTreasuriesWithTowns(benchmark::State& bench) {
    const SimulationState campaign = test::skirmishWithTowns(48, kTownsPerPolity);
    for (auto _ : bench) {
        bench.PauseTiming();
        SimulationState state = campaign;
        bench.ResumeTiming();
        state.creditTreasuries();
        benchmark::DoNotOptimize(state.treasuryLedger().size());
    }
}
BENCHMARK(BM_CreditTreasuriesWithTowns)->Unit(benchmark::kMicrosecond);

} // namespace
