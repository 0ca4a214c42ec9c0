/*
 * Builds two lists about the player's units: what each can do now, and what rest and supply will
 * do to it. The session methods decode the state, pass it with the player's polity to a free
 * function, and turn any exception into a failed status. For details, a first pass counts stacks
 * and a second builds the entries. For forecasts, the supply records are computed once for the
 * whole polity and then matched to units by id. Both follow the campaign's gameplay revision, so
 * older campaigns keep their own rules.
 */
#include "Play/Supply/SupplyRules.h"
#include "Rules/AssaultSlots.h"
#include "Rules/RuleFeatures.h"
#include "Rules/Supply.h"
#include "Rules/UnitKinds.h"
#include "Rules/UnitPosture.h"
#include "Session/CampaignSession.h"
#include "Session/RealmQueryBuild.h"
#include "Session/SessionQueryAccess.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

namespace tavro {
namespace {

using StackKey = std::tuple<std::uint8_t, std::uint8_t, std::uint64_t>; // slot, domain, packed hex

// Units share a stack when assault slot, movement domain and hex all agree, so a land and a naval
// unit on one hex are counted apart.
StackKey stackKeyOf(const Unit& unit) {
    return {static_cast<std::uint8_t>(assaultSlotOfRole(unit.kind)), unitKindMovementDomain(unit.kind),
            unit.location.packed()};
}

UnitDetails detailsOf(const SimulationState& state, const Unit& unit,
                      const std::map<StackKey, std::uint8_t>& stacks) {
    const GameplayRevision revision = state.gameplayRevision();
    const bool actionRules = hasSkirmisherTactics(revision);
    const bool usesAmmunition = actionRules && unitKindUsesAmmunition(unit.kind);
    // A unit with this trait that has moved cannot fire, which blocks the attack flag below.
    const bool mustDeploy = hasSiegeWarfare(revision) &&
                            unitKindHasTrait(unit.kind, UnitTrait::DeployBeforeFiring) && unit.movedMarker;
    UnitDetails details;
    details.unit = unit.id;
    details.kind = unit.kind;
    details.actionRules = actionRules ? 1 : 0;
    details.usesAmmunition = usesAmmunition ? 1 : 0;
    if (usesAmmunition) {
        details.ammunition = unit.ammunition;
        details.ammunitionCapacity = unitKindAmmunition(unit.kind);
    }
    if (actionRules) {
        details.attacksLeft = unit.attacks;
        details.attackBudget = unitKindActionBudget(unit.kind);
        details.reactionsLeft = unit.reactions;
        details.reactionBudget = unitKindReactionBudget(unit.kind);
        details.moved = unit.movedMarker ? 1 : 0;
        // Under the action rules an attack needs an attack left, movement left, a round if the
        // kind uses ammunition, and no pending deployment. A unit with 1 attack but 0 movement
        // therefore shows 0.
        details.canAttack = unit.attacks > 0 && unit.currentMovement > 0 &&
                                    (!usesAmmunition || unit.ammunition > 0) && !mustDeploy
                                ? 1
                                : 0;
    } else {
        details.canAttack = unit.currentMovement > 0 ? 1 : 0;
    }
    // Stays 0 for kinds that use no ammunition, although their reported count is also 0.
    details.outOfAmmunition = usesAmmunition && unit.ammunition == 0 ? 1 : 0;
    details.mustDeploy = mustDeploy ? 1 : 0;
    details.location = unit.location.packed();
    if (hasOrganizedWarfare(revision)) {
        const AssaultSlot slot = assaultSlotOfRole(unit.kind);
        details.stackingRules = 1;
        details.roleClass = static_cast<std::uint8_t>(slot);
        // The lookup throws on an absent key, so the map must have been counted from the same
        // units with the same key function. The count includes the unit itself and is therefore at
        // least 1.
        details.stackCount = stacks.at(stackKeyOf(unit));
        details.slotCapacity = static_cast<std::uint8_t>(formationSlotCapacity(slot));
    }
    details.retreatRules = hasTacticalRetreat(revision) ? 1 : 0;
    // Offers the payload's default threshold to a unit without an order; a standing order found
    // below replaces the whole record.
    details.retreatOrder.threshold = PlanRetreatPayload{}.threshold;
    for (const RetreatOrder& order : state.retreatOrders()) {
        if (order.unit == unit.id) {
            details.hasRetreatOrder = 1;
            details.retreatOrder = order;
        }
    }
    return details;
}

// Limits healing to the health that is missing: a unit 3 points below the maximum with 10 points
// of healing gets 3. A unit at or above the maximum gets 0, because a negative difference is
// raised to zero before the unsigned cast.
std::uint32_t healingUpTo(const Unit& unit, std::uint32_t healing) {
    const std::int64_t missing = std::max<std::int64_t>(0, std::int64_t{kMaxUnitHealth} - unit.health);
    return static_cast<std::uint32_t>(std::min<std::int64_t>(missing, healing));
}

// The health isolation takes at the next upkeep: the count the upkeep would store decides it, and it
// never takes the last point.
std::int32_t nextIsolationLoss(const Unit& unit, std::uint8_t turnsIsolated) {
    // Adds the coming turn but stops at the maximum, so the 8-bit count cannot wrap to 0 and make
    // a long-isolated unit look freshly cut off.
    const std::uint8_t turns = turnsIsolated >= kMostTurnsIsolated
                                   ? kMostTurnsIsolated
                                   : static_cast<std::uint8_t>(turnsIsolated + 1);
    if (turns < kTurnsIsolatedBeforeAttrition) {
        return 0;
    }
    // Health less one is the most that can be lost: a unit with 5 points loses at most 4, and one
    // with 1 point loses none.
    return std::clamp(unit.health - 1, 0, kIsolationAttrition);
}

// Forecasts healing, ammunition and isolation for one unit. The supply pointer may be null only
// under revisions without the supply rules.
RestForecast restForecastOf(const SimulationState& state, const Unit& unit, const UnitSupplyRecord* supply) {
    const GameplayRevision revision = state.gameplayRevision();
    const std::uint8_t capacity = hasSkirmisherTactics(revision) ? unitKindAmmunition(unit.kind) : 0;
    // Compared before subtracting, since a unit holding more than its capacity would otherwise
    // wrap to a large 8-bit number.
    const std::uint8_t missing =
        capacity > unit.ammunition ? static_cast<std::uint8_t>(capacity - unit.ammunition) : 0;
    RestForecast forecast;
    forecast.unit = unit.id;
    forecast.kind = unit.kind;
    // The older rules know no supply, so healing depends on posture alone, the full shortfall of
    // ammunition is shown, and the supply fields keep their defaults.
    if (!hasSupplyAndOccupation(revision)) {
        const bool resting = unit.posture == kPostureResting;
        forecast.healInPosture = healingUpTo(unit, resting ? kRestingHealingShown : kUnrestedHealing);
        forecast.healWhenResting = healingUpTo(unit, kRestingHealingShown);
        forecast.ammunitionRestored = missing;
        return forecast;
    }
    // Under the supply rules a missing record is a broken assumption, so the whole query fails
    // instead of showing a unit as supplied.
    if (supply == nullptr) {
        throw std::logic_error("the supply rules gave no record of a unit of the polity");
    }
    const bool naval = unitKindMovementDomain(unit.kind) == static_cast<std::uint8_t>(MovementDomain::Naval);
    forecast.supplyRules = 1;
    forecast.supplyStatus = supply->status;
    forecast.isolationCause = supply->reason;
    forecast.routeTiles = supply->distance;
    forecast.suppliedRange = naval ? kNavalFullSupplyRange : kLandFullSupplyRange;
    forecast.strainedRange = naval ? kNavalMostSupplyRange : kLandMostSupplyRange;
    forecast.supplySource = supply->sourceSettlement;
    forecast.isolationTurns = supply->isolatedTurns;
    // One less than the threshold, because the loss is judged on the count after the coming
    // upkeep. With a threshold of 3 the grace would be 2: stored counts of 0 and 1 cost nothing,
    // and a count of 2 becomes 3 and costs health.
    forecast.graceTurns = kTurnsIsolatedBeforeAttrition - 1;
    if (supply->status == static_cast<std::uint8_t>(SupplyStatus::CutOff)) {
        forecast.nextUpkeepLoss = nextIsolationLoss(unit, supply->isolatedTurns);
    }
    // The first figure uses the unit's present posture and the second assumes resting, so the game
    // can show what resting would gain.
    forecast.healInPosture =
        healingUpTo(unit, state.restHealing(unit.ownerPolity, supply->status, unit.posture));
    forecast.healWhenResting =
        healingUpTo(unit, state.restHealing(unit.ownerPolity, supply->status, kPostureResting));
    // The resupply depends on supply status, and the smaller value keeps the unit within its
    // capacity.
    forecast.ammunitionRestored = std::min(missing, ammunitionResupply(supply->status, capacity));
    forecast.suppliedByCamp = supply->campSupplied;
    forecast.campQ = supply->campLocation.q;
    forecast.campR = supply->campLocation.r;
    forecast.provisions = supply->campStock;
    return forecast;
}

} // namespace

std::vector<RestForecast> restForecastsOf(const SimulationState& state, EntityId player) {
    std::vector<UnitSupplyRecord> supply;
    // Left empty under older revisions, where each lookup below misses and passes a null record.
    if (hasSupplyAndOccupation(state.gameplayRevision())) {
        supply = state.unitSupplyStatus(player);
    }
    std::vector<RestForecast> entries;
    for (const Unit& unit : state.units()) {
        if (unit.ownerPolity != player) {
            continue;
        }
        const auto found = std::ranges::find(supply, unit.id, &UnitSupplyRecord::unit);
        entries.push_back(restForecastOf(state, unit, found != supply.end() ? &*found : nullptr));
    }
    return entries;
}

std::uint8_t CampaignSession::restForecasts(std::vector<RestForecast>& out) const {
    if (!state_) {
        return kSessionNoCampaign;
    }
    try {
        out = restForecastsOf(decodeSessionState(*state_), state_->playerPolity);
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

std::vector<UnitDetails> unitDetailsOf(const SimulationState& state, EntityId player) {
    // Counting must finish before the first entry is built, or early units would report stacks
    // that are too small.
    std::map<StackKey, std::uint8_t> stacks;
    for (const Unit& unit : state.units()) {
        if (unit.ownerPolity == player) {
            ++stacks[stackKeyOf(unit)];
        }
    }
    std::vector<UnitDetails> entries;
    for (const Unit& unit : state.units()) {
        if (unit.ownerPolity == player) {
            entries.push_back(detailsOf(state, unit, stacks));
        }
    }
    return entries;
}

std::uint8_t CampaignSession::unitDetails(std::vector<UnitDetails>& out) const {
    if (!state_) {
        return kSessionNoCampaign;
    }
    try {
        out = unitDetailsOf(decodeSessionState(*state_), state_->playerPolity);
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

} // namespace tavro
