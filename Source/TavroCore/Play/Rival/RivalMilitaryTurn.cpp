/*
 * Runs the military half of the rivals' turn in a skirmish. Each rival's units get their orders
 * one by one: leave for supply or retreat, rest when out of ammunition, strike, and finally settle
 * into garrison, recovery, march or scouting. Orders act on the live state at once, so later units
 * see what earlier ones did, and units are looked up again by id after steps that may change the
 * list. Route and withdrawal helpers are shared by the rivals for the whole call.
 */
#include "Play/Movement/RouteContext.h"
#include "Play/Rival/RivalForces.h"
#include "Play/Rival/RivalTargetOrder.h"
#include "Play/Rival/RivalTurns.h"
#include "Play/Supply/SupplyAsks.h"
#include "Play/Supply/WithdrawalReach.h"
#include "Rules/MatchDifficulty.h"
#include "Rules/RivalForces.h"
#include "Rules/RuleFeatures.h"
#include "Rules/UnitKinds.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <vector>

namespace tavro {
namespace {

bool isLandKind(std::uint8_t kind) {
    return unitKindMovementDomain(kind) == static_cast<std::uint8_t>(MovementDomain::Land);
}

bool isNavalKind(std::uint8_t kind) {
    return unitKindMovementDomain(kind) == static_cast<std::uint8_t>(MovementDomain::Naval);
}

const Settlement* ownSettlementAt(const SimulationState& state, EntityId polity, HexCoord hex) {
    for (const Settlement& settlement : state.settlements()) {
        if (settlement.ownerPolity == polity && settlement.location == hex) {
            return &settlement;
        }
    }
    return nullptr;
}

// A war the rival declared in its strategic half of this very end of turn gives its units no orders yet.
bool declaredWarThisTurn(const SimulationState& state, EntityId rival, EntityId player) {
    const DiplomaticRelation* relation = findDiplomaticRelation(state.diplomaticRelations(), rival, player);
    // The war must still be on, be declared by the rival itself and carry the current turn number.
    // A war the player declared does not hold the rival back.
    return state.areAtWar(rival, player) && relation != nullptr && relation->declaringPolity == rival &&
           relation->declaredTurn == state.turnCounter();
}

// Rests, or fortifies, unless the unit already holds that posture or has no movement left to spend.
void holdPosture(SimulationState& state, EntityId rival, const Unit& unit, std::uint8_t posture) {
    // Repeating a posture would be a wasted command, so it is skipped.
    if (unit.currentMovement == 0 || unit.posture == posture) {
        return;
    }
    if (posture == kPostureResting) {
        state.applyRest(rival, unit.id);
    } else {
        state.applyFortify(rival, unit.id);
    }
}

// Figures fixed when the rival's turn begins; losses during the turn do not lower militaryCount.
struct RivalForce {
    EntityId polity = 0;
    EntityId player = 0;
    std::uint32_t militaryCount = 0;
    std::uint32_t recruitmentTarget = 0;
};

// Gives orders to the units of one rival. It holds references to the state, the shared helpers and
// the force, so these must outlive it.
class RivalUnitOrders {
public:
    RivalUnitOrders(SimulationState& state, RouteContext& routes, WithdrawalReach& withdrawals,
                    const RivalForce& force)
        : state_(state), routes_(routes), withdrawals_(withdrawals), supply_(&routes), force_(force) {}

