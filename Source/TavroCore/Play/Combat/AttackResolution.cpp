/*
 * Carries out a single attack: the order is validated, forecast, and then the forecast's numbers
 * are written into the units, the city and the event log. Both rejection exits come before the
 * first write, so a rejected attack leaves the state as it was. The struck target then picks one
 * of two paths, city or unit, and both end with the retreat steps. Removing a unit changes the
 * unit list, so data needed later is copied out or looked up again by id.
 */
#include "Play/Combat/AttackTarget.h"
#include "Play/Combat/UnitRemoval.h"
#include "Rules/AttackRejections.h"
#include "Rules/Occupation.h"
#include "Rules/RuleFeatures.h"
#include "Rules/SettlementProduction.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tavro {
namespace {

// Health values below zero are reported as 0, so a forecast of -2 appears as 0 in the event. The
// caller passes the defender's owner as it stood before any capture or removal.
AttackResolvedEvent attackEvent(const AttackForecast& forecast, EntityId issuer, EntityId defender) {
    return AttackResolvedEvent{.attackerUnit = forecast.attacker,
                               .targetUnit = forecast.defenderUnit,
                               .targetSettlement = forecast.defenderSettlement,
                               .targetHex = forecast.target,
                               .attackerHealthAfter = std::max(0, forecast.attackerHealthAfter),
                               .targetAfter = std::max(0, forecast.defenderAfter),
                               .attackerDestroyed = static_cast<std::uint8_t>(forecast.attackerDestroyed),
                               .defenderDestroyed = static_cast<std::uint8_t>(forecast.defenderDestroyed),
                               .attackStrength = forecast.attackStrength,
                               .defenseStrength = forecast.defenseStrength,
                               .damageDealt = forecast.damage,
                               .damageTaken = forecast.counterDamage,
                               .attackerOwner = issuer,
                               .targetOwner = defender};
}

// Turns a failed lookup into a logic_error carrying the given text, because after validation a
// lost unit is a broken invariant and not a player's mistake. The reference points into the
// vector, so it must not be used after units are added or removed.
Unit& foundUnit(std::vector<Unit>& units, EntityId id, const char* lost) {
    Unit* unit = findUnit(units, id);
    if (unit == nullptr) {
        throw std::logic_error(lost);
    }
    return *unit;
}

} // namespace

