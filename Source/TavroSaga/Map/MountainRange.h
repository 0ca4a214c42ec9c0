#pragma once

#include "TavroSaga/Map/HexKeyedMaps.h"
#include "TavroSaga/Map/HexLayout.h"

#include <utility>
#include <vector>

namespace tavro::saga {

// One connected range of known mountain hexes with its seeded shape; the mountain surfaces are built
// from it.
struct MountainRange {
    std::vector<HexCoord> Hexes; // ascending (q, then r)
    HexMap<MapPlaneVector> PeakCentres;
    HexMap<float> PeakHeights;
    HexMap<float> BaseHeights;
    std::vector<std::pair<HexCoord, HexCoord>> Ridges;
    HexMap<MapPlaneVector> RidgeAxes; // (cos, sin) of the main ridge direction
    float RidgeHeightScale = 0.0f;
    float BroadNoiseAmplitude = 0.0f;
    float FineNoiseAmplitude = 0.0f;
    float SnowLine = 0.0f;
    float PeakJitter = 0.0f;
    float SpurLengthScale = 0.0f;
    float GullyDepthScale = 0.0f;
};

} // namespace tavro::saga
