/*
 * Predicts the outcome of an attack without changing the simulation. The entry point validates the
 * order, reads the rule set from the gameplay revision, fills in the attacker's costs, and then
 * hands the forecast to the settlement or the unit branch. Each branch works out the strike, then
 * the counter, then what is left of both sides. Strike and counter both start from the health
 * before the attack, so a defender that falls can still hurt the attacker. The attacker's
 * health-scaled base strength is kept apart from the strengthened strike, because several counters
 * are measured against the base alone.
 */
#include "Play/Combat/AttackArithmetic.h"
#include "Play/Combat/AttackTarget.h"
#include "Rules/Combat.h"
#include "Rules/RuleFeatures.h"
#include "Rules/UnitKinds.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace tavro {
namespace {

// Switches read once from the gameplay revision so that both branches agree. combinedArms chooses
// the squared contest over the linear ratio, skirmish brings in prepared shots, reactions and
// ammunition, and garrisonAnswers lets a single garrison unit give the settlement's counter.
struct AttackRules {
    bool combinedArms;
    bool skirmish;
    bool garrisonAnswers;
};

bool hasTrait(std::uint8_t kind, UnitTrait trait) {
    return unitKindHasTrait(kind, trait);
}

// A formation that has not moved this turn fires its prepared shot at full effect.
std::uint64_t withPreparedShot(std::uint64_t strength, const Unit& unit) {
    return hasTrait(unit.kind, UnitTrait::PreparedShot) && !unit.movedMarker ? sharpenedStrength(strength)
                                                                             : strength;
}

bool hasAmmunitionToFire(const Unit& unit) {
    // A kind that uses no ammunition can fire whatever its count says.
    return !unitKindUsesAmmunition(unit.kind) || unit.ammunition > 0;
}

std::uint8_t ammunitionRound(const Unit& unit) {
    return unitKindUsesAmmunition(unit.kind) ? 1 : 0;
}

// Caps instead of cutting off high bits, which could turn a huge strength into a tiny one.
std::uint32_t saturatedU32(std::uint64_t value) {
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(value, std::numeric_limits<std::uint32_t>::max()));
}

// The best garrison unit answers for its settlement; ties go to the lower id.
void answerForSettlement(AttackForecast& forecast, const std::vector<Unit>& units,
                         const Settlement& settlement, const Unit& attacker, std::uint64_t attackerBase) {
    const std::int32_t distance =
        static_cast<std::int32_t>(hexDistance(attacker.location, settlement.location));
    const std::uint8_t attackerLayer = unitKindTargetLayer(attacker.kind);
    const std::uint8_t attackerProtection = unitKindProtection(attacker.kind);
    const Unit* answering = nullptr;
    std::int32_t best = 0;
    for (const Unit& unit : units) {
        // The unit must belong to the settlement's owner and stand in it, have a reaction and a
        // round left, and be able to reach and engage the attacker. Skipping units with no
        // reactions also keeps the decrement below from wrapping.
        if (unit.ownerPolity != settlement.ownerPolity || unit.location != settlement.location ||
            unit.reactions == 0 || !hasAmmunitionToFire(unit) || unitKindReactionBudget(unit.kind) == 0 ||
            !unitKindReaches(unit.kind, distance) || !unitKindCanEngage(unit.kind, attackerLayer)) {
            continue;
        }
        // A prepared shot counts here, but a fortified posture does not.
        const std::uint64_t strength = withPreparedShot(effectiveStrength(unit.strength, unit.health), unit);
        // Measured against the attacker's base, so its bombardment rating, prepared shot and
        // support bonus do not soften the answer.
        const std::int32_t counter = contestDamage(
            strength, attackerBase, damageEfficiency(unitKindPenetration(unit.kind), attackerProtection),
            kResponseCoefficient);
        // best starts at 0, so a unit that would deal nothing is never picked. If ids 9 and 4
        // would both deal 12, id 4 answers whichever comes first in the list.
        if (counter > best ||
            (counter == best && counter > 0 && answering != nullptr && unit.id < answering->id)) {
            answering = &unit;
            best = counter;
        }
    }
    // With nobody able to answer, the counter fields stay as they were and no reaction or round is
    // spent.
    if (answering == nullptr) {
        return;
    }
    forecast.counterDamage = best;
    forecast.responder = answering->id;
    forecast.responderReacts = true;
    forecast.responderReactionsAfter = static_cast<std::uint8_t>(answering->reactions - 1);
    forecast.responderAmmunitionSpent = ammunitionRound(*answering);
}

