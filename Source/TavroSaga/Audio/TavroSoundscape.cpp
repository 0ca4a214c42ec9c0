/*
 * Keeps the lasting sounds of the game running and levels them frame by frame. SetMusic starts its
 * fades at once, while SetAmbienceSample and SetUnitLoop set targets that Update moves toward at
 * fixed rates per second. Update eases the narration ducking first, then the beds, then the unit
 * loops, making bed voices when they become audible and dropping bed and loop voices once they
 * have faded. A unit's loop holds only while SetUnitLoop is called again before each Update, since
 * Update clears the mark that call leaves.
 */
#include "TavroSaga/Audio/TavroSoundscape.h"

#include "TavroSaga/Audio/TavroAudioSettings.h"
#include "TavroSaga/Audio/TavroNarration.h"

#include "Platform/Audio/Voice.h"
#include "Platform/World/Actor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace tavro::saga {
namespace {

// Quiet voices keep playing at this floor instead of being restarted.
constexpr float FloorVolume = 0.001f;
// Change of level per second: a full bed fade takes 2 s, a march loop rises in 0.25 s and dies in
// 0.4 s, and ducking comes in over a third of a second but lets go over a whole one.
constexpr float BedRatePerSecond = 0.5f;
constexpr float LoopRisePerSecond = 4.0f;
constexpr float LoopFallPerSecond = 2.5f;
constexpr float DuckRisePerSecond = 3.0f;
constexpr float DuckFallPerSecond = 1.0f;
constexpr std::uint64_t BedStartSpreadSeconds = 20;

float StepToward(float Current, float Target, float MostStep) {
    if (Current < Target) {
        return std::min(Target, Current + MostStep);
    }
    return std::max(Target, Current - MostStep);
}

} // namespace

double AmbienceBedStartSeconds(std::string_view BedName) {
    std::uint64_t Hash = 0xcbf29ce484222325ull;
    for (char c : BedName) {
        Hash ^= static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
        Hash *= 0x100000001b3ull;
    }
    return static_cast<double>(Hash % BedStartSpreadSeconds);
}

// Unit 10 gives 1.37 turns, and the 0.37 left over x 8 is 2.96 s; ids 97 apart share a start.
double UnitLoopStartSeconds(std::uint64_t UnitId) {
    const double Turns = static_cast<double>(UnitId % 97) * 0.137;
    return (Turns - std::floor(Turns)) * 8.0;
}

UTavroSoundscape::UTavroSoundscape() = default;
UTavroSoundscape::~UTavroSoundscape() = default;

void UTavroSoundscape::Initialize(const platform::Actor* InOwner) {
    Owner = InOwner;
}

std::unique_ptr<platform::Voice> UTavroSoundscape::CreateCueComponent(std::string_view Cue,
                                                                      bool bSpatial) const {
    const FTavroCueSound Sound = FindOrLoadSoundCue(Cue);
    if (!Sound || Owner == nullptr || Owner->world() == nullptr) {
        return nullptr;
    }
    auto Component = std::make_unique<platform::Voice>(Sound.Sound, Sound.Class);
    if (bSpatial) {
        Component->setPlacement(GetMapSoundAttenuation(), {});
    }
    return Component;
}

void UTavroSoundscape::SetMusic(std::string_view Cue, float FadeSeconds) {
    if (Cue == CurrentMusicCue) {
        return;
    }
    // Moving the voice out leaves CurrentMusic null, so an empty cue, or one without a sound, ends
    // in silence. Only one track can be fading: a second change during a fade replaces the older
    // voice.
    FadingMusic = std::move(CurrentMusic);
    if (FadingMusic != nullptr) {
        FadingMusic->fadeOut(FadeSeconds, 0.0f);
    }
    // Stored even when no voice can be made, so repeating the same cue does not try again.
    CurrentMusicCue = std::string(Cue);
    if (!Cue.empty()) {
        CurrentMusic = CreateCueComponent(Cue, false);
        if (CurrentMusic != nullptr) {
            CurrentMusic->fadeIn(FadeSeconds, 1.0f, 0.0);
        }
    }
}

void UTavroSoundscape::SetAmbienceSample(const FTavroAmbienceSample& Sample) {
    BedTargets = ComputeAmbienceWeights(Sample);
}

