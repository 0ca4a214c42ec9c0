// A mid-game end of turn with the rival playing on the large maps, against the turn hash of the same state,
// and the memory it allocates. Targets: at radius 512 under 1.2x the turn hash and under 55 ms; at radius
// 128 under 8 ms and under 5 MB allocated per end of turn.
#include "Commands/Command.h"
#include "State/SimulationState.h"

#include "Support/RivalCampaign.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <stdexcept>

namespace {

std::atomic<std::uint64_t> allocatedBytes{0};

} // namespace

// Every allocation of this program is counted, so that a figure can say what one end of turn takes. The
// blocks come from malloc, so free is the matching release (GCC cannot see that through the replacement).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocatedBytes.fetch_add(size, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

using namespace tavro;
using tavro::test::CampaignMap;
using tavro::test::RivalCampaign;

SimulationState midGame(std::int64_t radius) {
    const bool largest = radius == 512;
    RivalCampaign campaign(largest ? CampaignMap::GeneratedRadius512 : CampaignMap::GeneratedRadius128, 22);
    const int turns = largest ? 20 : 40;
    campaign.play(turns);
    if (campaign.endTurnsPlayed() != turns) {
        throw std::logic_error("the campaign ended before the middle game");
    }
    return campaign.state();
}

// Seconds for one turn hash of the state, the best of a few.
double turnHashSeconds(const SimulationState& state) {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(state.canonicalHash());
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Each iteration ends the turn on a copy taken outside the timing.
void LargeMapEndTurn(benchmark::State& bench) {
    const SimulationState campaign = midGame(bench.range(0));
    const Command command{campaign.playerPolity(), EndTurnPayload{}};
    const double hashSeconds = turnHashSeconds(campaign);
    double endTurnSeconds = 0;
    std::uint64_t bytes = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        SimulationState state = campaign;
        const std::uint64_t before = allocatedBytes.load();
        const auto start = std::chrono::steady_clock::now();
        bench.ResumeTiming();
        const CommandOutcome outcome = state.applyCommand(command);
        bench.PauseTiming();
        endTurnSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bytes += allocatedBytes.load() - before;
        if (outcome.rejection) {
            bench.SkipWithError(outcome.rejection->message.c_str());
            return;
        }
        bench.ResumeTiming();
    }
    const double iterations = static_cast<double>(bench.iterations());
    bench.counters["turnHashMs"] = hashSeconds * 1e3;
    bench.counters["perTurnHash"] = endTurnSeconds / iterations / hashSeconds;
    bench.counters["allocMB"] = static_cast<double>(bytes) / iterations / 1e6;
}
BENCHMARK(LargeMapEndTurn)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond);

} // namespace