    void order(EntityId unitId) {
        const Unit* unit = findUnit(state_.units(), unitId);
        // The unit may have fallen since the ids were gathered, or have spent its movement in an
        // assault that another unit set off.
        if (unit == nullptr || unit->currentMovement == 0) {
            return;
        }
        // Withdrawal is tried first, and a retreat is planned only if it fails. Either one ends
        // the unit's turn, so it does not strike as well.
        if (state_.withdrawToSupply(force_.polity, unitId, &routes_, &supply_, &withdrawals_) ||
            state_.planRivalRetreat(force_.polity, unitId)) {
            return;
        }
        unit = findUnit(state_.units(), unitId);
        // A unit that needs ammunition and has none rests instead of seeking a target.
        if (hasSkirmisherTactics(state_.gameplayRevision()) && unitKindUsesAmmunition(unit->kind) &&
            unit->ammunition == 0) {
            state_.applyRest(force_.polity, unitId);
            return;
        }
        strikeNearestTarget(*unit);
        // The strike can remove the unit or alter the list, so the old pointer is not used again.
        unit = findUnit(state_.units(), unitId);
        if (unit != nullptr) {
            settle(*unit);
        }
    }

private:
    // Gathers hexes of foreign units and towns in sight, whatever the relations with their owners.
    // A town with a unit in it appears twice, which merely repeats a refused attempt.
    std::vector<HexCoord> visibleTargets(HexCoord from) const {
        std::vector<HexCoord> targets;
        for (const Unit& other : state_.units()) {
            if (other.ownerPolity != force_.polity && state_.isHexVisible(force_.polity, other.location)) {
                targets.push_back(other.location);
            }
        }
        for (const Settlement& settlement : state_.settlements()) {
            if (settlement.ownerPolity != force_.polity &&
                state_.isHexVisible(force_.polity, settlement.location)) {
                targets.push_back(settlement.location);
            }
        }
        sortInTargetOrder(targets, from);
        return targets;
    }

    // An assault is tried on each target before the unit's own strike, nearest target first.
    void strikeNearestTarget(const Unit& attacker) {
        const EntityId unitId = attacker.id;
        const HexCoord from = attacker.location;
        const std::uint32_t range = unitKindMaxRange(attacker.kind);
        const bool assaults = hasCombinedOperations(state_.gameplayRevision());
        for (const HexCoord target : visibleTargets(from)) {
            const std::uint32_t distance = hexDistance(from, target);
            // Targets come nearest first, so once one is out of range the rest are too.
            if (distance > range) {
                return;
            }
            if (distance < 1) {
                continue;
            }
            if (assaults) {
                // The plan draws on the rival's whole army and need not include this unit, yet an
                // accepted assault still ends its search for a target.
                const std::optional<CoordinatedAttack> plan = state_.planRivalAssault(force_.polity, target);
                if (plan && !state_.applyCoordinatedAttack(force_.polity, *plan)) {
                    return;
                }
            }
            const AttackPayload attack{unitId, target};
            const std::optional<AttackForecast> forecast = state_.forecastAttack(force_.polity, attack);
            // The forecast screens out attacks that are impossible or do no damage. If the command
            // is refused all the same, the loop goes on to the next target.
            if (forecast && forecast->damage > 0 &&
                !state_.applyAttack(force_.polity, attack, 0, false).rejection) {
                return;
            }
        }
    }

    bool standsOnOwnSettlement(const Unit& unit) const {
        return ownSettlementAt(state_, force_.polity, unit.location) != nullptr;
    }

    // The polity's first land unit in the unit list as it stands now: units may have fallen this turn.
    bool isStandingGarrison(const Unit& unit) const {
        for (const Unit& own : state_.units()) {
            if (own.ownerPolity == force_.polity && isLandKind(own.kind)) {
                // The first land unit alone decides: if it stands away from an own settlement, no
                // later unit takes over as garrison.
                return own.id == unit.id && standsOnOwnSettlement(unit);
            }
        }
        return false;
    }

    bool holdsGround(const Unit& unit) const {
        const bool chill = state_.matchDifficulty() == static_cast<std::uint8_t>(MatchDifficulty::Chill);
        // Three grounds for staying put: being the garrison, a Chill rival at war with the player,
        // or a land force below its recruitment target. With a target of 4 and 3 military units,
        // land units hold while ships remain free to go.
        return isStandingGarrison(unit) || (chill && state_.areAtWar(force_.polity, force_.player)) ||
               (!isNavalKind(unit.kind) && force_.militaryCount < force_.recruitmentTarget);
    }

