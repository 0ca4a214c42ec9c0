#pragma once

#include "Foundation/EntityId.h"
#include "World/HexCoord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavro::saga {

// The last route shown for a settler party or a unit, for the map to draw.
struct FTavroMovePreview {
    tavro::EntityId Mover = 0;
    tavro::HexCoord Start;
    tavro::HexCoord Destination;
    std::vector<tavro::HexCoord> RouteHexes; // the start, then every step
    std::vector<std::uint32_t> StepCosts;
    std::uint32_t RouteCost = 0;
    std::uint32_t MovementAvailable = 0;
    std::uint32_t SecondBudget = 0;
    std::uint32_t MovementLeft = 0;
    std::string Message;
    std::uint8_t Allowed = 0;
    std::uint8_t Estimate = 0;
};

} // namespace tavro::saga
