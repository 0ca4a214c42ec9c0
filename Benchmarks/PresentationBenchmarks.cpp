/*
 * Times the building of a presentation snapshot for one player at three world sizes. The world is
 * generated and fully revealed before the clock starts, then the same unchanged state is built
 * into one snapshot object again and again.
 */
#include "Presentation/PresentationEventsV9.h"
#include "Presentation/PresentationSnapshotV9.h"
#include "State/SimulationState.h"
#include "Support/StateFixtures.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// A generated world whose first polity has discovered every tile, the most a snapshot can show.
tavro::SimulationState fullyKnownWorld(std::int32_t radius) {
    tavro::SimulationState state = tavro::test::generatedWorldState(radius, 909);
    tavro::KnownTileSet& known = state.polityKnowledge().front();
    known.revealRadius(state.worldMap(), {}, radius);
    return state;
}

// The view the session rebuilds after every command.
void BuildNewestSnapshot(benchmark::State& bench) {
    const tavro::SimulationState state = fullyKnownWorld(static_cast<std::int32_t>(bench.range(0)));
    const tavro::EntityId player = state.polities().front().id;
    tavro::presentation_v9::PresentationSnapshot snapshot;
    for (auto _ : bench) {
        // A failed build must leave the loop after SkipWithError, or the benchmark would go on
        // timing failures.
        if (tavro::presentation_v9::buildPresentationSnapshot(state, player, snapshot) !=
            tavro::PresentationBuildStatus::Built) {
            bench.SkipWithError("snapshot build failed");
            break;
        }
        benchmark::DoNotOptimize(snapshot.tiles.data());
    }
    bench.counters["tiles"] = static_cast<double>(snapshot.tiles.size());
}
// The argument is the world's radius, which decides the tile count reported beside the time.
BENCHMARK(BuildNewestSnapshot)->Arg(14)->Arg(48)->Arg(512)->Unit(benchmark::kMicrosecond);

} // namespace
