#pragma once

#include "Presentation/PresentationSnapshotV9.h"
#include "World/HexCoord.h"

#include <cstdint>
#include <functional>

namespace tavro::saga {

// What the soundscape hears around the camera's view point.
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

using FTavroBiomeClassifier = std::function<std::uint8_t(const presentation_v9::PresentationTile&)>;

// The known tiles and settlements around Center; Zoom is the zoom fraction 0..1, which widens the sample.
FTavroAmbienceSample SampleAmbience(const presentation_v9::PresentationSnapshot& Snapshot,
                                    tavro::HexCoord Center, float Zoom,
                                    const FTavroBiomeClassifier& ClassifyBiome);

} // namespace tavro::saga
