#pragma once

#include "World/HexCoord.h"

#include <cstdint>
#include <string>

namespace tavro::saga {

// A journey of a unit or settler party that outlives the turn.
struct FTavroStandingOrder {
    std::uint8_t Kind = 0; // 1 settler party journey, 2 unit journey
    tavro::HexCoord Destination;
    std::string JourneyTurnsText;
};

} // namespace tavro::saga
