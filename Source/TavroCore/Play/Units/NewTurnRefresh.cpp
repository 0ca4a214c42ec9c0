/*
 * Refills the movement of explorers and units for a new turn and, depending on the rules revision,
 * also restores combat budgets, ammunition and health. The two passes do not depend on each other.
 * Postures are read but not changed, so a resting unit goes on resting.
 */
#include "Rules/ExplorerMovement.h"
#include "Rules/RuleFeatures.h"
#include "Rules/UnitKinds.h"
#include "Rules/UnitPosture.h"
#include "State/EntityIds.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace tavro {
namespace {

// Each polity's explorer movement for the new turn, counted once per polity rather than per explorer.
void refreshExplorers(SimulationState& state) {
    std::vector<std::pair<EntityId, std::uint64_t>> limits;
    for (Explorer& explorer : state.explorers()) {
        // Caravans share the explorer list but get no explorer movement. Skipping them here also
        // avoids counting settlements for a polity that has only caravans.
        if (state.isSupplyCaravan(explorer.id)) {
            explorer.currentMovement = 0;
            continue;
        }
        auto it = std::find_if(limits.begin(), limits.end(),
                               [&](const auto& entry) { return entry.first == explorer.ownerPolity; });
        // First explorer of this polity: the limit is the base plus one per Wayfaring settlement,
        // so two such settlements give base + 2.
        if (it == limits.end()) {
            limits.emplace_back(explorer.ownerPolity,
                                kExplorerBaseMovement +
                                    countWayfaringSettlements(state.settlements(), explorer.ownerPolity));
            it = std::prev(limits.end());
        }
        explorer.currentMovement = static_cast<std::uint32_t>(it->second);
    }
}

// Before the supply rules, upkeep also healed and rearmed; from them on supply does both.
void refreshUnits(SimulationState& state) {
    const GameplayRevision revision = state.gameplayRevision();
    const bool budgets = hasSkirmisherTactics(revision);
    const bool upkeepHeals = !hasSupplyAndOccupation(revision);
    for (Unit& unit : state.units()) {
        const bool resting = unit.posture == kPostureResting;
        unit.currentMovement = unitKindMovement(unit.kind);
        if (budgets) {
            // Ammunition comes back only to resting units here; the others keep what they have
            // left.
            if (resting && upkeepHeals) {
                unit.ammunition = unitKindAmmunition(unit.kind);
            }
            // Reactions and attacks are set to the full budget, so unused ones do not carry over.
            unit.reactions = unitKindReactionBudget(unit.kind);
            unit.attacks = unitKindActionBudget(unit.kind);
            unit.movedMarker = false;
        }
        if (upkeepHeals) {
            const std::int32_t healing =
                static_cast<std::int32_t>(resting ? kRestingHealingShown : kIdleHealing);
            // Capped at full health: a unit 4 points short that heals 10 gains only 4.
            unit.health = std::min(unit.health + healing, kMaxUnitHealth);
        }
    }
}

} // namespace

void SimulationState::refreshMoversForNewTurn() {
    refreshExplorers(*this);
    refreshUnits(*this);
}

} // namespace tavro
