/*
 * Works out how a settlement's happiness will move in the coming turn, without changing the state.
 * Contributions from food, crowding, defenses, buildings, occupation and one art are summed into a
 * target, and the current value moves toward it by a limited step. The three overloads form a
 * chain: the first gathers farm claims, the second turns them into a food preview, and the third
 * does the sum. A caller that already holds the claims or the food preview can enter the chain
 * later.
 */
#include "Play/Settlements/FarmClaims.h"
#include "Play/Settlements/SettlementFoodStep.h"

#include "Rules/Arts.h"
#include "Rules/SettlementHappiness.h"
#include "Rules/SettlementLimits.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <stdexcept>

namespace tavro {
namespace {

std::int32_t foodSecurity(std::uint32_t foodProduced, std::uint32_t population) {
    // Widened to signed 64 bits before subtracting, so producing 3 and eating 5 gives -2 rather
    // than a huge unsigned surplus.
    const std::int64_t balance = std::int64_t{foodProduced} - foodConsumption(population);
    if (balance > 0) {
        return kFoodSurplusHappiness;
    }
    return balance < 0 ? kFoodDeficitHappiness : 0;
}

std::int32_t crowding(std::uint32_t population) {
    // The higher threshold is tested first and returns, so an overcrowded settlement gets that one
    // value and not the crowded one as well.
    if (population >= kOvercrowdedPopulation) {
        return kOvercrowdedHappiness;
    }
    return population >= kCrowdedPopulation ? kCrowdedHappiness : 0;
}

// Happiness judges the defenses against what the people could hold, whatever the difficulty.
std::int32_t damagedDefenses(std::uint32_t defense, std::uint32_t population) {
    // The penalty needs strictly less than half: with a maximum of 10, a defense of 4 counts as
    // damaged (8 < 10) and 5 does not.
    const std::int64_t most = maxSettlementDefense(population);
    return most > 0 && 2 * std::min<std::int64_t>(defense, most) < most ? kDamagedDefensesHappiness : 0;
}

} // namespace

std::optional<SettlementHappinessPreview>
SimulationState::previewSettlementHappiness(EntityId settlement) const {
    return previewSettlementHappiness(settlement, farmClaims());
}

std::optional<SettlementHappinessPreview>
SimulationState::previewSettlementHappiness(EntityId settlement, const FarmClaims& claims) const {
    if (findSettlement(settlements(), settlement) == nullptr) {
        return std::nullopt;
    }
    // The settlement is known to exist here, so a missing food preview is a broken invariant and
    // throws instead of returning nothing.
    const std::optional<SettlementFoodPreview> food = previewSettlementFood(settlement, claims);
    if (!food) {
        throw std::logic_error("settlement happiness preview lost its food preview");
    }
    return previewSettlementHappiness(settlement, *food);
}

std::optional<SettlementHappinessPreview>
SimulationState::previewSettlementHappiness(EntityId settlement, const SettlementFoodPreview& food) const {
    const Settlement* found = findSettlement(settlements(), settlement);
    if (found == nullptr) {
        return std::nullopt;
    }
    // Judged at the population the food step leaves.
    const std::uint32_t population = food.foodStep.populationAfter;
    SettlementHappinessPreview preview;
    preview.currentHappiness = found->happiness;
    preview.baseline = kStartingHappiness;
    preview.foodSecurity = foodSecurity(food.foodProduced, population);
    preview.crowding = crowding(population);
    preview.damagedDefenses = damagedDefenses(found->defense, population);
    preview.storehouse = found->storehouseMarker ? kStorehouseHappiness : 0;
    preview.monument = found->monumentMarker ? kMonumentHappiness : 0;
    preview.occupation = occupationOf(settlement) ? kOccupiedHappiness : 0;
    const std::int32_t tradition =
        artEffectActive(found->ownerPolity, kBurialRitesArt) ? kBurialRitesHappiness : 0;

    const std::int32_t target =
        std::clamp(preview.baseline + preview.storehouse + preview.monument + preview.damagedDefenses +
                       preview.crowding + preview.foodSecurity + preview.occupation + tradition,
                   0, std::int32_t{kMaxHappiness});
    // With a step of 5, going from 50 toward 62 changes by 5, and toward 47 by -3, so the new
    // value never passes the target.
    const std::int32_t change =
        std::clamp(target - std::int32_t{found->happiness}, -kHappinessStep, kHappinessStep);
    preview.targetHappiness = static_cast<std::uint8_t>(target);
    preview.change = static_cast<std::int8_t>(change);
    preview.newHappiness = static_cast<std::uint8_t>(found->happiness + change);
    preview.moodBand = moodBandOf(preview.newHappiness);
    return preview;
}

} // namespace tavro
