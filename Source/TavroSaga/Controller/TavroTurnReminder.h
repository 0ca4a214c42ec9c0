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

    friend bool operator==(const FTavroTurnReminder&, const FTavroTurnReminder&) = default;
};

namespace reminder {
inline constexpr std::uint8_t None = 0;
inline constexpr std::uint8_t ChooseProduction = 1;
inline constexpr std::uint8_t ClearDeploymentSpace = 2;
inline constexpr std::uint8_t UnitNeedsOrders = 3;
inline constexpr std::uint8_t PartyNeedsOrders = 4;
inline constexpr std::uint8_t ChooseResearch = 5;
inline constexpr std::uint8_t CrowdedTile = 6;
} // namespace reminder

} // namespace tavro::saga
