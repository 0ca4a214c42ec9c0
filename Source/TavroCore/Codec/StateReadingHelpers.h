#pragma once

#include "State/SimulationState.h"
#include "World/WorldMap.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tavro::state_codec {

// The terrain class of an on-map hex; 0 off the map.
inline std::uint8_t terrainAt(const WorldMap& map, HexCoord h) {
    const auto surface = map.surfaceAt(h);
    return surface ? surface->terrainClass : 0;
}

// Binary search of a list held strictly ascending by id.
template <typename Record> const Record* findById(const std::vector<Record>& records, EntityId id) {
    const auto it = std::lower_bound(records.begin(), records.end(), id,
                                     [](const Record& record, EntityId wanted) { return record.id < wanted; });
    return it != records.end() && it->id == id ? &*it : nullptr;
}

} // namespace tavro::state_codec
