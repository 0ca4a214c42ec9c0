/*
 * Plays the settlement phase forward on copies and counts the completions, expansions and new
 * entities it would bring. Each settlement in list order gets its new population and happiness,
 * then may send out settlers, then may finish its project. The copied settlements and groups are
 * shared by the whole loop, so an expansion early in the list affects where later ones can go. The
 * changed copies are returned so that treasury income can be worked out from them.
 */
#include "Play/Settlements/FarmClaims.h"
#include "Play/Settlements/ProjectDeployment.h"
#include "Play/Settlements/SettlementExpansion.h"
#include "Play/Settlements/SettlementProduction.h"
#include "Play/TurnEnd/TurnEndPreflight.h"
#include "Rules/SettlementLimits.h"
#include "Rules/SettlementProjects.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <stdexcept>

namespace tavro {
namespace {

constexpr std::uint8_t kExpansionFocus = static_cast<std::uint8_t>(SettlementFocus::Expansion);
constexpr std::uint8_t kMarket = static_cast<std::uint8_t>(SettlementProject::Market);
constexpr std::uint8_t kCivilianTraining = static_cast<std::uint8_t>(SettlementProject::SupplyCaravan);

// A recovery that ends this turn lifts the halving before production runs; the rival's towns then work at
// the difficulty's pace, as the production step has them.
std::uint32_t productionThisTurn(const SimulationState& state, const Settlement& settlement) {
    const std::optional<OccupationRecord> occupation = state.occupationOf(settlement.id);
    // The halved figure would miss completions: with cost 20, progress 12 and a full production of
    // 8 that pacing leaves alone, the project finishes at 20, but half production reaches only 16.
    if (occupation && occupation->recoveryTurns == 1 && state.isSettlementGarrisoned(settlement.id)) {
        return state.pacedProduction(settlement,
                                     unhalvedSettlementProduction(settlement, state.gameplayRevision()));
    }
    return state.pacedProduction(settlement, state.settlementProduction(settlement));
}

void countCompletion(const SimulationState& state, Settlement& settlement, SettlementDryRun& run) {
    // Project 0 means nothing is being built.
    if (settlement.project == 0) {
        return;
    }
    // Added in 64 bits, so a large progress cannot wrap and look unfinished.
    const std::uint64_t progress =
        std::uint64_t{settlement.projectProgress} + productionThisTurn(state, settlement);
    if (progress < projectProductionCost(settlement.project)) {
        return;
    }
    const bool trainsUnit = findUnitProjectRow(settlement.project) != nullptr;
    // A unit that is paid for but has no hex to deploy on does not complete this turn, so it
    // reserves neither an event nor an entity.
    if (trainsUnit && !projectDeploymentHex(state.worldMap(), state.units(), settlement,
                                            state.gameplayRevision(), state.deploysOverLimit(settlement))) {
        return;
    }
    ++run.completions;
    // Set on the copy so that the treasury dry run counts market gold in the very turn the market
    // is finished.
    if (settlement.project == kMarket) {
        settlement.marketMarker = true;
    }
    // A caravan raises all three counters, a unit two, and a market only the completions.
    if (trainsUnit || settlement.project == kCivilianTraining) {
        ++run.creatingCompletions;
    }
    if (settlement.project == kCivilianTraining) {
        ++run.civilianTrainings;
    }
}

} // namespace

SettlementDryRun runSettlementDryRun(const SimulationState& state) {
    SettlementDryRun run;
    run.settlements = state.settlements();
    run.happiness.reserve(run.settlements.size());
    std::vector<PopulationGroup> groups = state.populationGroups();
    // Taken once from the unchanged state, so changes made to the copies in the loop do not shift
    // the claims the food previews use.
    const FarmClaims claims = state.farmClaims();
    for (Settlement& settlement : run.settlements) {
        // The happiness preview is judged from the same food preview it would draw itself.
        const std::optional<SettlementFoodPreview> food = state.previewSettlementFood(settlement.id, claims);
        const std::optional<SettlementHappinessPreview> happiness =
            food ? state.previewSettlementHappiness(settlement.id, *food) : std::nullopt;
        if (!happiness) {
            throw std::logic_error("settlement event preflight lost happiness preview");
        }
        if (!food) {
            throw std::logic_error("settlement event preflight lost food preview");
        }
        run.happiness.push_back(*happiness);
        settlement.population = food->foodStep.populationAfter;
        PopulationGroup* group = findFoundingGroup(groups, settlement.id);
        if (group == nullptr) {
            throw std::logic_error("settlement event preflight lacks associated population");
        }
        // Group and settlement carry the same head count; the expansion test and the destination
        // search below work with the updated group.
        group->size = settlement.population;
        settlement.happiness = happiness->newHappiness;
        // Looked up before the expansion test, so a missing polity throws even when nothing would
        // expand.
        const Polity* owner = findPolity(state.polities(), settlement.ownerPolity);
        if (owner == nullptr) {
            throw std::logic_error("settlement event preflight lost its owning polity");
        }

        // The + 1 counts the turn now ending: with a period of 10, a stored progress of 9 is
        // enough. The strict comparison keeps somebody at home: if 3 settlers leave, a group of 3
        // stays whole and a group of 4 leaves 1 behind.
        if (settlement.focus == kExpansionFocus &&
            std::uint64_t{settlement.expansionProgress} + 1 >= kExpansionPeriodTurns &&
            group->size > kExpansionSettlers) {
            const std::optional<HexCoord> destination =
                expansionDestination(state.worldMap(), state.climate(), run.settlements, groups, settlement,
                                     state.gameplayRevision(), owner->civilization);
            // Without a destination the population stays whole and no expansion is counted.
            if (destination) {
                ++run.expansions;
                // Both uses of the group pointer must come before the push_back, which may
                // reallocate the list and leave the pointer dangling.
                group->size -= kExpansionSettlers;
                settlement.population = group->size;
                // Later settlements of the run must see the spot taken.
                groups.push_back(PopulationGroup{0, *destination, kExpansionSettlers, kPopulationCultureTag,
                                                 kPopulationOccupationClass, kUnsettledGroup, 0});
            }
        }
        // Runs last, so the project is judged on a copy that already has this turn's population
        // and happiness.
        countCompletion(state, settlement, run);
    }
    return run;
}

} // namespace tavro
