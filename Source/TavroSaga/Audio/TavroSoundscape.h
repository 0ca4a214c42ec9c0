#pragma once

#include "TavroSaga/Audio/TavroAmbienceSample.h"

#include "Platform/World/Vectors.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tavro::platform {
class Actor;
class Voice;
} // namespace tavro::platform

namespace tavro::saga {

// Everything heard that no single action starts: the music, nine ambience beds following the land around
// the camera, one placed march loop per walking unit, and the ducking of the mix while narration speaks.
// Ending it stops all of its voices.
class UTavroSoundscape {
public:
    UTavroSoundscape();
    ~UTavroSoundscape();
    UTavroSoundscape(const UTavroSoundscape&) = delete;
    UTavroSoundscape& operator=(const UTavroSoundscape&) = delete;

    // The actor whose world the voices play in; without one (or without its world) nothing sounds.
    void Initialize(const platform::Actor* Owner);
    // An empty cue is silence; the old track fades out as the new one fades in.
    void SetMusic(std::string_view Cue, float FadeSeconds);
    void SetAmbienceSample(const FTavroAmbienceSample& Sample);
    // Keeps a unit's placed loop alive for this frame.
    void SetUnitLoop(std::uint64_t UnitId, std::string_view Cue, const platform::Vector3& Position,
                     float Volume);
    void Update(float DeltaSeconds);
    // A new voice of the cue, not yet playing; placed with the map's attenuation when spatial.
    std::unique_ptr<platform::Voice> CreateCueComponent(std::string_view Cue, bool bSpatial) const;

    // What is heard now, for the tests and the benchmarks.
    const std::string& GetCurrentMusicCue() const { return CurrentMusicCue; }
    const platform::Voice* GetCurrentMusic() const { return CurrentMusic.get(); }
    const platform::Voice* GetFadingMusic() const { return FadingMusic.get(); }
    float GetBedWeight(std::size_t Bed) const { return BedWeights[Bed]; }
    float GetBedTarget(std::size_t Bed) const { return BedTargets[Bed]; }
    const platform::Voice* GetBedComponent(std::size_t Bed) const { return BedComponents[Bed].get(); }
    bool HasUnitLoop(std::uint64_t UnitId) const { return Loops.contains(UnitId); }
    float GetUnitLoopVolume(std::uint64_t UnitId) const;
    const platform::Voice* GetUnitLoopComponent(std::uint64_t UnitId) const;

private:
    struct FUnitLoop {
        std::unique_ptr<platform::Voice> Component;
        std::string Cue;
        float Volume = 0;
        float Target = 0;
        bool bTouched = false;
    };

    void UpdateDucking(float DeltaSeconds);
    void UpdateBeds(float DeltaSeconds);
    void UpdateLoops(float DeltaSeconds);

    const platform::Actor* Owner = nullptr;
    std::unique_ptr<platform::Voice> CurrentMusic;
    std::unique_ptr<platform::Voice> FadingMusic;
    std::string CurrentMusicCue;
    std::array<std::unique_ptr<platform::Voice>, kTavroAmbienceBedCount> BedComponents;
    FTavroAmbienceWeights BedWeights{};
    FTavroAmbienceWeights BedTargets{};
    std::unordered_map<std::uint64_t, FUnitLoop> Loops;
};

// Where a bed starts in its loop, so the beds never line up: FNV-1a of the lower-cased name mod 20 s.
double AmbienceBedStartSeconds(std::string_view BedName);
// Where a unit's loop starts, always the same for the same unit: frac((id mod 97) x 0.137) x 8 s.
double UnitLoopStartSeconds(std::uint64_t UnitId);

} // namespace tavro::saga
