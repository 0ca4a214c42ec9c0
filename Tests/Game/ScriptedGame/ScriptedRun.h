#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavro::game::scripted {

// How a scripted run is set up.
struct ScriptedRunOptions {
    // Pictures, the run's record and the audio capture go here; the campaign's saves go to its Saves folder.
    std::string outputFolder;
    // Turns played before the named save; the run then plays on to the match result.
    std::uint64_t turnsBeforeSave = 60;
    // 1 the generated world of the setup page, 2 the authored map.
    std::uint8_t world = 1;
    // Ends the run once this many turns were played after the save (0: on to the match result).
    std::uint64_t turnsAfterSave = 0;
    bool takePictures = true;
    // Meets the rival, talks, goes to war, strikes and offers peace before the save.
    bool diplomacy = true;
};

// A time window of the run's audio that must hold sound, in seconds from the start of play.
struct AudioWindow {
    std::string what;
    double start = 0.0;
    double end = 0.0;
    // A cue: it must also stand out over the second of sound before it.
    bool cue = false;
};

// What a run leaves behind: its checks' failures, the state it ended in, the named save, the frames.
struct ScriptedRunRecord {
    std::vector<std::string> failures;
    std::vector<std::string> intentsDone;
    // What the campaign never gave the script the chance to do.
    std::vector<std::string> notReached;
    std::uint64_t finalStateHash = 0;
    std::uint64_t finalTurn = 0;
    std::uint64_t savedStateHash = 0;
    std::uint64_t loadedStateHash = 0;
    std::vector<std::uint8_t> saveBytes;
    // Milliseconds of work in each frame, and whether a load was under way in it.
    std::vector<double> frameMilliseconds;
    std::vector<bool> frameDuringLoad;
    // From the end-turn key's frame to the first frame of the next turn.
    std::vector<double> endTurnMilliseconds;
    std::vector<AudioWindow> audioWindows;
    double secondsPlayed = 0.0;
};

} // namespace tavro::game::scripted
