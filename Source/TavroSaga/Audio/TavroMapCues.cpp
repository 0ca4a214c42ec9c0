/*
 * Resolves a cue name to its sound and class and starts it as a positioned one-shot voice.
 */
#include "TavroSaga/Audio/TavroMapCues.h"

#include "TavroSaga/Audio/TavroAudioSettings.h"

#include "Platform/Audio/Voice.h"
#include "Platform/World/Actor.h"

namespace tavro::saga {

void PlayMapCue(const platform::Actor* worldContext, std::string_view cueName,
                const platform::Vector3& location, float volume) {
    const FTavroCueSound Cue = FindOrLoadSoundCue(cueName);
    // The world context is used for this check alone; the request itself carries the position and
    // attenuation but no actor.
    if (!Cue || worldContext == nullptr || worldContext->world() == nullptr) {
        return;
    }
    platform::VoiceStart Request;
    Request.sound = Cue.Sound;
    Request.soundClass = Cue.Class;
    Request.volume = volume;
    Request.position = location;
    Request.attenuation = GetMapSoundAttenuation();
    platform::playOneShot(std::move(Request));
}

} // namespace tavro::saga
