/*
 * Fills the record with lambdas that forward to the process-wide narration functions. They capture
 * nothing, so copies of the record stay valid and all act on the same narration, and a caller can
 * replace any single entry.
 */
#include "TavroSaga/Audio/TavroNarrationControls.h"

#include "TavroSaga/Audio/TavroNarration.h"

namespace tavro::saga {

FTavroNarrationControls MakeNarrationControls() {
    FTavroNarrationControls Controls;
    Controls.IsEnabled = [] { return IsNarrationEnabled(); };
    Controls.IsSupported = [] { return IsNarrationSupported(); };
    Controls.IsPaused = [] { return IsNarrationPaused(); };
    Controls.Start = [](std::string_view Name, std::string_view Text) { return StartNarration(Name, Text); };
    Controls.Stop = [] { StopNarration(); };
    Controls.Pause = [] { return PauseNarration(); };
    Controls.Resume = [] { return ResumeNarration(); };
    Controls.SetEnabled = [](bool bEnabled) { SetNarrationEnabled(bEnabled); };
    return Controls;
}

} // namespace tavro::saga
