#pragma once

#include "TavroSaga/Audio/TavroAmbienceSample.h"

#include "Presentation/PresentationSnapshotV9.h"
#include "World/HexCoord.h"

#include <cstdint>
#include <functional>

namespace tavro::saga {

using FTavroBiomeClassifier = std::function<std::uint8_t(const presentation_v9::PresentationTile&)>;

// The known tiles and settlements around Center; Zoom is the zoom fraction 0..1, which widens the sample.
FTavroAmbienceSample SampleAmbience(const presentation_v9::PresentationSnapshot& Snapshot,
                                    tavro::HexCoord Center, float Zoom,
                                    const FTavroBiomeClassifier& ClassifyBiome);

} // namespace tavro::saga
