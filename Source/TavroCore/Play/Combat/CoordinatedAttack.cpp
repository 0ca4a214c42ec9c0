/*
 * Resolves an assault by several formations on one hex by playing its strikes, one after another,
 * on a scratch copy of the state. Validation, preview and application share this one resolver, so
 * they follow the same rules. Participants are checked against the real state first, which fixes
 * the target, the approach bonus and the strike order. Each strike is then checked again, forecast
 * and applied on the scratch. Only applyCoordinatedAttack takes the scratch over, so a rejected
 * assault changes nothing.
 */
#include "Play/Combat/CoordinatedParticipants.h"
#include "Rules/AttackRejections.h"
#include "Rules/CoordinatedAssault.h"
#include "Rules/RejectionReasons.h"
#include "Rules/RuleFeatures.h"
#include "Rules/UnitKinds.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <iterator>
#include <limits>
#include <stdexcept>
#include <vector>

namespace tavro {
namespace {

AttackPayload strikeOn(EntityId unit, HexCoord target) {
    return AttackPayload{.unit = unit, .target = target};
}

// A strike that was not made shows the formation as it stood.
AttackForecast standingForecast(const Unit& unit, HexCoord target) {
    AttackForecast forecast{};
    forecast.attacker = unit.id;
    forecast.target = target;
    forecast.attackerHealthBefore = unit.health;
    forecast.attackerHealthAfter = unit.health;
    forecast.attackerMovementAfter = unit.currentMovement;
    forecast.attacksLeftAfter = unit.attacks;
    return forecast;
}

// The trait alone is not enough: the unit must also be fortified at the time of the check.
bool isBraced(const Unit& unit) {
    return unitKindHasTrait(unit.kind, UnitTrait::Brace) && unit.posture == kPostureFortified;
}

// Every strike must find room for its attack's events and the interceptions they may set off.
bool eventsFit(std::uint64_t nextSequence, std::uint64_t formations, std::uint64_t perStrike) {
    constexpr std::uint64_t kLast = std::numeric_limits<std::uint64_t>::max();
    // The division shows whether the product would wrap before it is computed, and the zero test
    // protects the division. For 3 formations at 10 events each, the next sequence number may be
    // at most the maximum minus 30.
    if (perStrike != 0 && formations > kLast / perStrike) {
        return false;
    }
    return nextSequence <= kLast - formations * perStrike;
}

// The target the assault prepared against: who owns it, for the strikes that follow.
struct PreparedTarget {
    EntityId owner = 0;
    bool braced = false;
};

} // namespace

// The earlier list holds the formations already accepted, so the place check can weigh this one
// against them. The ordinary attack rules follow, and either step may reject.
std::optional<CommandRejection>
SimulationState::validateCoordinatedParticipants(EntityId issuer, HexCoord target,
                                                 std::span<const EntityId> earlier, EntityId formation,
                                                 AssaultList list) const {
    if (std::optional<CommandRejection> rejection =
            formationPlaceRejection(units(), issuer, target, earlier, formation, list)) {
        return rejection;
    }
    return validateAttack(issuer, strikeOn(formation, target));
}

// Leaves this state untouched and reports through its two outputs. The forecast may be partly
// filled when a rejection is returned, so callers must drop it then. A null result pointer asks
// for the outcome without the resolved state.
std::optional<CommandRejection>
SimulationState::resolveCoordinatedAttack(EntityId issuer, const CoordinatedAttack& order,
                                          CoordinatedForecast& forecast,
                                          std::optional<SimulationState>* result) const {
    if (!isAuthoritativePolity(issuer)) {
        return CommandRejection{kRejectUnknownPolity, "coordinated attack requires an existing polity"};
    }
    if (!hasOrganizedWarfare(gameplayRevision())) {
        return CommandRejection{kRejectCoordinatedRulesOff,
                                "coordinated attacks require organized warfare rules"};
    }
    if (std::optional<CommandRejection> rejection = checkMatchGuard()) {
        return rejection;
    }

    forecast = CoordinatedForecast{.target = order.target};
    std::vector<CoordinatedParticipant> participants;
    std::vector<EntityId> listed;
    std::vector<HexCoord> approachHexes;
    // An id of 0 is an empty slot and is skipped without error. Other ids are validated against
    // those taken before them and join the list only afterwards, so a formation is not compared
    // with itself.
    const auto take = [&](EntityId id, AssaultList list) -> std::optional<CommandRejection> {
        if (id == 0) {
            return std::nullopt;
        }
        if (std::optional<CommandRejection> rejection =
                validateCoordinatedParticipants(issuer, order.target, listed, id, list)) {
            return rejection;
        }
        const std::optional<AttackForecast> alone = forecastAttack(issuer, strikeOn(id, order.target));
        if (!alone) {
            throw std::logic_error("validated coordinated participant lost its forecast");
        }
        // Overwritten for each participant, but all are forecast against the same hex in the same
        // unchanged state.
        forecast.targetUnit = alone->defenderUnit;
        forecast.targetSettlement = alone->defenderSettlement;
        // Only a frontline formation that would do damage alone adds an approach hex, so support
        // units and harmless attackers cannot raise the flanking bonus.
        if (list == AssaultList::Frontline && alone->damage > 0) {
            approachHexes.push_back(findUnit(units(), id)->location);
        }
        listed.push_back(id);
        participants.push_back(CoordinatedParticipant{id, list});
        return std::nullopt;
    };
    // The frontline is taken first, so support formations are checked with the frontline already
    // listed.
    for (const EntityId id : order.frontline) {
        if (std::optional<CommandRejection> rejection = take(id, AssaultList::Frontline)) {
            return rejection;
        }
    }
    for (const EntityId id : order.support) {
        if (std::optional<CommandRejection> rejection = take(id, AssaultList::Support)) {
            return rejection;
        }
    }
    if (participants.empty()) {
        return CommandRejection{kRejectFormationSelection, "select at least one formation"};
    }
    // The reserve is counted per strike because validateAttack asks for it again each time.
    // Testing the total now refuses an assault that could run out of sequence numbers halfway.
    const std::uint64_t perStrike = coordinatedStrikeEvents(gameplayRevision()) + reservedEventCapacity();
    if (!eventsFit(nextDomainEventSequence(), participants.size(), perStrike)) {
        return CommandRejection{kRejectSequenceExhausted,
                                "not enough event capacity for the complete assault"};
    }

    sortIntoStrikeOrder(participants);
    forecast.approachSectors = countApproachSectors(approachHexes);
    // Bonus and flanking are fixed here for the whole assault, so formations lost in early strikes
    // do not weaken later ones.
    forecast.attackBonus = approachAttackBonus(forecast.approachSectors);
    forecast.formationCount = static_cast<std::uint8_t>(participants.size());
    const bool flanked = approachFlanks(forecast.approachSectors);

    PreparedTarget prepared;
    if (forecast.targetSettlement != 0) {
        const Settlement* settlement = findSettlement(settlements(), forecast.targetSettlement);
        if (settlement == nullptr) {
            throw std::logic_error("coordinated city disappeared during preparation");
        }
        prepared.owner = settlement->ownerPolity;
        // One braced unit of the city's owner on the hex is enough; units of other polities there
        // do not count.
        for (const Unit& unit : units()) {
            prepared.braced = prepared.braced || (unit.ownerPolity == prepared.owner &&
                                                  unit.location == order.target && isBraced(unit));
        }
    } else {
        const Unit* unit = findUnit(units(), forecast.targetUnit);
        if (unit == nullptr) {
            throw std::logic_error("coordinated target disappeared during preparation");
        }
        prepared.owner = unit->ownerPolity;
        prepared.braced = isBraced(*unit);
    }
    forecast.braceDenied = flanked && prepared.braced;

    // The strikes only append events, so the scratch leaves the history behind: the resolved copy holds
    // just the events its strikes appended.
    SimulationState scratch = copyWithoutEventHistory();
    // Looks at the scratch, where earlier strikes have taken effect. The target no longer stands
    // once the city has changed owner, or the unit has been removed or has left the hex.
    const auto targetStands = [&] {
        if (forecast.targetSettlement != 0) {
            const Settlement* settlement = findSettlement(scratch.settlements(), forecast.targetSettlement);
            return settlement != nullptr && settlement->ownerPolity == prepared.owner;
        }
        const Unit* unit = findUnit(scratch.units(), forecast.targetUnit);
        return unit != nullptr && unit->ownerPolity == prepared.owner && unit->location == order.target;
    };
    bool struck = false;
    for (std::size_t place = 0; place < participants.size(); ++place) {
        const CoordinatedParticipant& participant = participants[place];
        CoordinatedStrike& strike = forecast.strikes[place];
        strike.unit = participant.unit;
        strike.listFlag = participant.list;
        const Unit* formation = findUnit(scratch.units(), participant.unit);
        if (formation == nullptr) {
            throw std::logic_error("coordinated participant disappeared before its strike");
        }
        // Set before any test, so a strike that is not made still shows the formation's current
        // health and movement on the scratch.
        strike.forecast = standingForecast(*formation, order.target);
        if (!targetStands() || scratch.checkMatchGuard()) {
            continue;
        }
        const AttackPayload attack = strikeOn(participant.unit, order.target);
        if (std::optional<CommandRejection> rejection = scratch.validateAttack(issuer, attack)) {
            // Earlier strikes may have worn the city down to defense 1, where a kind that cannot
            // capture must hold back. It is passed over so that a capturing formation later in the
            // order can still finish the city. Any other rejection ends the whole assault.
            if (rejection->reason == kRejectCaptureNeedsMelee) {
                strike.outcome = StrikeOutcome::Skipped;
                continue;
            }
            return rejection;
        }
        const std::optional<AttackForecast> planned =
            scratch.forecastAttackWithModifiers(issuer, attack, forecast.attackBonus, flanked);
        if (!planned) {
            throw std::logic_error("coordinated strike lost its validated forecast");
        }
        // The bonus and the braced state were worked out for one target, so a strike that would
        // hit another must not go on.
        if (planned->defenderUnit != forecast.targetUnit ||
            planned->defenderSettlement != forecast.targetSettlement) {
            throw std::logic_error("coordinated strike changed its selected target");
        }
        // The formation is left out before applyAttack, so it spends nothing and its standing
        // forecast remains.
        if (planned->damage <= 0) {
            strike.outcome = StrikeOutcome::NoDamage;
            continue;
        }
        strike.forecast = *planned;
        strike.outcome = StrikeOutcome::Struck;
        // Gets the same bonus and flanking as the forecast just stored, on the same state, so the
        // recorded strike matches what is applied.
        const CommandOutcome applied = scratch.applyAttack(issuer, attack, forecast.attackBonus, flanked);
        if (applied.rejection) {
            return applied.rejection;
        }
        struck = true;
    }
    // An assault in which no strike landed is rejected, even though each participant was valid by
    // itself.
    if (!struck) {
        return CommandRejection{kRejectNoMeaningfulDamage,
                                "none of these formations can damage the selected target"};
    }
    if (result != nullptr) {
        result->emplace(std::move(scratch));
    }
    return std::nullopt;
}

std::optional<CommandRejection>
SimulationState::validateCoordinatedAttack(EntityId issuer, const CoordinatedAttack& order) const {
    CoordinatedForecast forecast;
    return resolveCoordinatedAttack(issuer, order, forecast, nullptr);
}

// An empty result stands for any rejection; the reason is available from
// validateCoordinatedAttack.
std::optional<CoordinatedForecast>
SimulationState::previewCoordinatedAttack(EntityId issuer, const CoordinatedAttack& order) const {
    CoordinatedForecast forecast;
    if (resolveCoordinatedAttack(issuer, order, forecast, nullptr)) {
        return std::nullopt;
    }
    return forecast;
}

std::optional<CommandRejection> SimulationState::applyCoordinatedAttack(EntityId issuer,
                                                                        const CoordinatedAttack& order) {
    CoordinatedForecast forecast;
    std::optional<SimulationState> result;
    if (std::optional<CommandRejection> rejection =
            resolveCoordinatedAttack(issuer, order, forecast, &result)) {
        return rejection;
    }
    // The old history is moved out first because the assignment replaces the whole state, and the
    // scratch carries only the assault's events. Those are then added at the end: 40 old events
    // and 3 new ones give 43, oldest first.
    EventHistory history = std::move(domainEvents_);
    *this = std::move(*result);
    history.insert(history.end(), std::make_move_iterator(domainEvents_.begin()),
                   std::make_move_iterator(domainEvents_.end()));
    domainEvents_ = std::move(history);
    return std::nullopt;
}

} // namespace tavro
