#pragma once

#include "State/SimulationState.h"
#include "World/WorldMap.h"

#include <cstdint>

namespace tavro::state_codec {

// The terrain class of an on-map hex; 0 off the map.
inline std::uint8_t terrainAt(const WorldMap& map, HexCoord h) {
    const auto surface = map.surfaceAt(h);
    return surface ? surface->terrainClass : 0;
}

} // namespace tavro::state_codec