CommandOutcome SimulationState::applyAttack(EntityId issuer, const AttackPayload& payload,
                                            std::uint8_t supportBonus, bool flanked) {
    if (std::optional<CommandRejection> rejection = validateAttack(issuer, payload)) {
        return CommandOutcome{std::move(rejection), 0};
    }
    foundUnit(units_, payload.unit, "validated attack lost its attacker");
    // The forecast is taken before anything is written, since movement, ammunition and health
    // below are copied from it rather than computed again.
    const std::optional<AttackForecast> forecast =
        forecastAttackWithModifiers(issuer, payload, supportBonus, flanked);
    if (!forecast) {
        throw std::logic_error("validated attack lost its forecast");
    }
    const AttackForecast& f = *forecast;
    const GameplayRevision revision = gameplayRevision();
    // Validation has tested only the weapon against the protection, so the full forecast may still
    // come to zero damage. Returning here keeps the attacker's movement, attacks and ammunition
    // unspent.
    if (hasCombinedArms(revision) && f.damage < 1) {
        return CommandOutcome{
            CommandRejection{kRejectNoMeaningfulDamage,
                             "this attack would deal no damage; the attack spends no action"},
            0};
    }

    Unit& attacker = foundUnit(units_, payload.unit, "validated attack lost its attacker");
    attacker.currentMovement = f.attackerMovementAfter;
    // An attack ends resting and fortifying.
    attacker.posture = kPostureNone;
    if (hasSkirmisherTactics(revision)) {
        attacker.attacks = f.attacksLeftAfter;
        attacker.ammunition = static_cast<std::uint8_t>(attacker.ammunition - f.ammunitionSpent);
    }

    const AttackTarget target = selectAttackTarget(settlements_, units_, issuer, payload.target);
    if (target.settlement != nullptr) {
        // The id and owner are copied now because a capture further down changes the owner, while
        // the event must name the previous one.
        const EntityId settlementId = target.settlement->id;
        const EntityId defender = target.settlement->ownerPolity;
        recordContact(issuer, defender);
        // A responder of 0 means that no garrison unit answers the attack, so no reaction or
        // ammunition is charged.
        if (f.responder != 0) {
            Unit& responder = foundUnit(units_, f.responder, "validated city response lost its garrison");
            responder.reactions = f.responderReactionsAfter;
            responder.ammunition =
                static_cast<std::uint8_t>(responder.ammunition - f.responderAmmunitionSpent);
        }
        Settlement* settlement = findSettlement(settlements_, settlementId);
        // The clamp must come before the unsigned cast: a forecast of -3 would otherwise be stored
        // as 4294967293.
        settlement->defense = static_cast<std::uint32_t>(std::max(0, f.defenderAfter));
        attacker.health = f.attackerHealthAfter;
        appendDomainEvent(attackEvent(f, issuer, defender));

        if (f.settlementCaptured) {
            // The garrison dies with its city.
            std::vector<EntityId> garrison;
            // Ids are gathered first because removeUnit changes the list this loop walks.
            for (const Unit& unit : units_) {
                if (unit.ownerPolity != issuer && unit.location == payload.target) {
                    garrison.push_back(unit.id);
                }
            }
            for (const EntityId unit : garrison) {
                removeUnit(units_, isolations_, unit);
            }
            // The garrison is gone by now, so the attacker moves onto a hex cleared of foreign
            // units.
            captureSettlement(settlementId, issuer);
            if (!f.attackerDestroyed) {
                // Looked up again by id, as removing the garrison may have shifted the units and
                // left the earlier attacker reference pointing at the wrong place.
                foundUnit(units_, payload.unit, "validated attack lost its attacker").location =
                    payload.target;
                interceptCaravans(issuer, payload.target);
            }
            // This runs after the attacker has moved in, so the garrisoned flag in the event is
            // computed from the new positions. Without an occupation record no event is sent.
            if (const std::optional<OccupationRecord> occupation = occupationOf(settlementId)) {
                appendDomainEvent(OccupationEvent{
                    .settlement = settlementId,
                    .ownerPolity = issuer,
                    .location = payload.target,
                    .phase = kOccupationPhaseOccupied,
                    .previousOwner = occupation->previousOwner,
                    .recoveryTurns = occupation->recoveryTurns,
                    .garrisoned = static_cast<std::uint8_t>(isSettlementGarrisoned(settlementId)),
                    .productionPercent = kOccupiedProductionPercent,
                    .happinessPenalty = kOccupiedHappinessPenalty});
            }
        }
        if (f.attackerDestroyed) {
            removeUnit(units_, isolations_, payload.unit);
        }
        processRetreats();
        checkRetreatTrigger(payload.unit, f.attackerHealthBefore);
        return CommandOutcome{};
    }

    if (target.unit == nullptr) {
        throw std::logic_error("validated attack lost its target");
    }
    const EntityId defenderId = target.unit->id;
    // Kept before the damage is written, because the retreat check below needs the health from
    // before the attack.
    const std::int32_t defenderHealthBefore = target.unit->health;
    recordContact(issuer, target.unit->ownerPolity);
    Unit& defender = foundUnit(units_, defenderId, "validated attack lost its target");
    if (hasSkirmisherTactics(revision)) {
        defender.reactions = f.responderReactionsAfter;
        defender.ammunition = static_cast<std::uint8_t>(defender.ammunition - f.responderAmmunitionSpent);
    }
    defender.health = f.defenderAfter;
    attacker.health = f.attackerHealthAfter;
    // The event reads the owner through the defender reference, so it has to come before either
    // removal.
    appendDomainEvent(attackEvent(f, issuer, defender.ownerPolity));
    if (f.defenderDestroyed) {
        removeUnit(units_, isolations_, defenderId);
    }
    if (f.attackerDestroyed) {
        removeUnit(units_, isolations_, payload.unit);
    }
    processRetreats();
    const std::pair<EntityId, std::int32_t> first{payload.unit, f.attackerHealthBefore};
    const std::pair<EntityId, std::int32_t> second{defenderId, defenderHealthBefore};
    // The two checks run in ascending id order whichever side attacked: with attacker 12 and
    // defender 7, unit 7 is checked first. This keeps the order of their effects fixed.
    for (const auto& [unit, healthBefore] :
         payload.unit < defenderId ? std::array{first, second} : std::array{second, first}) {
        checkRetreatTrigger(unit, healthBefore);
    }
    return CommandOutcome{};
}

} // namespace tavro
