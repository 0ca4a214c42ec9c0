#pragma once

#include "Rules/UnitKinds.h"
#include "State/EntityRecords.h"

namespace tavro {

// A unit fresh from muster: its kind's strength, movement, ammunition and budgets, at full health.
inline Unit newUnit(EntityId id, EntityId owner, HexCoord location, UnitKind kind) {
    const auto k = static_cast<std::uint8_t>(kind);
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

} // namespace tavro
