// The scripted game's frames through the real window, over its first 60 turns and more (the save, the
// load, and a turn after it). It needs a display; run it by hand:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/Benchmarks/ScriptedGameFrameBenchmarks
// Goal on llvmpipe: a median frame under 33 ms and no frame over 100 ms outside loads.
#include "ScriptedGameRun.h"

namespace {

void ScriptedGameFramesOverSixtyTurns(benchmark::State& state) {
    for (auto _ : state) {
        tavro::game::scripted::ScriptedRunOptions options;
        options.turnsBeforeSave = 60;
        options.turnsAfterSave = 1;
        const auto record = tavro::benchmarks::playScriptedGame(state, options);
        if (!record) {
            return;
        }
        double slowest = 0.0;
        for (std::size_t frame = 0; frame < record->frameMilliseconds.size(); ++frame) {
            if (!record->frameDuringLoad[frame]) {
                slowest = std::max(slowest, record->frameMilliseconds[frame]);
            }
        }
        const double median = tavro::benchmarks::medianOf(record->frameMilliseconds);
        state.SetIterationTime(median / 1000.0);
        state.counters["median_frame_ms"] = median;
        state.counters["slowest_frame_outside_loads_ms"] = slowest;
        state.counters["frames"] = static_cast<double>(record->frameMilliseconds.size());
        state.counters["turns"] = static_cast<double>(record->finalTurn);
    }
}
// One run: it opens the game's window, which a process does once.
BENCHMARK(ScriptedGameFramesOverSixtyTurns)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
