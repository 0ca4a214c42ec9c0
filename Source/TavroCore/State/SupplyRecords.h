#pragma once

#include "Rules/Occupation.h"
#include "Rules/Supply.h"
#include "World/HexCoord.h"
#include "World/KnownTileSet.h"

#include <cstdint>

namespace tavro {

// A unit cut off from supply; one per cut-off unit, in unit id order.
struct IsolationRecord {
    EntityId unit = 0;
    std::uint8_t turnsIsolated = 0; // 1..kMostTurnsIsolated

    friend bool operator==(const IsolationRecord&, const IsolationRecord&) = default;
};

// A captured settlement still recovering; at most one per settlement, in settlement id order.
struct OccupationRecord {
    EntityId settlement = 0;
    EntityId previousOwner = 0;
    std::uint64_t capturedTurn = 0;
    std::uint8_t recoveryTurns = 0; // 1..kRecoveryTurnsAfterCapture

    friend bool operator==(const OccupationRecord&, const OccupationRecord&) = default;
};

enum class CaravanPhase : std::uint8_t {
    Idle = 0,
    Outbound = 1,
    Returning = 2,
};

enum class CaravanAction : std::uint8_t {
    Trained = 0,
    RouteAssigned = 1,
    RouteCleared = 2,
    ProvisionsLoaded = 3,
    ProvisionsDelivered = 4,
    LostToEnemy = 5,
};

// The caravan state of a caravan explorer (same id); in explorer id order.
struct SupplyCaravan {
    EntityId caravan = 0;
    EntityId ownerPolity = 0;
    EntityId sourceSettlement = 0; // 0 when idle
    HexCoord destination;          // the camp, (0, 0) when idle
    std::uint16_t cargo = 0;       // 0..kCaravanCargoCapacity
    std::uint8_t phase = 0;        // CaravanPhase

    friend bool operator==(const SupplyCaravan&, const SupplyCaravan&) = default;
};

// At most one per owner and hex; ordered by owner, then r, then q.
struct SupplyCamp {
    EntityId ownerPolity = 0;
    HexCoord location;
    std::uint16_t stock = 0; // 0..kSupplyCampCapacity

    friend bool operator==(const SupplyCamp&, const SupplyCamp&) = default;
};

} // namespace tavro
