#pragma once

#include "Foundation/Fixed.h"
#include "World/HexCoord.h"

#include <cstdint>

namespace tavro {

// One tile entered by a route, in order from the start (excluded) to the destination (included).
struct RouteStep {
    HexCoord destination;
    std::uint32_t cost = 0;
    Fixed elevationChange; // destination elevation minus origin elevation
    bool steep = false;

    friend bool operator==(const RouteStep&, const RouteStep&) = default;
};

} // namespace tavro