void UTavroSoundscape::SetUnitLoop(std::uint64_t UnitId, std::string_view Cue,
                                   const platform::Vector3& Position, float Volume) {
    auto [Entry, bNew] = Loops.try_emplace(UnitId);
    FUnitLoop& Loop = Entry->second;
    Loop.bTouched = true;
    // A changed cue starts from silence with a new voice; an unchanged one keeps its voice, and
    // only position and target move.
    if (bNew || Loop.Cue != Cue) {
        Loop.Component = CreateCueComponent(Cue, true);
        Loop.Cue = std::string(Cue);
        Loop.Volume = 0.0f;
        if (Loop.Component != nullptr) {
            Loop.Component->setPosition(Position);
            Loop.Component->setVolume(FloorVolume);
            Loop.Component->play(UnitLoopStartSeconds(UnitId));
        }
    }
    if (Loop.Component != nullptr) {
        Loop.Component->setPosition(Position);
    }
    // NaN would pass through clamp and stick in the stored volume, so non-finite input counts as
    // silence.
    Loop.Target = std::isfinite(Volume) ? std::clamp(Volume, 0.0f, 1.0f) : 0.0f;
}

float UTavroSoundscape::GetUnitLoopVolume(std::uint64_t UnitId) const {
    const auto Found = Loops.find(UnitId);
    return Found == Loops.end() ? 0.0f : Found->second.Volume;
}

const platform::Voice* UTavroSoundscape::GetUnitLoopComponent(std::uint64_t UnitId) const {
    const auto Found = Loops.find(UnitId);
    return Found == Loops.end() ? nullptr : Found->second.Component.get();
}

void UTavroSoundscape::Update(float DeltaSeconds) {
    // A negative or NaN step fails the comparison and becomes zero.
    const float Dt = DeltaSeconds > 0.0f ? DeltaSeconds : 0.0f;
    UpdateDucking(Dt);
    UpdateBeds(Dt);
    UpdateLoops(Dt);
}

void UTavroSoundscape::UpdateDucking(float Dt) {
    const float Target = IsNarrationSpeaking() && !IsNarrationPaused() ? 1.0f : 0.0f;
    const float Current = GetAudioDucking();
    const float Rate = Target > Current ? DuckRisePerSecond : DuckFallPerSecond;
    SetAudioDucking(StepToward(Current, Target, Rate * Dt));
}

void UTavroSoundscape::UpdateBeds(float Dt) {
    for (std::size_t Bed = 0; Bed < kTavroAmbienceBedCount; ++Bed) {
        const float Target = BedTargets[Bed];
        const float Weight = StepToward(BedWeights[Bed], Target, BedRatePerSecond * Dt);
        BedWeights[Bed] = Weight;
        std::unique_ptr<platform::Voice>& Component = BedComponents[Bed];
        // The voice is made only once the bed is audible; if that fails, it is tried again on each
        // update while the weight stays above the floor.
        if (Component == nullptr && Weight > FloorVolume) {
            Component = CreateCueComponent(TavroAmbienceBedNames[Bed], false);
            if (Component != nullptr) {
                Component->play(AmbienceBedStartSeconds(TavroAmbienceBedNames[Bed]));
            }
        }
        if (Component != nullptr) {
            Component->setVolume(std::max(Weight, FloorVolume));
            // The target test keeps the voice of a bed that is quiet but still wanted.
            if (Weight <= FloorVolume && Target <= 0.0f) {
                Component.reset();
            }
        }
    }
}

void UTavroSoundscape::UpdateLoops(float Dt) {
    for (auto Entry = Loops.begin(); Entry != Loops.end();) {
        FUnitLoop& Loop = Entry->second;
        if (Loop.bTouched) {
            Loop.Volume = StepToward(Loop.Volume, Loop.Target, LoopRisePerSecond * Dt);
        } else {
            Loop.Volume = std::max(0.0f, Loop.Volume - LoopFallPerSecond * Dt);
        }
        if (Loop.Component != nullptr) {
            Loop.Component->setVolume(std::max(Loop.Volume, FloorVolume));
        }
        if (!Loop.bTouched && Loop.Volume <= 0.0f) {
            Entry = Loops.erase(Entry);
            continue;
        }
        // Cleared so that the unit has to be set again before the next update; missing one already
        // starts the fall.
        Loop.bTouched = false;
        ++Entry;
    }
}

} // namespace tavro::saga
