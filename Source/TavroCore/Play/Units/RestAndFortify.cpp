/*
 * Carries out the rest and fortify orders through one shared pair of functions, with a
 * PostureOrder supplying what differs. Applying an order first runs the full validation and
 * returns its rejection with the state unchanged; otherwise it sets the posture, spends all
 * movement and appends one event. The order of the checks decides which reason a player sees when
 * several apply.
 */
#include "Rules/EventCapacity.h"
#include "Rules/RejectionReasons.h"
#include "Rules/UnitPosture.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace tavro {
namespace {

// Both orders report the same reason numbers; only the message tells rest from fortify.
constexpr std::uint32_t kRejectNoSuchUnit = 26;
constexpr std::uint32_t kRejectNotTheIssuersUnit = 27;
constexpr std::uint32_t kRejectNoMovementLeft = 28;
constexpr std::uint32_t kRejectPostureAlreadyHeld = 34;

// Rest and fortify differ only in the posture they take and how they word it.
struct PostureOrder {
    std::uint8_t posture;
    // This text and the next begin with a space because they are appended to a name such as "unit
    // 7"; lostUnit is a whole message.
    const char* noMovement;
    const char* alreadyHeld;
    const char* lostUnit;
};

constexpr PostureOrder kRest{kPostureResting, " has no movement left to begin resting this turn",
                             " is already resting", "validated rest order lost its unit"};
constexpr PostureOrder kFortify{kPostureFortified, " has no movement left to fortify this turn",
                                " is already fortified", "validated fortify order lost its unit"};

std::optional<CommandRejection> validatePosture(const SimulationState& state, EntityId issuer,
                                                EntityId unitId, const PostureOrder& order) {
    if (std::optional<CommandRejection> rejection = state.checkMatchGuard()) {
        return rejection;
    }
    // Built before the lookup so that the message can name a unit that does not exist.
    const std::string name = "unit " + std::to_string(unitId);
    const Unit* unit = findUnit(state.units(), unitId);
    if (unit == nullptr) {
        return CommandRejection{kRejectNoSuchUnit, name + " does not exist"};
    }
    if (unit->ownerPolity != issuer) {
        return CommandRejection{kRejectNotTheIssuersUnit,
                                name + " is not owned by polity " + std::to_string(issuer)};
    }
    // Any movement left is enough. Because an order spends all of it, a unit that has just rested
    // cannot switch to fortify until its movement is refilled, and repeating the rest is reported
    // as lack of movement, not as already resting.
    if (unit->currentMovement == 0) {
        return CommandRejection{kRejectNoMovementLeft, name + order.noMovement};
    }
    if (unit->posture == order.posture) {
        return CommandRejection{kRejectPostureAlreadyHeld, name + order.alreadyHeld};
    }
    // Applying the order appends an event, so the sequence needs room for it.
    return domainEventCapacityRejection(state.nextDomainEventSequence());
}

CommandOutcome applyPosture(SimulationState& state, EntityId issuer, EntityId unitId,
                            const PostureOrder& order) {
    if (std::optional<CommandRejection> rejection = validatePosture(state, issuer, unitId, order)) {
        return CommandOutcome{std::move(rejection), 0};
    }
    // Validation returns only a verdict, so the unit is looked up again for writing. Not finding
    // it now would be a programming error, hence a throw and not a rejection.
    Unit* unit = findUnit(state.units(), unitId);
    if (unit == nullptr) {
        throw std::logic_error(order.lostUnit);
    }
    // Kept before the overwrite, because the event reports both postures.
    const std::uint8_t before = unit->posture;
    unit->posture = order.posture;
    unit->currentMovement = 0;
    // The healing and defence figures are the same for both orders, so a rest event also carries
    // the fortified bonus.
    state.appendDomainEvent(UnitPostureEvent{.issuer = issuer,
                                             .unit = unitId,
                                             .location = unit->location,
                                             .postureAfter = order.posture,
                                             .postureBefore = before,
                                             .movementAfter = 0,
                                             .restingHealing = kRestingHealingShown,
                                             .fortifiedBonus = kFortifiedDefenceBonusPercent});
    return CommandOutcome{};
}

} // namespace

std::optional<CommandRejection> SimulationState::validateRest(EntityId issuer, EntityId unit) const {
    return validatePosture(*this, issuer, unit, kRest);
}

// Calling validateRest first is optional, since the same checks run again here.
CommandOutcome SimulationState::applyRest(EntityId issuer, EntityId unit) {
    return applyPosture(*this, issuer, unit, kRest);
}

std::optional<CommandRejection> SimulationState::validateFortify(EntityId issuer, EntityId unit) const {
    return validatePosture(*this, issuer, unit, kFortify);
}

// A unit holds one posture at a time, so fortifying ends a rest.
CommandOutcome SimulationState::applyFortify(EntityId issuer, EntityId unit) {
    return applyPosture(*this, issuer, unit, kFortify);
}

} // namespace tavro
