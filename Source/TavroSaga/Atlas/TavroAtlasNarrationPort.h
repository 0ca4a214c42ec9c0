#pragma once

#include "TavroSaga/Atlas/TavroAtlasKeyHints.h"

#include <functional>
#include <string>
#include <string_view>

namespace tavro::saga {

// The narration playback the Atlas reads its pages through. The process has one playback; tests hand in
// their own.
struct FTavroAtlasNarrationPort {
    std::function<bool(std::string_view AssetName, std::string_view Text)> Start;
    std::function<void()> Stop;
    std::function<bool()> Pause;
    std::function<bool()> Resume;
    std::function<bool()> IsEnabled;
    std::function<void(bool)> SetEnabled;
    std::function<bool()> IsSupported;
    std::function<bool()> IsSpeaking;
    std::function<bool()> IsPaused;
    std::function<bool(std::string_view AssetName)> IsAvailable;
    std::function<float(std::string_view AssetName)> Duration;
};

// The game's own narration playback.
FTavroAtlasNarrationPort GameNarrationPort();

// The play button's caption for a page: off, unavailable, pause or resume while the page is read, else
// play with the recording's length rounded to whole seconds; each names its key from the hints.
std::string FormatNarrationPlayCaption(bool bEnabled, bool bAvailable, bool bOwnSpeaking, bool bPaused,
                                       float DurationSeconds, const FTavroAtlasKeyHints& Hints);

} // namespace tavro::saga
