#pragma once

#include "Foundation/EntityId.h"
#include "World/HexCoord.h"

#include <cstdint>

namespace tavro::saga {

// The first thing that needs the player before the turn ends: 0 none, 1 choose production, 2 clear
// deployment space, 3 unit needs orders, 4 party needs orders, 5 choose research, 6 settlement tile over
// its unit limit.
struct FTavroTurnReminder {
    std::uint8_t Kind = 0;
    tavro::EntityId Id = 0;
    tavro::HexCoord Hex;
};

} // namespace tavro::saga
