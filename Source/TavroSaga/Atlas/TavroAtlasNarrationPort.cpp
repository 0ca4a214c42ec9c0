/*
 * Connects the Atlas to the game's narration functions and words the play button. The lambdas
 * capture nothing, so every port made here drives the same playback. The caption is worked out
 * only from the state passed in, so the caller has to read that state first.
 */
#include "TavroSaga/Atlas/TavroAtlasNarrationPort.h"

#include "TavroSaga/Audio/TavroNarration.h"
#include "TavroSaga/Text/FormattedLine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tavro::saga {

FTavroAtlasNarrationPort GameNarrationPort() {
    FTavroAtlasNarrationPort Port;
    Port.Start = [](std::string_view Name, std::string_view Text) { return StartNarration(Name, Text); };
    Port.Stop = [] { StopNarration(); };
    Port.Pause = [] { return PauseNarration(); };
    Port.Resume = [] { return ResumeNarration(); };
    Port.IsEnabled = [] { return IsNarrationEnabled(); };
    Port.SetEnabled = [](bool bEnabled) {
        // Set before saving, so the save runs with the new state already in place.
        SetNarrationEnabled(bEnabled);
        SaveNarrationSettings();
    };
    Port.IsSupported = [] { return IsNarrationSupported(); };
    Port.IsSpeaking = [] { return IsNarrationSpeaking(); };
    Port.IsPaused = [] { return IsNarrationPaused(); };
    Port.IsAvailable = [](std::string_view Name) { return IsNarrationAvailable(Name); };
    Port.Duration = [](std::string_view Name) { return GetNarrationDuration(Name); };
    return Port;
}

std::string FormatNarrationPlayCaption(bool bEnabled, bool bAvailable, bool bOwnSpeaking, bool bPaused,
                                       float DurationSeconds, const FTavroAtlasKeyHints& Hints) {
    // The order of the tests is the order of precedence: narration switched off hides every other
    // state, and bPaused counts only while this page is the one being read.
    if (!bEnabled) {
        return AtlasKeyCaption("NARRATION OFF", "  ", Hints.PlayNarration);
    }
    if (!bAvailable) {
        return "NO NARRATION FOR THIS PAGE";
    }
    if (bOwnSpeaking) {
        return AtlasKeyCaption(bPaused ? "▶ RESUME" : "PAUSE", "  ", Hints.PauseNarration);
    }
    // Halves round up; a speech without a recording has no length.
    const double Rounded = std::isfinite(DurationSeconds) ? std::floor(DurationSeconds + 0.5) : 0.0;
    // The cap is applied before the cast, since a huge length would not fit 32 bits. The longest
    // caption time is 5999:59.
    const auto Seconds = static_cast<std::int32_t>(std::min(Rounded, 359999.0));
    if (Seconds <= 0) {
        return AtlasKeyCaption("▶ PLAY NARRATION", "  ", Hints.PlayNarration);
    }
    // A length of 124.5 seconds rounds to 125 and shows as 2:05; one of 0.4 rounds to 0 and took
    // the caption without a time above.
    return AtlasKeyCaption(FormatLine("▶ PLAY NARRATION · %d:%02d", {Seconds / 60, Seconds % 60}), "  ",
                           Hints.PlayNarration);
}

} // namespace tavro::saga
