/*
 * Decides whether a hex has a free place for a unit kind by counting the owner's units there that
 * share both its assault slot and its movement domain. Units of another slot, domain or owner use
 * up no room.
 */
#include "Play/Combat/FormationCapacity.h"

#include "Rules/RuleFeatures.h"
#include "Rules/UnitKinds.h"

namespace tavro {
namespace {

// A kind missing from the table counts as land.
MovementDomain domainOfKind(std::uint8_t kind) {
    const UnitKindRow* row = findUnitKindRow(kind);
    return row != nullptr ? row->movementDomain : MovementDomain::Land;
}

} // namespace

bool hasFormationRoom(const std::vector<Unit>& units, EntityId owner, HexCoord hex, std::uint8_t kind,
                      GameplayRevision revision, EntityId excludedUnit) {
    if (!hasOrganizedWarfare(revision)) {
        return true;
    }
    const AssaultSlot slot = assaultSlotOfRole(kind);
    const MovementDomain domain = domainOfKind(kind);
    const std::uint32_t capacity = formationSlotCapacity(slot);
    std::uint32_t count = 0;
    for (const Unit& unit : units) {
        // Counting stops once the hex is full, since further matches cannot change the answer. A
        // capacity of zero gives no room at once.
        if (count >= capacity) {
            break;
        }
        if (unit.id != excludedUnit && unit.ownerPolity == owner && unit.location == hex &&
            domainOfKind(unit.kind) == domain && assaultSlotOfRole(unit.kind) == slot) {
            ++count;
        }
    }
    return count < capacity;
}

} // namespace tavro
