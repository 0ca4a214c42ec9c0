// Judging and applying simple commands, and one whole end of turn of a fresh campaign. The rival's turns
// and the settlement rules do nothing yet, so the end of turn measures the frame: the preflight, the
// phases and the state hash of its turn boundary.
#include "Commands/Command.h"
#include "State/SimulationState.h"

#include "Support/PlayStates.h"

#include <benchmark/benchmark.h>


namespace {

using namespace tavro;

// A generated world as the world generation command leaves it, with a second polity far away.
SimulationState freshCampaign(std::int32_t radius) {
    return test::freshTwoPolityCampaign(radius, 909);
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
