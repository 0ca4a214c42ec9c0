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

enum class RetreatPlanStatus : std::uint8_t {
    Valid = 0,
    RulesOff = 1,
    NoSuchUnit = 2,
    NotTheIssuersUnit = 3,
    ThresholdOutOfRange = 4, // not above 0 and below the unit's health
    NoFallbackRoute = 5,     // the destination is the unit's own hex, or the move plan failed
};

// What checking a planned retreat found, for the order's validation and the player's preview.
struct RetreatPlanCheck {
    std::uint8_t status = static_cast<std::uint8_t>(RetreatPlanStatus::NoSuchUnit);
    std::uint8_t routeStatus = 1; // the move plan's RouteStatus, 1 until one is made
    EntityId issuer = 0;
    EntityId unit = 0;
    HexCoord location;
    HexCoord destination;
    std::uint32_t threshold = 0;
    std::uint32_t routeCost = 0;
    // The unit's current movement when it was judged, or what the move plan leaves of it.
    std::uint32_t movementLeft = 0;

    friend bool operator==(const RetreatPlanCheck&, const RetreatPlanCheck&) = default;
};

} // namespace tavro
