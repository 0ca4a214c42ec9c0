#pragma once

#include "Rules/UnitKinds.h"
#include "State/EntityRecords.h"

namespace tavro {

// A unit fresh from muster: its kind's strength, movement, ammunition and budgets, at full health. A kind
// missing from the unit kind table gets 0 for each of them.
inline Unit newUnitRecord(EntityId id, EntityId owner, HexCoord location, std::uint8_t k) {
    Unit unit;
    unit.id = id;
    unit.ownerPolity = owner;
    unit.location = location;
    unit.kind = k;
    unit.strength = unitKindStrength(k);
    unit.health = kMaxUnitHealth;
    unit.currentMovement = unitKindMovement(k);
    unit.posture = kPostureNone;
    unit.ammunition = unitKindAmmunition(k);
    unit.reactions = unitKindReactionBudget(k);
    unit.attacks = unitKindActionBudget(k);
    unit.movedMarker = false;
    return unit;
}

inline Unit newUnitRecord(EntityId id, EntityId owner, HexCoord location, UnitKind kind) {
    return newUnitRecord(id, owner, location, static_cast<std::uint8_t>(kind));
}

} // namespace tavro
