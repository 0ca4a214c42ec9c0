#pragma once

#include "Rules/Retreat.h"
#include "World/HexCoord.h"
#include "World/KnownTileSet.h"

#include <cstdint>

namespace tavro {

enum class RetreatStatus : std::uint8_t {
    Planned = 0,
    Blocked = 1,
    Retreated = 2,
};

// A formation's standing order to fall back; at most one per unit, in unit id order.
struct RetreatOrder {
    EntityId unit = 0;
    EntityId owner = 0;
    HexCoord origin;
    HexCoord destination;
    // Fires at this health or lower; kLowestRetreatThreshold..kHighestRetreatThreshold.
    std::uint32_t threshold = 0;
    std::uint8_t status = 0; // RetreatStatus

    friend bool operator==(const RetreatOrder&, const RetreatOrder&) = default;
};

} // namespace tavro
