/*
 * Decides whether a unit may attack a hex, without changing any state. The checks run from the
 * match and the unit, through reach and sight, to the target, war, capture and event room, and the
 * first that fails supplies the rejection. Several rules apply only when the gameplay revision has
 * the matching feature. Single attacks and the strikes of a coordinated assault both pass through
 * here, so a new rule placed here binds both.
 */
#include "Play/Combat/AttackTarget.h"
#include "Play/Combat/FormationCapacity.h"
#include "Rules/AttackRejections.h"
#include "Rules/Combat.h"
#include "Rules/EventCapacity.h"
#include "Rules/MoveRejections.h"
#include "Rules/RejectionReasons.h"
#include "Rules/RuleFeatures.h"
#include "Rules/UnitKinds.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <string>

namespace tavro {
namespace {

// The events one attack may append under the revision.
std::uint64_t attackEventsNeeded(GameplayRevision revision) {
    // Retreats are tested first, so their count applies even when the revision has supply and
    // occupation as well.
    if (hasTacticalRetreat(revision)) {
        return kAttackEventsWithRetreats;
    }
    return hasSupplyAndOccupation(revision) ? kAttackEventsWithOccupation : kAttackEvents;
}

// Prints the value as a signed 64-bit number, so anything above the signed maximum comes out
// negative; the largest unsigned value prints as -1.
std::string signedDecimal(std::uint64_t value) {
    return std::to_string(static_cast<std::int64_t>(value));
}

} // namespace

// An empty result means the attack may go ahead. Later checks lean on earlier ones: the unit
// pointer is used only after the null test, and the target's fields only after something is known
// to stand on the hex.
std::optional<CommandRejection> SimulationState::validateAttack(EntityId issuer,
                                                                const AttackPayload& payload) const {
    if (std::optional<CommandRejection> rejection = checkMatchGuard()) {
        return rejection;
    }
    const std::string name = "unit " + std::to_string(payload.unit);
    const Unit* unit = findUnit(units_, payload.unit);
    if (unit == nullptr) {
        return CommandRejection{kRejectNoSuchUnit, name + " does not exist"};
    }
    if (unit->ownerPolity != issuer) {
        return CommandRejection{kRejectUnitNotOwned,
                                name + " is not owned by polity " + std::to_string(issuer)};
    }
    const GameplayRevision revision = gameplayRevision();
    const std::uint8_t kind = unit->kind;
    // Attack counts and ammunition are spent by applyAttack only under this same feature, so they
    // are tested only here. Kinds that use no ammunition pass with a count of 0.
    if (hasSkirmisherTactics(revision)) {
        if (unit->attacks == 0) {
            return CommandRejection{kRejectAlreadyAttacked, name + " has already attacked this turn"};
        }
        if (unitKindUsesAmmunition(kind) && unit->ammunition == 0) {
            return CommandRejection{kRejectOutOfAmmunition,
                                    name + " is out of ammunition; Rest to resupply on the next turn"};
        }
    }
    if (hasSiegeWarfare(revision) && unitKindHasTrait(kind, UnitTrait::DeployBeforeFiring) &&
        unit->movedMarker) {
        return CommandRejection{kRejectUndeployedEngine,
                                "Catapult moved this turn; it can fire after deploying on the next turn"};
    }
    // This applies in every revision. Where attacks are not counted, the movement that applyAttack
    // writes back from the forecast is what can stop a second attack.
    if (unit->currentMovement == 0) {
        return CommandRejection{kRejectNoMovementToAttack,
                                name + " has no movement left to attack this turn"};
    }
    const HexCoord target = payload.target;
    // The distance saturates for far-off coordinates and is compared in 64 bits with the kind's ranges.
    const std::uint64_t distance = hexDistance(unit->location, target);
    const std::uint64_t minRange = unitKindMinRange(kind);
    const std::uint64_t maxRange = unitKindMaxRange(kind);
    if (distance < 1 || distance > maxRange) {
        if (distance < minRange) {
            return CommandRejection{
                kRejectAttackOutOfReach,
                "attack target " + formatHexCoord(target) + " is too close for " + name + " at " +
                    formatHexCoord(unit->location) + ": it stands " + signedDecimal(distance) +
                    " tile(s) away and this weapon cannot fire inside " + signedDecimal(minRange) + " tiles"};
        }
        return CommandRejection{kRejectAttackOutOfReach,
                                "attack target " + formatHexCoord(target) + " is beyond the reach " +
                                    signedDecimal(minRange) + "-" + signedDecimal(maxRange) + " of " + name +
                                    " at " + formatHexCoord(unit->location)};
    }
    // Sight is tested before the target is looked up, so an order on an unseen hex gets the same
    // answer whether or not something stands there.
    if (!isHexVisible(issuer, target)) {
        return CommandRejection{kRejectLocationNotVisible, "attack target " + formatHexCoord(target) +
                                                               " is not currently visible to polity " +
                                                               std::to_string(issuer)};
    }
    const AttackTarget struck = selectAttackTarget(settlements_, units_, issuer, target);
    if (struck.settlement == nullptr && struck.unit == nullptr) {
        return CommandRejection{kRejectNoHostileTarget,
                                "no hostile unit or settlement holds " + formatHexCoord(target)};
    }
    if (hasCombinedArms(revision)) {
        // A city has no unit kind, so it counts as a ground formation here and takes a fixed
        // protection value below. Its garrison's kinds play no part in either test.
        const std::uint8_t layer = struck.settlement != nullptr
                                       ? static_cast<std::uint8_t>(TargetLayer::GroundFormation)
                                       : unitKindTargetLayer(struck.unit->kind);
        if (!unitKindCanEngage(kind, layer)) {
            return CommandRejection{kRejectCannotEngageLayer,
                                    "this unit's " +
                                        std::string(attackChannelName(unitKindAttackChannel(kind))) +
                                        " channel cannot engage a " + std::string(targetLayerName(layer)) +
                                        "; the attack spends no action"};
        }
        const std::uint8_t protection =
            struck.settlement != nullptr ? kSettlementProtection : unitKindProtection(struck.unit->kind);
        // Zero efficiency rules the weapon out whatever the strengths are. applyAttack uses the
        // same reason again when the full forecast still yields no damage.
        if (damageEfficiency(unitKindPenetration(kind), protection) == 0) {
            return CommandRejection{kRejectNoMeaningfulDamage,
                                    "this unit's weapon cannot meaningfully damage the target's protection; "
                                    "the attack spends no action"};
        }
    }
    // For a garrisoned city this is the owner of the first foreign unit on the hex, which may
    // differ from the city's owner. The empty-hex result cannot occur, since a target was found
    // above.
    const EntityId defender = defendingPolity(struck, units_, issuer, target);
    if (!areAtWar(issuer, defender)) {
        return CommandRejection{kRejectAttackAtPeace,
                                "polity " + std::to_string(defender) + " is at peace with polity " +
                                    std::to_string(issuer) +
                                    "; declare war before attacking its units or settlements"};
    }
    if (struck.settlement != nullptr) {
        const bool captures = unitKindCapturesCities(kind);
        // Room is required from a capturing kind on every attack on a city, even one that would
        // not take it yet. The order is therefore refused early, and not at the moment the
        // attacker has to move in.
        if (captures && !hasFormationRoom(units_, issuer, target, kind, revision, unit->id)) {
            return CommandRejection{kRejectNoFormationSlot,
                                    "no frontline slot is available to occupy this city"};
        }
        // At defense 1 the city can only be finished by a kind that captures. Others are turned
        // away here, and a coordinated assault reads this reason as a skipped strike, not as a
        // failure. At defense 2 the same unit would still pass.
        if (struck.settlement->defense == 1 && !captures) {
            return CommandRejection{
                kRejectCaptureNeedsMelee,
                "settlement " + std::to_string(struck.settlement->id) +
                    " is reduced to defense 1 and requires a surviving melee ground unit to "
                    "capture"};
        }
    }
    // Both terms are small, so their sum cannot wrap.
    return domainEventRoomRejection(nextDomainEventSequence_,
                                    attackEventsNeeded(revision) + reservedEventCapacity());
}

} // namespace tavro
