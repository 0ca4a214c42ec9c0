/*
 * Moves a poorly supplied unit toward its polity's nearest supply anchor, as far as this turn's
 * movement allows, and returns whether the move was accepted. The supply record decides whether to
 * go, the optional reach may rule the trip out early, and the planned path is cut to the steps the
 * unit can take now.
 */
#include "Play/Movement/RouteFinding.h"
#include "Play/Supply/SupplyAsks.h"
#include "Play/Supply/SupplyRules.h"
#include "Play/Supply/WithdrawalReach.h"
#include "Rules/RuleFeatures.h"
#include "Rules/UnitKinds.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <utility>

namespace tavro {
namespace {

// A unit at half health or without shot left is worth pulling back even from strained supply.
constexpr std::int32_t kNeedyHealthBelow = 50;

// Health 49 counts as needy and 50 does not. Empty ammunition counts only for kinds that use it.
bool isNeedy(const Unit& unit) {
    return unit.health < kNeedyHealthBelow || (unitKindUsesAmmunition(unit.kind) && unit.ammunition == 0);
}

} // namespace

bool SimulationState::withdrawToSupply(EntityId polity, EntityId unitId, RouteContext* context,
                                       SupplyAsks* supply, WithdrawalReach* reach) {
    if (!hasSupplyAndOccupation(gameplayRevision())) {
        return false;
    }
    const Unit* unit = findUnit(units(), unitId);
    if (unit == nullptr) {
        return false;
    }
    const UnitSupplyRecord record =
        supply != nullptr ? supplyRecordOfOneUnit(unitId, *supply) : supplyRecordOfOneUnit(unitId, context);
    const auto status = static_cast<SupplyStatus>(record.status);
    // A cut-off unit goes on from here whatever its health, while a strained one must be needy.
    if (status == SupplyStatus::Supplied || (status == SupplyStatus::Strained && !isNeedy(*unit))) {
        return false;
    }
    const bool naval = record.domain == static_cast<std::uint8_t>(MovementDomain::Naval);
    const SupplyAnchors anchors = supplyAnchors(worldMap(), settlements(), polity, naval);
    const SupplyAnchor* nearest = nullptr;
    std::uint32_t nearestDistance = 0;
    for (const SupplyAnchor& anchor : anchors.anchors) {
        const std::uint32_t distance = hexDistance(unit->location, anchor.hex);
        // Nearest is by hex distance, not by route cost. Ties go to the lower settlement id, so
        // the order of the anchors does not matter.
        if (nearest == nullptr || distance < nearestDistance ||
            (distance == nearestDistance && anchor.settlement < nearest->settlement)) {
            nearest = &anchor;
            nearestDistance = distance;
        }
    }
    if (nearest == nullptr || nearest->hex == unit->location) {
        return false;
    }
    // A unit the phase's floods found cut off from that place has no route there: the search is spared.
    const KnownTileSet* known = findKnownTileSet(std::as_const(*this).polityKnowledge(), polity);
    if (reach != nullptr && known != nullptr && unit->ownerPolity == polity &&
        !reach->mayReach(polity, *known, static_cast<MovementDomain>(unitKindMovementDomain(unit->kind)),
                         gameplayRevision(), nearest->hex, unit->location)) {
        return false;
    }
    const RouteResult plan = previewUnitPathWithContext(polity, unitId, nearest->hex, context);
    HexCoord target = unit->location;
    std::uint64_t spent = 0;
    for (const RouteStep& step : plan.path) {
        // Steps costing 2, 2 and 2 with 5 movement left stop at the second tile, with 4 spent. An
        // undiscovered tile ends the walk too, and if the first step fails the target stays the
        // unit's own hex and no command is sent.
        if (spent + step.cost > unit->currentMovement || !isHexDiscovered(polity, step.destination)) {
            break;
        }
        spent += step.cost;
        target = step.destination;
    }
    if (target == unit->location) {
        return false;
    }
    const CommandOutcome outcome = applyCommand(Command{polity, MoveUnitPayload{unitId, target}});
    return !outcome.rejection.has_value();
}

} // namespace tavro
