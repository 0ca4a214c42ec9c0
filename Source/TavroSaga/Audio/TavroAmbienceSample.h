#pragma once

#include "Presentation/PresentationSnapshotV9.h"
#include "World/HexCoord.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace tavro::saga {

// What the soundscape hears around the camera's view point: the zoom fraction 0..1 and the shares of the
// land around it.
struct FTavroAmbienceSample {
    float Zoom = 0;
    float OpenWaterShare = 0;
    float CoastShare = 0;
    float WoodedShare = 0;
    float OpenLandShare = 0;
    float RiverShare = 0;
    float SettlementNearness = 0;
    bool bNearestSettlementCoastal = false;
    bool bBattle = false;
};

// The ambience beds in the order the soundscape mixes them.
inline constexpr std::size_t kTavroAmbienceBedCount = 9;
inline constexpr std::array<std::string_view, kTavroAmbienceBedCount> TavroAmbienceBedNames = {
    "amb_shore", "amb_sea",   "amb_harbour", "amb_countryside", "amb_forest",
    "amb_wind",  "amb_river", "amb_town",    "amb_battle"};

using FTavroAmbienceWeights = std::array<float, kTavroAmbienceBedCount>;

// Each bed's target weight, in bed order: an empty sample leaves the faint wind (0.12) alone, and from full
// height only the sea and the wind remain.
FTavroAmbienceWeights ComputeAmbienceWeights(const FTavroAmbienceSample& Sample);

using FTavroBiomeClassifier = std::function<std::uint8_t(const presentation_v9::PresentationTile&)>;

// The known tiles and settlements around Center; Zoom is the zoom fraction 0..1, which widens the sample.
FTavroAmbienceSample SampleAmbience(const presentation_v9::PresentationSnapshot& Snapshot,
                                    tavro::HexCoord Center, float Zoom,
                                    const FTavroBiomeClassifier& ClassifyBiome);

} // namespace tavro::saga
