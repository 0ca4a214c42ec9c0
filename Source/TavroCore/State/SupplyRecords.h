#pragma once

#include "Rules/Occupation.h"
#include "Rules/Supply.h"
#include "World/HexCoord.h"
#include "World/KnownTileSet.h"

#include <cstdint>
#include <vector>

namespace tavro {

enum class SupplyStatus : std::uint8_t {
    Supplied = 0,
    Strained = 1,
    CutOff = 2,
};

enum class SupplyReason : std::uint8_t {
    NotEvaluated = 0,
    WithinFullRange = 1,
    WithinStrainedRange = 2,
    NoSourceInRange = 3,
    NoSettlement = 4,
    NoAnchorForDomain = 5,
};

// A hex supply starts from: a land unit's settlement itself, or an Ocean neighbour of it for ships.
struct SupplyAnchor {
    HexCoord hex;
    EntityId settlement = 0;

    friend bool operator==(const SupplyAnchor&, const SupplyAnchor&) = default;
};

struct SupplyAnchors {
    std::vector<SupplyAnchor> anchors; // in settlement order, each settlement's in neighbour order
    bool hasSettlement = false;
};

// One unit's supply as the rules see it now; recomputed whenever asked.
struct UnitSupplyRecord {
    EntityId unit = 0;
    std::uint8_t domain = 1; // MovementDomain
    std::uint8_t status = static_cast<std::uint8_t>(SupplyStatus::CutOff);
    std::uint8_t reason = static_cast<std::uint8_t>(SupplyReason::NotEvaluated);
    std::uint8_t distance = kNoSupplyDistance;
    EntityId sourceSettlement = 0;
    std::uint8_t isolatedTurns = 0;
    std::uint8_t campSupplied = 0;
    HexCoord campLocation;
    std::uint16_t campStock = 0; // the camp's stock before this unit drew from it

    friend bool operator==(const UnitSupplyRecord&, const UnitSupplyRecord&) = default;
};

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
    HexCoord destination{};        // the camp, (0, 0) when idle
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

// What the caravan list shows for a caravan.
enum class SupplyCaravanCondition : std::uint8_t {
    Idle = 0,
    Delivering = 1,
    Returning = 2,
    Loading = 3,
    NeedsGold = 4,
    CampFull = 5,
    NoRoad = 6,
    SourceLost = 7,
};

struct SupplyCaravanStatus {
    SupplyCaravan caravan;
    HexCoord explorerLocation;
    std::uint16_t campStock = 0;
    std::uint8_t condition = 0; // SupplyCaravanCondition
    std::uint32_t turnsToNextStop = 0;
    std::vector<HexCoord> routeHexes; // the rest of the road

    friend bool operator==(const SupplyCaravanStatus&, const SupplyCaravanStatus&) = default;
};

} // namespace tavro