// Treats the settlement's defense as the health that the strike wears down, while the strength it
// resists with comes from its people and the units inside.
void forecastOnSettlement(AttackForecast& forecast, const std::vector<Unit>& units,
                          const Settlement& settlement, const Unit& attacker, EntityId issuer,
                          std::uint64_t attackerBase, std::uint8_t supportBonus, bool flanked,
                          const AttackRules& rules) {
    const std::uint8_t kind = attacker.kind;
    forecast.defenderSettlement = settlement.id;
    forecast.defenderBefore = static_cast<std::int32_t>(settlement.defense);

    // Under combined arms the kind's bombardment rating replaces the unit's own strength, scaled
    // by health in the same way.
    std::uint64_t strength = rules.combinedArms
                                 ? effectiveStrength(unitKindCityBombardmentRating(kind), attacker.health)
                                 : attackerBase;
    if (rules.skirmish) {
        strength = withPreparedShot(strength, attacker);
    }

    // The division drops the remainder, so people short of a full step add nothing; the base
    // strength counts even with no units present.
    std::uint64_t garrison = settlement.population / kGarrisonPeoplePerStrength + kGarrisonBaseStrength;
    // Starts at 1 so that a settlement without units can still answer a neighbour; the
    // longest-ranged unit inside extends it. Only the two counters without garrisonAnswers use it.
    std::uint32_t reach = 1;
    for (const Unit& unit : units) {
        // Every unit here that is not the issuer's adds to the defence, whereas
        // answerForSettlement accepts only the settlement owner's.
        if (unit.ownerPolity == issuer || unit.location != settlement.location) {
            continue;
        }
        const std::uint64_t unitStrength = effectiveStrength(unit.strength, unit.health);
        // A brace does not hold when the defenders are engaged from several sides.
        const bool fortified =
            unit.posture == kPostureFortified && !(flanked && hasTrait(unit.kind, UnitTrait::Brace));
        garrison += fortified ? fortifiedStrength(unitStrength) : unitStrength;
        reach = std::max(reach, unitKindMaxRange(unit.kind));
    }
    forecast.defenseStrength = saturatedU32(garrison);
    const std::uint32_t attack = supportedStrength(strength, supportBonus);
    forecast.attackStrength = attack;

    forecast.damage = rules.combinedArms
                          ? contestDamage(attack, forecast.defenseStrength,
                                          damageEfficiency(unitKindPenetration(kind), kSettlementProtection),
                                          kStrikeCoefficient)
                          : linearDamage(attack, forecast.defenseStrength, kLinearSettlementDamage);

    const std::uint64_t distance = hexDistance(attacker.location, settlement.location);
    if (rules.garrisonAnswers) {
        // A strike that does nothing draws no answer. This looks at the damage before the
        // last-point rule below can reduce it: at defense 1, a kind that cannot capture may
        // provoke a counter and still report 0 damage.
        if (forecast.damage > 0) {
            answerForSettlement(forecast, units, settlement, attacker, attackerBase);
        }
    } else if (rules.combinedArms) {
        // Here the garrison answers as one body with handheld melee, hence the penetration of 0
        // and the lack of a counter against naval attackers or layers that melee cannot engage.
        const bool meleeReaches = attackChannelCanEngage(
            static_cast<std::uint8_t>(AttackChannel::HandheldMelee), unitKindTargetLayer(kind));
        const bool naval = unitKindMovementDomain(kind) == static_cast<std::uint8_t>(MovementDomain::Naval);
        if (distance <= reach && meleeReaches && !naval) {
            forecast.counterDamage =
                contestDamage(forecast.defenseStrength, attackerBase,
                              damageEfficiency(0, unitKindProtection(kind)), kResponseCoefficient);
        }
    } else if (distance <= reach) {
        // Unlike the contest counters, this one is weighed against the strengthened attack, so a
        // support bonus also lowers the damage taken.
        forecast.counterDamage = linearDamage(forecast.defenseStrength, attack, kLinearGarrisonCounter);
    }

    forecast.attackerHealthAfter = attacker.health - forecast.counterDamage;
    const std::int64_t defense = settlement.defense;
    // The counter must be settled first, since an attacker that dies cannot capture. With defense
    // 10 and damage 25, a surviving capturer leaves -15 and takes the settlement.
    if (forecast.attackerHealthAfter > 0 && unitKindCapturesCities(kind)) {
        forecast.defenderAfter = static_cast<std::int32_t>(defense - forecast.damage);
        forecast.settlementCaptured = forecast.defenderAfter <= 0;
        forecast.defenderDestroyed = forecast.settlementCaptured;
    } else {
        // Only a surviving capturer takes the last point; the report shows what was taken.
        forecast.defenderAfter =
            static_cast<std::int32_t>(std::max<std::int64_t>(1, defense - forecast.damage));
        // In the same case without a capture, defenderAfter is 1 and the damage becomes 9.
        forecast.damage = static_cast<std::int32_t>(defense - forecast.defenderAfter);
    }
    forecast.attackerDestroyed = forecast.attackerHealthAfter <= 0;
}

