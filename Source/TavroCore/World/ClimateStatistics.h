/*
 * Holds the summary figures of one climate, comparable as a whole, and the function that computes
 * them.
 */
#pragma once

#include "Foundation/Fixed.h"

#include <cstdint>

namespace tavro {

class WorldClimate;
class WorldMap;

struct ClimateStatistics {
    Fixed minimumTemperature;
    Fixed maximumTemperature;
    Fixed minimumRainfall;
    Fixed maximumRainfall;
    std::uint64_t totalSourceRunoff = 0;
    // The highest value on one tile, not a sum.
    std::uint64_t largestAccumulatedRunoff = 0;
    std::uint64_t terminalOutlets = 0;
    // Counts class 1 only; class 2 tiles are not included here.
    std::uint64_t freshwaterTiles = 0;
    std::uint64_t freshwaterClass2Tiles = 0;

    friend bool operator==(const ClimateStatistics&, const ClimateStatistics&) = default;
};

// Validates the climate first and fails like the validator.
ClimateStatistics climateStatistics(const WorldMap& map, const WorldClimate& climate);

} // namespace tavro
