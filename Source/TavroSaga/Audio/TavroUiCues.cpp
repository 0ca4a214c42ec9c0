/*
 * Looks a cue up by name and hands its sound, class and volume to the platform as a single voice.
 */
#include "TavroSaga/Audio/TavroUiCues.h"

#include "TavroSaga/Audio/TavroAudioSettings.h"

#include "Platform/Audio/Voice.h"
#include "Platform/World/Actor.h"

namespace tavro::saga {

void PlayUiCue(const platform::Actor* WorldContext, std::string_view CueName, float VolumeMultiplier) {
    const FTavroCueSound Cue = FindOrLoadSoundCue(CueName);
    if (!Cue || WorldContext == nullptr || WorldContext->world() == nullptr) {
        return;
    }
    // No place or actor is set, so the context serves only as the test above.
    platform::VoiceStart Request;
    Request.sound = Cue.Sound;
    Request.soundClass = Cue.Class;
    Request.volume = VolumeMultiplier;
    platform::playOneShot(std::move(Request));
}

} // namespace tavro::saga
