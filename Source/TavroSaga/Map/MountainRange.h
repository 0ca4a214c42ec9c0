#pragma once

#include "TavroSaga/Geometry/HexKeyedMaps.h"
#include "TavroSaga/Geometry/HexLayout.h"

#include <utility>
#include <vector>

namespace tavro::saga {

// Two adjacent hexes of a range, the first before the second in (q, r) order.
using MountainRidge = std::pair<HexCoord, HexCoord>;

// One connected range of known mountain hexes and the seeded shape its relief is drawn from.
struct MountainRange {
    std::vector<HexCoord> Hexes; // ascending (q, r)
    HexMap<MapPlaneVector> PeakCentres;
    HexMap<float> PeakHeights;
    HexMap<float> BaseHeights;
    std::vector<MountainRidge> Ridges; // ascending (A.q, A.r, B.q, B.r)
    HexMap<MapPlaneVector> RidgeAxes;  // (cos, sin) of each hex's main ridge direction

    float RidgeHeightScale = 0.0f;
    float BroadNoiseAmplitude = 0.0f;
    float FineNoiseAmplitude = 0.0f;
    float SnowLine = 0.0f;
    float PeakJitter = 0.0f;
    float SpurLengthScale = 0.0f;
    float GullyDepthScale = 0.0f;

    friend bool operator==(const MountainRange&, const MountainRange&) = default;
};

} // namespace tavro::saga