void forecastOnUnit(AttackForecast& forecast, const Unit& defender, const Unit& attacker,
                    std::uint64_t attackerBase, std::uint8_t supportBonus, bool flanked,
                    const AttackRules& rules) {
    const std::uint8_t kind = attacker.kind;
    const std::uint8_t defenderKind = defender.kind;
    forecast.defenderUnit = defender.id;
    forecast.defenderBefore = defender.health;
    // Reports the count unchanged unless a retaliation below spends one.
    forecast.responderReactionsAfter = defender.reactions;

    const std::uint64_t defenderBase = effectiveStrength(defender.strength, defender.health);
    const bool fortified = defender.posture == kPostureFortified;
    const bool bracing = hasTrait(defenderKind, UnitTrait::Brace);
    // A brace holds only for a fortified unit with the trait that is not flanked; here it serves
    // to deny the breach bonus.
    const bool braced = !flanked && bracing && fortified;

    std::uint64_t strength = attackerBase;
    // Breach works against ground formations alone. It is applied before the prepared shot, and as
    // both truncate, the bonuses stack on an already rounded value.
    if (rules.combinedArms && hasTrait(kind, UnitTrait::Breach) &&
        unitKindTargetLayer(defenderKind) == static_cast<std::uint8_t>(TargetLayer::GroundFormation) &&
        !braced) {
        strength = sharpenedStrength(strength);
    }
    if (rules.skirmish) {
        strength = withPreparedShot(strength, attacker);
    }

    const bool missile =
        unitKindAttackChannel(kind) == static_cast<std::uint8_t>(AttackChannel::PersonnelMissile);
    // Flanking or a personnel missile strips the fortified bonus from a bracing kind. A fortified
    // unit without the trait keeps its bonus in both cases.
    const bool braceBroken = rules.combinedArms && bracing && (flanked || missile);
    const std::uint64_t defense = fortified && !braceBroken ? fortifiedStrength(defenderBase) : defenderBase;
    forecast.defenseStrength = saturatedU32(defense);
    const std::uint32_t attack = supportedStrength(strength, supportBonus);
    forecast.attackStrength = attack;

    forecast.damage =
        rules.combinedArms
            ? contestDamage(attack, defense,
                            damageEfficiency(unitKindPenetration(kind), unitKindProtection(defenderKind)),
                            kStrikeCoefficient)
            : linearDamage(attack, defense, kLinearUnitDamage);

    const std::int32_t distance =
        static_cast<std::int32_t>(hexDistance(attacker.location, defender.location));
    // Reach and a reaction budget are needed under every rule set. Skirmish rules add a reaction
    // and a round in hand, and combined arms adds that the defender can engage the attacker's
    // layer.
    const bool retaliates =
        (!rules.skirmish || (defender.reactions > 0 && hasAmmunitionToFire(defender))) &&
        unitKindReactionBudget(defenderKind) > 0 && unitKindReaches(defenderKind, distance) &&
        (!rules.combinedArms || unitKindCanEngage(defenderKind, unitKindTargetLayer(kind)));
    if (retaliates) {
        if (rules.combinedArms) {
            // The retaliation answers with the unfortified strength.
            const std::uint64_t answer =
                rules.skirmish ? withPreparedShot(defenderBase, defender) : defenderBase;
            // The attacker's base is used, so breach, prepared shot and support strengthen the
            // strike without weakening the reply.
            forecast.counterDamage = responseDamage(saturatedU32(answer), saturatedU32(attackerBase),
                                                    unitKindPenetration(defenderKind),
                                                    unitKindProtection(kind), kRetaliationScale);
        } else {
            // The linear rules instead use the fortified defence against the strengthened attack.
            forecast.counterDamage = linearDamage(defense, attack, kLinearRetaliation);
        }
        // A retaliation that comes to 0 costs neither a reaction nor a round. The decrement cannot
        // wrap, as retaliates already required a reaction under these rules.
        if (rules.skirmish && forecast.counterDamage > 0) {
            forecast.responderReacts = true;
            forecast.responderReactionsAfter = static_cast<std::uint8_t>(defender.reactions - 1);
            forecast.responderAmmunitionSpent = ammunitionRound(defender);
        }
    }

    // Neither health is clamped, so both can go below 0 and both sides can be destroyed at once.
    forecast.attackerHealthAfter = attacker.health - forecast.counterDamage;
    forecast.defenderAfter = defender.health - forecast.damage;
    forecast.attackerDestroyed = forecast.attackerHealthAfter <= 0;
    forecast.defenderDestroyed = forecast.defenderAfter <= 0;
}

} // namespace

