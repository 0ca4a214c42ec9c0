/*
 * Chooses where a newly trained unit appears, or reports that there is no place for it. Land units
 * appear on the settlement's own hex and ships on a neighbouring ocean hex, each subject to
 * formation room. Nothing is changed, so validation and completion can ask the same question and
 * get the same answer for the same state.
 */
#include "Play/Settlements/ProjectDeployment.h"

#include "Play/Combat/FormationCapacity.h"
#include "Rules/AssaultSlots.h"
#include "Rules/SettlementProduction.h"
#include "Rules/UnitKinds.h"
#include "State/SimulationState.h"

#include <algorithm>

namespace tavro {
namespace {

// A kind missing from the unit kind table counts as land.
MovementDomain domainOfKind(std::uint8_t kind) {
    const UnitKindRow* row = findUnitKindRow(kind);
    return row != nullptr ? row->movementDomain : MovementDomain::Land;
}

bool holdsForeignUnit(const std::vector<Unit>& units, EntityId owner, HexCoord hex) {
    return std::any_of(units.begin(), units.end(),
                       [&](const Unit& unit) { return unit.location == hex && unit.ownerPolity != owner; });
}

// The settlement's own hex takes one unit beyond its slot's limit, and no more.
bool hasRoomBeyondLimit(const std::vector<Unit>& units, const Settlement& settlement, std::uint8_t kind) {
    const AssaultSlot slot = assaultSlotOfRole(kind);
    const MovementDomain domain = domainOfKind(kind);
    const auto count = std::count_if(units.begin(), units.end(), [&](const Unit& unit) {
        // Only the owner's units in the same domain and the same slot are counted, so a ship in
        // harbour does not use up a land unit's place.
        return unit.ownerPolity == settlement.ownerPolity && unit.location == settlement.location &&
               domainOfKind(unit.kind) == domain && assaultSlotOfRole(unit.kind) == slot;
    });
    // The count excludes the new unit, so equality still leaves the extra place: with a capacity
    // of 3, a count of 3 lets a fourth in and a count of 4 refuses a fifth.
    return static_cast<std::uint64_t>(count) <= formationSlotCapacity(slot);
}

} // namespace

std::optional<HexCoord> navalDeploymentHex(const WorldMap& map, const std::vector<Unit>& units,
                                           const Settlement& settlement, const UnitProjectRow& row,
                                           GameplayRevision revision) {
    std::optional<HexCoord> berth;
    std::uint64_t berthIndex = 0;
    for (const HexCoord hex : hexNeighbours(settlement.location)) {
        const std::optional<std::uint64_t> index = map.tileIndex(hex);
        // The index test comes first because the surface is dereferenced straight after it, and a
        // neighbour beyond the map edge has none.
        if (!index || map.surfaceAt(hex)->terrainClass != kTerrainOcean ||
            holdsForeignUnit(units, settlement.ownerPolity, hex) ||
            !hasFormationRoom(units, settlement.ownerPolity, hex, row.unitKind, revision, 0)) {
            continue;
        }
        // Taking the lowest tile index makes the choice independent of the order in which
        // neighbours are visited: with open berths at 40, 12 and 31, the ship goes to 12.
        if (!berth || *index < berthIndex) {
            berth = hex;
            berthIndex = *index;
        }
    }
    return berth;
}

std::optional<HexCoord> projectDeploymentHex(const WorldMap& map, const std::vector<Unit>& units,
                                             const Settlement& settlement, GameplayRevision revision,
                                             bool overLimit) {
    const UnitProjectRow* row = findUnitProjectRow(settlement.project);
    if (row == nullptr) {
        return std::nullopt;
    }
    if (row->domain == static_cast<std::uint32_t>(MovementDomain::Naval)) {
        // Ships leave here before overLimit is looked at, so the extra place is for land units
        // only.
        return navalDeploymentHex(map, units, settlement, *row, revision);
    }
    if (hasFormationRoom(units, settlement.ownerPolity, settlement.location, row->unitKind, revision, 0) ||
        (overLimit && hasRoomBeyondLimit(units, settlement, row->unitKind))) {
        return settlement.location;
    }
    return std::nullopt;
}

// The rival's settlements in a skirmish keep to the slot limit.
bool SimulationState::deploysOverLimit(const Settlement& settlement) const {
    // Outside a skirmish the owner is not compared, so every polity gets the extra place when the
    // revision allows it.
    return hasOverLimitDeployment(gameplayRevision()) &&
           (!skirmish() || settlement.ownerPolity == playerPolity());
}

} // namespace tavro
