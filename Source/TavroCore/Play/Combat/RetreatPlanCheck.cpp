/*
 * Works out whether a planned retreat would be valid and reports the findings in a
 * RetreatPlanCheck without changing the state. The checks run from cheap to costly, and each early
 * return hands back the fields filled in so far.
 */
#include "Play/Movement/RouteFinding.h"
#include "Rules/RuleFeatures.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <cstdint>

namespace tavro {

RetreatPlanCheck SimulationState::checkRetreatPlan(EntityId issuer, EntityId unitId, HexCoord destination,
                                                   std::uint32_t threshold) const {
    RetreatPlanCheck check;
    check.issuer = issuer;
    check.unit = unitId;
    check.destination = destination;
    check.threshold = threshold;
    if (!hasTacticalRetreat(gameplayRevision())) {
        check.status = static_cast<std::uint8_t>(RetreatPlanStatus::RulesOff);
        return check;
    }
    const Unit* unit = findUnit(units(), unitId);
    // For a missing unit the status stays at the value RetreatPlanCheck starts with.
    if (unit == nullptr) {
        return check;
    }
    check.location = unit->location;
    check.movementLeft = unit->currentMovement;
    if (unit->ownerPolity != issuer) {
        check.status = static_cast<std::uint8_t>(RetreatPlanStatus::NotTheIssuersUnit);
        return check;
    }
    // At health 10 a threshold of 10 is refused and 9 passes this upper bound. Comparing both as
    // signed 64-bit values avoids a mix of signed and unsigned.
    if (threshold < kLowestRetreatThreshold || std::int64_t{threshold} >= std::int64_t{unit->health}) {
        check.status = static_cast<std::uint8_t>(RetreatPlanStatus::ThresholdOutOfRange);
        return check;
    }
    const RouteResult plan =
        planUnitMove(issuer, MoveUnitPayload{.unit = unit->id, .destination = destination});
    check.routeStatus = plan.status;
    check.routeCost = plan.cost;
    check.movementLeft = plan.movementLeft;
    const bool reachable = plan.status == static_cast<std::uint8_t>(RouteStatus::Found);
    // Staying in place is no retreat, so a route found to the unit's own hex still counts as no
    // fallback.
    check.status = static_cast<std::uint8_t>(reachable && destination != unit->location
                                                 ? RetreatPlanStatus::Valid
                                                 : RetreatPlanStatus::NoFallbackRoute);
    return check;
}

} // namespace tavro
