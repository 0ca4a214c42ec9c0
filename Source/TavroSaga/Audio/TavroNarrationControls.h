#pragma once

#include <functional>
#include <string_view>

namespace tavro::saga {

// The narration calls a card makes, as one record so that a test can hand it a fake; by default the
// process-wide narration.
struct FTavroNarrationControls {
    std::function<bool()> IsEnabled;
    std::function<bool()> IsSupported;
    std::function<bool()> IsPaused;
    std::function<bool(std::string_view AssetName, std::string_view FallbackText)> Start;
    std::function<void()> Stop;
    std::function<bool()> Pause;
    std::function<bool()> Resume;
    std::function<void(bool)> SetEnabled;
};

FTavroNarrationControls MakeNarrationControls();

} // namespace tavro::saga
