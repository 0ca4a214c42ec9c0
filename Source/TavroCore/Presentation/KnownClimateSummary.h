#pragma once

#include "Foundation/EntityId.h"
#include "Foundation/Fixed.h"

#include <cstdint>

namespace tavro {
class SimulationState;
}

namespace tavro::presentation_detail_v4 {

// The climate of the tiles one polity has discovered; all zero when it knows none.
struct PresentationKnownClimateSummary {
    std::uint64_t knownTiles = 0;
    Fixed minimumTemperature;
    Fixed maximumTemperature;
    Fixed minimumRainfall;
    Fixed maximumRainfall;
    std::uint64_t riverTiles = 0;
    std::uint64_t class2Tiles = 0;

    friend bool operator==(const PresentationKnownClimateSummary&,
                           const PresentationKnownClimateSummary&) = default;
};

PresentationKnownClimateSummary knownClimateSummary(const SimulationState& state, EntityId polity,
                                                    bool polityExists);

} // namespace tavro::presentation_detail_v4
