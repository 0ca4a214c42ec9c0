/*
 * Plays one whole scripted game in a real window and hands its record to a benchmark, along with
 * the median its timings are summed up by. The process flags start before the loop opens, because
 * the loop takes its command line from them. The player then drives the loop through its hooks,
 * and its record is copied out once the loop returns.
 */
#pragma once

#include "ScriptedPlayer.h"

#include "GameLoop.h"
#include "Platform/Base/CommandLine.h"
#include "Platform/Base/ProcessFlags.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavro::benchmarks {

// The scripted game played once in this process's own window, its saves in a folder of the temporary
// directory; nothing when the window or the run failed (the reason is on the state).
inline std::optional<game::scripted::ScriptedRunRecord> playScriptedGame(benchmark::State& state,
                                                                        game::scripted::ScriptedRunOptions options) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tavro-scripted-benchmark";
    // The folder has the same name on every run, so leftovers go first and the game starts with no
    // saves.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "Saves");
    options.outputFolder = folder.string();
    options.takePictures = false;
    platform::ProcessFlags::start(platform::CommandLine(
        {"ScriptedGameBenchmark", "TavroSaveDirectory=" + (folder / "Saves").string()}));
    auto opened = game::GameLoop::open(platform::ProcessFlags::commandLine(), "");
    if (!opened) {
        state.SkipWithError(opened.failure().message.c_str());
        return std::nullopt;
    }
    game::scripted::ScriptedRunRecord record;
    {
        game::scripted::ScriptedPlayer player(*opened.value(), options);
        opened.value()->run(player.hooks());
        record = player.record();
    }
    if (!record.failures.empty()) {
        state.SkipWithError(record.failures.front().c_str());
        return std::nullopt;
    }
    return record;
}

inline double medianOf(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    // Only the middle element needs its sorted place. An even count gives the upper of the two
    // middles: 4, 1, 3, 2 yields 3.
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

} // namespace tavro::benchmarks
