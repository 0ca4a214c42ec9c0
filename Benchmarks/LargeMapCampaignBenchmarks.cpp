// Every end of turn of a 150-turn campaign at radius 128, the player's orders between them untimed.
// Targets: the median turn under 5 ms, the 90th percentile under 8 ms, the slowest under 12 ms. The turns are
// timed in processor time.
#include "Commands/Command.h"
#include "State/SimulationState.h"

#include "Support/RivalCampaign.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <optional>
#include <vector>

namespace {

using namespace tavro;
using tavro::test::CampaignMap;
using tavro::test::RivalCampaign;

constexpr int kTurns = 150;

// The processor time of this thread, which a machine busy with other work inflates far less than the clock.
double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The campaign plays its own ends of turn; each is timed again on a copy of the state it began from.
// The low half of the final state hash is reported too, so that two builds can be seen to play alike.
std::vector<double> endTurnMilliseconds(std::uint64_t& finalHash) {
    RivalCampaign campaign(CampaignMap::GeneratedRadius128, 22);
    std::vector<double> took;
    std::optional<SimulationState> before = campaign.state();
    std::uint64_t turn = campaign.state().turnCounter();
    campaign.play(kTurns, [&](const SimulationState& state) {
        if (state.turnCounter() == turn) {
            before = state;
            return;
        }
        SimulationState again = *before;
        const double start = threadMilliseconds();
        benchmark::DoNotOptimize(again.applyCommand(Command{state.playerPolity(), EndTurnPayload{}}));
        took.push_back(threadMilliseconds() - start);
        turn = state.turnCounter();
        before = state;
    });
    finalHash = campaign.state().canonicalHash();
    return took;
}

double atFraction(std::vector<double> sorted, double fraction) {
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1,
                           static_cast<std::size_t>(fraction * static_cast<double>(sorted.size())))];
}

void LargeMapCampaign150Radius128(benchmark::State& bench) {
    std::vector<double> turns;
    std::uint64_t finalHash = 0;
    for (auto _ : bench) {
        turns = endTurnMilliseconds(finalHash);
    }
    if (turns.empty()) {
        bench.SkipWithError("no turn was played");
        return;
    }
    bench.counters["turns"] = static_cast<double>(turns.size());
    bench.counters["finalHashLow"] = static_cast<double>(finalHash & 0xFFFFFFFFu);
    bench.counters["medianMs"] = atFraction(turns, 0.5);
    bench.counters["p90Ms"] = atFraction(turns, 0.9);
    bench.counters["slowestMs"] = *std::max_element(turns.begin(), turns.end());
}
BENCHMARK(LargeMapCampaign150Radius128)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace
