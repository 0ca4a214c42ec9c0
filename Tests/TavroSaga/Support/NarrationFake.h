/*
 * Stands in for narration without playing sound. The code under test receives the callbacks from
 * Controls, which read and change this object's fields, so a test can set the switches beforehand
 * and look at the counts and starts afterwards.
 */
#pragma once

#include "TavroSaga/Audio/TavroNarrationControls.h"

#include <string>
#include <utility>
#include <vector>

namespace tavro::saga::testing {

// Narration that only records: what started (asset name and text), how often it stopped, and the switch.
struct FNarrationFake {
    bool bEnabled = true;
    bool bSupported = true;
    bool bPaused = false;
    int Stops = 0;
    int Pauses = 0;
    int Resumes = 0;
    std::vector<std::pair<std::string, std::string>> Starts;

    // The callbacks hold a pointer to this object, so it must outlive them and stay where it is.
    FTavroNarrationControls Controls() {
        FTavroNarrationControls Made;
        Made.IsEnabled = [this] { return bEnabled; };
        Made.IsSupported = [this] { return bSupported; };
        Made.IsPaused = [this] { return bPaused; };
        Made.Start = [this](std::string_view Name, std::string_view Text) {
            // A refused start leaves no entry in Starts.
            if (!bEnabled || !bSupported)
                return false;
            Starts.emplace_back(std::string(Name), std::string(Text));
            return true;
        };
        Made.Stop = [this] { ++Stops; };
        // Pause and Resume only count; bPaused changes only when the test sets it.
        Made.Pause = [this] {
            ++Pauses;
            return true;
        };
        Made.Resume = [this] {
            ++Resumes;
            return true;
        };
        Made.SetEnabled = [this](bool bValue) { bEnabled = bValue; };
        return Made;
    }
};

} // namespace tavro::saga::testing
