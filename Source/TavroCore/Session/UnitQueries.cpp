#include "Rules/AssaultSlots.h"
#include "Rules/RuleFeatures.h"
#include "Rules/UnitKinds.h"
#include "Session/CampaignSession.h"
#include "Session/SessionQueryAccess.h"

#include <map>
#include <tuple>

namespace tavro {
namespace {

using StackKey = std::tuple<std::uint8_t, std::uint8_t, std::uint64_t>; // slot, domain, packed hex

StackKey stackKeyOf(const Unit& unit) {
    return {static_cast<std::uint8_t>(assaultSlotOfRole(unit.kind)), unitKindMovementDomain(unit.kind),
            unit.location.packed()};
}

UnitDetails detailsOf(const SimulationState& state, const Unit& unit,
                      const std::map<StackKey, std::uint8_t>& stacks) {
    const GameplayRevision revision = state.gameplayRevision();
    const bool actionRules = hasSkirmisherTactics(revision);
    const bool usesAmmunition = actionRules && unitKindUsesAmmunition(unit.kind);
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
        details.canAttack = unit.attacks > 0 && unit.currentMovement > 0 &&
                                    (!usesAmmunition || unit.ammunition > 0) && !mustDeploy
                                ? 1
                                : 0;
    } else {
        details.canAttack = unit.currentMovement > 0 ? 1 : 0;
    }
    details.outOfAmmunition = usesAmmunition && unit.ammunition == 0 ? 1 : 0;
    details.mustDeploy = mustDeploy ? 1 : 0;
    details.location = unit.location.packed();
    if (hasOrganizedWarfare(revision)) {
        const AssaultSlot slot = assaultSlotOfRole(unit.kind);
        details.stackingRules = 1;
        details.roleClass = static_cast<std::uint8_t>(slot);
        details.stackCount = stacks.at(stackKeyOf(unit));
        details.slotCapacity = static_cast<std::uint8_t>(formationSlotCapacity(slot));
    }
    details.retreatRules = hasTacticalRetreat(revision) ? 1 : 0;
    details.retreatOrder.threshold = PlanRetreatPayload{}.threshold;
    for (const RetreatOrder& order : state.retreatOrders()) {
        if (order.unit == unit.id) {
            details.hasRetreatOrder = 1;
            details.retreatOrder = order;
        }
    }
    return details;
}

} // namespace

std::uint8_t CampaignSession::unitDetails(std::vector<UnitDetails>& out) const {
    if (!state_) {
        return kSessionNoCampaign;
    }
    try {
        const SimulationState state = decodeSessionState(*state_);
        const EntityId player = state_->playerPolity;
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
        out = std::move(entries);
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

} // namespace tavro