std::optional<AttackForecast> SimulationState::forecastAttack(EntityId issuer,
                                                              const AttackPayload& payload) const {
    // The plain forecast assumes no support bonus and no flanking.
    return forecastAttackWithModifiers(issuer, payload, 0, false);
}

std::optional<AttackForecast> SimulationState::forecastAttackWithModifiers(EntityId issuer,
                                                                           const AttackPayload& payload,
                                                                           std::uint8_t supportBonus,
                                                                           bool flanked) const {
    // A set result from validateAttack is a refusal, which the caller sees as an empty forecast,
    // not an exception.
    if (validateAttack(issuer, payload)) {
        return std::nullopt;
    }
    const Unit* attacker = findUnit(units_, payload.unit);
    // Validation has already passed, so a missing attacker is a broken invariant and not bad
    // input.
    if (attacker == nullptr) {
        throw std::logic_error("validated attack preview lost its attacker");
    }
    const GameplayRevision revision = gameplayRevision();
    const AttackRules rules{.combinedArms = hasCombinedArms(revision),
                            .skirmish = hasSkirmisherTactics(revision),
                            .garrisonAnswers = hasTacticalOrganization(revision)};
    AttackForecast forecast;
    forecast.attacker = attacker->id;
    forecast.target = payload.target;
    forecast.attackerHealthBefore = attacker->health;
    const std::uint64_t attackerBase = effectiveStrength(attacker->strength, attacker->health);

    // A kind with Withdrawal and at least 2 movement keeps 1: 3 becomes 1, while 1 becomes 0. For
    // the rest, attacking uses up the movement.
    forecast.attackerMovementAfter =
        rules.skirmish && hasTrait(attacker->kind, UnitTrait::Withdrawal) && attacker->currentMovement >= 2
            ? 1
            : 0;
    // Without skirmish rules the attack count is reported unchanged and no ammunition is spent.
    forecast.attacksLeftAfter =
        rules.skirmish ? static_cast<std::uint8_t>(attacker->attacks - 1) : attacker->attacks;
    forecast.ammunitionSpent = rules.skirmish ? ammunitionRound(*attacker) : 0;

    const AttackTarget target = selectAttackTarget(settlements_, units_, issuer, payload.target);
    // A settlement takes precedence over a unit; units inside it then count through its garrison.
    if (target.settlement != nullptr) {
        forecastOnSettlement(forecast, units_, *target.settlement, *attacker, issuer, attackerBase,
                             supportBonus, flanked, rules);
    } else if (target.unit != nullptr) {
        forecastOnUnit(forecast, *target.unit, *attacker, attackerBase, supportBonus, flanked, rules);
    } else {
        throw std::logic_error("validated attack preview lost its target");
    }
    return forecast;
}

} // namespace tavro
