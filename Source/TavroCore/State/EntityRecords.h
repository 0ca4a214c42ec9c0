#pragma once

#include "State/StateEnums.h"
#include "World/HexCoord.h"
#include "World/KnownTileSet.h"

#include <cstdint>
#include <vector>

namespace tavro {

// The five kinds of entity that draw their ids from the state's one shared sequence. Each list is
// held strictly ascending by id.

struct Settlement {
    EntityId id = 0;
    HexCoord location;
    std::uint32_t population = 0;
    std::uint8_t focus = 0; // SettlementFocus
    std::uint32_t expansionProgress = 0;
    EntityId ownerPolity = 0;
    std::uint32_t defense = 0;
    std::uint8_t project = 0; // SettlementProject, 0 none
    std::uint32_t projectProgress = 0;
    bool storehouseMarker = false;
    bool monumentMarker = false;
    std::uint32_t storedFood = 0;
    std::vector<HexCoord> farms; // strictly ascending by r, then q
    std::uint8_t happiness = 0;  // 0..kMaxHappiness
    bool marketMarker = false;
    std::uint32_t productionReserve = 0; // 0..kMaxProductionReserve

    friend bool operator==(const Settlement&, const Settlement&) = default;
};

// Population group association kinds.
inline constexpr std::uint8_t kUnsettledGroup = 0;
inline constexpr std::uint8_t kFoundingGroup = 1; // the founding population of its associated settlement

struct PopulationGroup {
    EntityId id = 0;
    HexCoord location;
    std::uint32_t size = 0;
    std::uint8_t cultureTag = 0;
    std::uint8_t occupationClass = 0;
    std::uint8_t associationKind = 0;
    EntityId associatedSettlement = 0; // 0 for an unsettled group

    friend bool operator==(const PopulationGroup&, const PopulationGroup&) = default;
};

struct Polity {
    EntityId id = 0;
    std::uint8_t civilization = 0; // CivilizationKind

    friend bool operator==(const Polity&, const Polity&) = default;
};

// A settler party, or a supply caravan when the caravan list holds a record with its id.
struct Explorer {
    EntityId id = 0;
    EntityId ownerPolity = 0;
    HexCoord location;
    std::uint32_t currentMovement = 0;
    EntityId band = 0; // the carried population group, 0 for none

    friend bool operator==(const Explorer&, const Explorer&) = default;
};

struct Unit {
    EntityId id = 0;
    EntityId ownerPolity = 0;
    HexCoord location;
    std::uint8_t kind = 0; // UnitKind
    std::uint32_t strength = 0;
    std::int32_t health = 0;
    std::uint32_t currentMovement = 0;
    std::uint8_t posture = kPostureNone;
    std::uint8_t ammunition = 0;
    std::uint8_t reactions = 0;
    std::uint8_t attacks = 0;
    bool movedMarker = false;

    friend bool operator==(const Unit&, const Unit&) = default;
};

} // namespace tavro
