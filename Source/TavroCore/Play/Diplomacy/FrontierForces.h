#pragma once

#include "Foundation/EntityId.h"
#include "World/HexCoord.h"

#include <cstdint>
#include <span>

namespace tavro {

enum class FrontierForceCategory : std::uint8_t {
    Settlement = 1,
    Explorer = 2,
    Unit = 3,
};

// Something one side has on the map, with how far it reaches and what it weighs.
struct FrontierForce {
    EntityId id = 0;
    HexCoord hex;
    std::uint32_t reach = 0;
    FrontierForceCategory category = FrontierForceCategory::Unit;
    std::uint8_t unitKind = 0; // UnitKind, units only
    std::uint64_t strength = 0;
};

// What the two sides bring to bear where their forces meet.
struct FrontierComparison {
    bool frontierContact = false;
    std::uint64_t ownFrontierStrength = 0;
    std::uint64_t otherFrontierStrength = 0;
    std::uint64_t ownCapturingStrength = 0;
    std::uint64_t otherCapturingStrength = 0;
    std::uint32_t ownSettlementsThreatened = 0;
    std::uint32_t otherSettlementsExposed = 0;
    std::uint32_t closeSettlementPairs = 0;

    friend bool operator==(const FrontierComparison&, const FrontierComparison&) = default;
};

// Forces in each other's reach engage, and engagement spreads through reach; the result does not depend
// on the order of either list.
FrontierComparison compareFrontierForces(std::span<const FrontierForce> own,
                                         std::span<const FrontierForce> other);

} // namespace tavro