    // Garrison, recovery, holding, the march and scouting, for a unit its strikes left standing.
    void settle(const Unit& unit) {
        const Settlement* home = ownSettlementAt(state_, force_.polity, unit.location);
        // A unit in an occupied town stays there, fortified at full health and resting below it.
        // This comes before the other rules so that it does not march off.
        if (isLandKind(unit.kind) && home != nullptr && state_.occupationOf(home->id)) {
            holdPosture(state_, force_.polity, unit,
                        unit.health >= kMaxUnitHealth ? kPostureFortified : kPostureResting);
            return;
        }
        // Recovery comes before holding, so a hurt garrison rests rather than fortifies.
        if (unit.currentMovement > 0 && unit.health < kMaxUnitHealth) {
            state_.applyRest(force_.polity, unit.id);
            return;
        }
        // Past this point the unit is free to leave its place.
        if (holdsGround(unit)) {
            holdPosture(state_, force_.polity, unit, kPostureFortified);
            return;
        }
        if (unit.currentMovement == 0) {
            return;
        }
        if (march(unit)) {
            return;
        }
        // Scouting is for land units, and only when there was no settlement to march on.
        if (isLandKind(unit.kind) && state_.scoutRivalFrontier(force_.polity, unit.id, &routes_)) {
            return;
        }
        if (unit.health < kMaxUnitHealth) {
            state_.applyRest(force_.polity, unit.id);
        } else {
            holdPosture(state_, force_.polity, unit, kPostureFortified);
        }
    }

    // One step toward the first foreign settlement in sight; false when the rival does not march.
    bool march(const Unit& unit) {
        // A Chill rival never marches, but its land units may still scout.
        if (state_.matchDifficulty() == static_cast<std::uint8_t>(MatchDifficulty::Chill)) {
            return false;
        }
        const Settlement* goal = nullptr;
        for (const Settlement& settlement : state_.settlements()) {
            if (settlement.ownerPolity != force_.polity &&
                state_.isHexVisible(force_.polity, settlement.location)) {
                // The first match in settlement order is taken, not the nearest one.
                goal = &settlement;
                break;
            }
        }
        if (goal == nullptr) {
            return false;
        }
        const std::array<HexCoord, 6> around = hexNeighbours(unit.location);
        std::vector<HexCoord> steps(around.begin(), around.end());
        // The six neighbours are put in target order around the goal, and the first move the rules
        // accept is made.
        sortInTargetOrder(steps, goal->location);
        const EntityId unitId = unit.id;
        for (const HexCoord step : steps) {
            if (!state_.applyMoveUnit(force_.polity, MoveUnitPayload{unitId, step}).rejection) {
                break;
            }
        }
        // True even if all six steps were refused: with a goal in sight the unit does not turn to
        // scouting.
        return true;
    }

    SimulationState& state_;
    RouteContext& routes_;
    WithdrawalReach& withdrawals_;
    SupplyAsks supply_; // one view for the units' asks while nothing it was laid out from changes
    const RivalForce& force_;
};

} // namespace

void rivalMilitaryTurn(SimulationState& state) {
    // Outside a running skirmish the rivals give no military orders.
    if (!state.skirmish() || state.matchOutcome() != kMatchRunning) {
        return;
    }
    const EntityId player = state.playerPolity();
    RouteContext routes(state.worldMap(), state.climate());
    WithdrawalReach withdrawals(routes);
    std::vector<EntityId> rivals;
    // The ids are copied first, so the loop that gives orders does not walk the polity list while
    // commands change the state.
    for (const Polity& polity : state.polities()) {
        if (polity.id != player) {
            rivals.push_back(polity.id);
        }
    }
    for (const EntityId rival : rivals) {
        if (declaredWarThisTurn(state, rival, player)) {
            continue;
        }
        // Also a copy, because attacks can remove units from the list; an id whose unit is gone is
        // passed over by order().
        std::vector<EntityId> unitIds;
        for (const Unit& unit : state.units()) {
            if (unit.ownerPolity == rival) {
                unitIds.push_back(unit.id);
            }
        }
        // Kept in a local of its own because the orders object refers to it instead of copying it.
        const RivalForce force{rival, player, rivalMilitaryCount(state.units(), rival),
                               rivalRecruitmentTarget(state.matchDifficulty())};
        RivalUnitOrders orders(state, routes, withdrawals, force);
        for (const EntityId unitId : unitIds) {
            // An earlier order may have ended the match; then the remaining units of this rival
            // and of those after it get none.
            if (state.matchOutcome() != kMatchRunning) {
                return;
            }
            orders.order(unitId);
        }
    }
}

} // namespace tavro
