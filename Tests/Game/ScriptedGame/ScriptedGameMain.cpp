// The scripted game: the whole campaign played through the window's input under a virtual X server.
//   ScriptedGame ScriptedOutput=<folder> TavroSaveDirectory=<folder>/Saves
//   TavroAudioCapture=<folder>/audio.wav
//                [ScriptedShortRun]
// It leaves its pictures, its record (hashes), the named save and the frame times in the output folder,
// and exits 0 when every check held.
#include "AudioLevels.h"
#include "ScriptedPlayer.h"

#include "Foundation/Fnv1a64.h"
#include "GameLoop.h"
#include "Platform/Base/CommandLine.h"
#include "Platform/Base/ProcessFlags.h"
#include "Platform/Base/UtcClock.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using namespace tavro::game;
namespace fs = std::filesystem;

constexpr const char* kOutputSwitch = "ScriptedOutput";
constexpr const char* kCaptureSwitch = "TavroAudioCapture";
// A shorter run for the sanitised build, where every frame takes many times as long: twenty turns, the
// save, the load and two turns more, without the rival's diplomacy.
constexpr const char* kShortRunSwitch = "ScriptedShortRun";
// Saves carry the time they were made: a fixed one keeps two runs' bytes the same.
constexpr std::int64_t kFixedSaveSeconds = 1'800'000'000;

void writeRecord(const fs::path& folder, const scripted::ScriptedRunRecord& record) {
    std::ofstream out(folder / "record.txt");
    out << "final turn " << record.finalTurn << "\n";
    out << "final state hash " << std::hex << record.finalStateHash << "\n";
    out << "saved state hash " << record.savedStateHash << "\n";
    out << "loaded state hash " << record.loadedStateHash << "\n";
    out << "save bytes hash " << tavro::fnv1a64(record.saveBytes) << std::dec << "\n";
    std::ofstream save(folder / "named-save.tavrosave", std::ios::binary);
    save.write(reinterpret_cast<const char*>(record.saveBytes.data()),
               static_cast<std::streamsize>(record.saveBytes.size()));
    std::ofstream frames(folder / "frame-times.txt");
    for (std::size_t frame = 0; frame < record.frameMilliseconds.size(); ++frame) {
        frames << record.frameMilliseconds[frame] << (record.frameDuringLoad[frame] ? " load" : "") << "\n";
    }
    std::ofstream turns(folder / "end-turn-times.txt");
    for (const double milliseconds : record.endTurnMilliseconds) {
        turns << milliseconds << "\n";
    }
}

} // namespace

int main(int argc, char** argv) {
    using namespace tavro::platform;
    ProcessFlags::start(CommandLine::fromMain(argc, argv));
    const CommandLine& commandLine = ProcessFlags::commandLine();
    const std::optional<std::string> output = commandLine.value(kOutputSwitch);
    if (!output) {
        std::fprintf(stderr, "Scripted game: give %s=<folder>.\n", kOutputSwitch);
        return 2;
    }
    fs::create_directories(fs::path(*output) / "Saves");
    FixedUtcClock clock(UtcTime{kFixedSaveSeconds, 0});
    setUtcClockForTesting(&clock);

    scripted::ScriptedRunOptions options;
    options.outputFolder = *output;
    if (commandLine.hasSwitch(kShortRunSwitch)) {
        options.turnsBeforeSave = 20;
        options.turnsAfterSave = 2;
        options.diplomacy = false;
    }
    Outcome<std::unique_ptr<GameLoop>> opened = GameLoop::open(commandLine, TAVRO_NARRATION_FOLDER);
    if (!opened) {
        std::fprintf(stderr, "Scripted game: %s\n", opened.failure().message.c_str());
        return 1;
    }
    scripted::ScriptedRunRecord record;
    {
        scripted::ScriptedPlayer player(*opened.value(), options);
        opened.value()->run(player.hooks());
        record = player.record();
        if (!player.finished()) {
            record.failures.push_back("the window closed before the script ended");
        }
    }
    if (const std::optional<std::string> capture = commandLine.value(kCaptureSwitch)) {
        for (std::string& failure : scripted::checkAudioWindows(*capture, record.audioWindows)) {
            record.failures.push_back(std::move(failure));
        }
    }
    writeRecord(*output, record);
    setUtcClockForTesting(nullptr);
    for (const std::string& failure : record.failures) {
        std::fprintf(stderr, "Scripted game check failed: %s\n", failure.c_str());
    }
    std::fprintf(stderr, "Scripted game %s after %zu intents, turn %llu, final state hash %llx.\n",
                 record.failures.empty() ? "passed" : "FAILED", record.intentsDone.size(),
                 static_cast<unsigned long long>(record.finalTurn),
                 static_cast<unsigned long long>(record.finalStateHash));
    return record.failures.empty() ? 0 : 1;
}
