// The end of a turn on the authored map through the real window: from the frame the end-turn key goes
// out to the first frame drawn in the next turn. It needs a display; run it by hand:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/Benchmarks/ScriptedGameEndTurnBenchmarks
// Goal on llvmpipe: under 250 ms.
#include "ScriptedGameRun.h"

namespace {

void ScriptedGameEndOfTurnOnTheAuthoredMap(benchmark::State& state) {
    for (auto _ : state) {
        tavro::game::scripted::ScriptedRunOptions options;
        options.world = 2;
        options.diplomacy = false;
        options.turnsBeforeSave = 20;
        options.turnsAfterSave = 1;
        const auto record = tavro::benchmarks::playScriptedGame(state, options);
        if (!record) {
            return;
        }
        const double median = tavro::benchmarks::medianOf(record->endTurnMilliseconds);
        state.SetIterationTime(median / 1000.0);
        state.counters["median_end_of_turn_ms"] = median;
        state.counters["slowest_end_of_turn_ms"] =
            record->endTurnMilliseconds.empty()
                ? 0.0
                : *std::max_element(record->endTurnMilliseconds.begin(), record->endTurnMilliseconds.end());
        state.counters["ends_of_turn"] = static_cast<double>(record->endTurnMilliseconds.size());
    }
}
// One run: it opens the game's window, which a process does once.
BENCHMARK(ScriptedGameEndOfTurnOnTheAuthoredMap)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
