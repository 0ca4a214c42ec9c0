/*
 * Validates and carries out the commands that plan and cancel a unit's retreat. Planning builds on
 * the cancel checks, then adds the threshold and the move to the fallback hex. Each apply method
 * runs its own validation before it touches the retreat order list, so a rejected command leaves
 * that list as it was. Planning moves nothing: it only stores an order for later.
 */
#include "Play/Combat/RetreatOrderList.h"
#include "Rules/RuleFeatures.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <stdexcept>

namespace tavro {
namespace {

constexpr std::uint32_t kRejectRetreatRulesOff = 58;
constexpr std::uint32_t kRejectRetreatUnitMissing = 26;
constexpr std::uint32_t kRejectRetreatUnitNotOwned = 27;
constexpr std::uint32_t kRejectRetreatThreshold = 70;

} // namespace

// The order of the checks decides which reason the issuer sees: match guard, rules, existence,
// then ownership. Whether the unit has an order at all is not asked.
std::optional<CommandRejection>
SimulationState::validateCancelRetreat(EntityId issuer, const CancelRetreatPayload& payload) const {
    if (std::optional<CommandRejection> rejection = checkMatchGuard()) {
        return rejection;
    }
    if (!hasTacticalRetreat(gameplayRevision())) {
        return CommandRejection{kRejectRetreatRulesOff,
                                "Planned retreat requires a new tactical-retreat campaign."};
    }
    const Unit* unit = findUnit(units(), payload.unit);
    if (unit == nullptr) {
        return CommandRejection{kRejectRetreatUnitMissing, "Retreat unit no longer exists."};
    }
    if (unit->ownerPolity != issuer) {
        return CommandRejection{kRejectRetreatUnitNotOwned, "Choose one of your own formations."};
    }
    return std::nullopt;
}

std::optional<CommandRejection> SimulationState::applyCancelRetreat(EntityId issuer,
                                                                    const CancelRetreatPayload& payload) {
    if (std::optional<CommandRejection> rejection = validateCancelRetreat(issuer, payload)) {
        return rejection;
    }
    // A unit without an order passes validation too, and the removal then changes nothing.
    removeRetreatOrdersOf(retreatOrders(), payload.unit);
    return std::nullopt;
}

std::optional<CommandRejection>
SimulationState::validatePlanRetreat(EntityId issuer, const PlanRetreatPayload& payload) const {
    // Both commands need the same standing, so planning reuses the cancel checks. After them the
    // unit is known to exist and to belong to the issuer.
    if (std::optional<CommandRejection> rejection =
            validateCancelRetreat(issuer, CancelRetreatPayload{payload.unit})) {
        return rejection;
    }
    const RetreatPlanCheck check =
        checkRetreatPlan(issuer, payload.unit, payload.destination, payload.threshold);
    // Only the threshold status becomes a rejection here. A route failure falls through to
    // validateMoveUnit, which supplies its own reason.
    if (check.status == static_cast<std::uint8_t>(RetreatPlanStatus::ThresholdOutOfRange)) {
        return CommandRejection{kRejectRetreatThreshold,
                                "Choose a retreat threshold above zero and below current health."};
    }
    // The fallback must be a valid move for the unit at the moment of planning.
    return validateMoveUnit(issuer,
                            MoveUnitPayload{.unit = payload.unit, .destination = payload.destination});
}

std::optional<CommandRejection> SimulationState::applyPlanRetreat(EntityId issuer,
                                                                  const PlanRetreatPayload& payload) {
    if (std::optional<CommandRejection> rejection = validatePlanRetreat(issuer, payload)) {
        return rejection;
    }
    const Unit* unit = findUnit(units(), payload.unit);
    // Validation has just found this unit, so a null here means broken state and not a bad
    // command; hence an exception instead of a rejection.
    if (unit == nullptr) {
        throw std::logic_error("validated retreat plan lost its unit");
    }
    // The origin records where the unit stands now. checkRetreatTrigger compares it with the
    // unit's position later and leaves the order blocked if the two differ.
    const RetreatOrder order{.unit = payload.unit,
                             .owner = issuer,
                             .origin = unit->location,
                             .destination = payload.destination,
                             .threshold = payload.threshold,
                             .status = static_cast<std::uint8_t>(RetreatStatus::Planned)};
    putRetreatOrder(retreatOrders(), order);
    return std::nullopt;
}

} // namespace tavro
