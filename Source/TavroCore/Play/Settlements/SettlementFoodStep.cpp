/*
 * Holds the arithmetic of one turn of food, free of any game state. The step compares what was
 * produced with what the people eat, then fills the store, grows the town, draws on the store or
 * starves it. Two forecasts answer how many turns remain until growth or starvation if net food
 * stays the same, and they must keep to the same thresholds as the step.
 */
#include "Play/Settlements/SettlementFoodStep.h"

#include "Rules/SettlementLimits.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace tavro {
namespace {

constexpr std::uint32_t kMostU32 = std::numeric_limits<std::uint32_t>::max();

std::optional<std::uint32_t> capacityOf(bool storehouse, std::uint32_t bonus) {
    // The room left is compared before anything is added, so an oversized bonus gives no capacity
    // instead of a wrapped one. The step turns that into an exception, while the growth forecast
    // simply gives no answer.
    if (bonus > kMostU32 - baseFoodStorage(storehouse)) {
        return std::nullopt;
    }
    return storedFoodCapacity(storehouse, bonus);
}

} // namespace

std::uint32_t foodConsumption(std::uint32_t population) {
    // Rounds up, so a part group still eats a whole food: if one food fed 10 people, 21 people
    // would need 3. The sum is widened first so that it cannot wrap for a very large population.
    return population == 0 ? 0
                           : static_cast<std::uint32_t>((std::uint64_t{population} + kPeoplePerFood - 1) /
                                                        kPeoplePerFood);
}

FoodStepResult settlementFoodStep(const FoodStepInput& input) {
    const std::uint32_t base = baseFoodStorage(input.storehouse);
    const std::optional<std::uint32_t> capacity = capacityOf(input.storehouse, input.storageBonus);
    if (!capacity) {
        throw std::overflow_error("food storage capacity overflows");
    }
    if (input.storedFood > *capacity) {
        throw std::invalid_argument("stored food exceeds storage capacity");
    }
    FoodStepResult result;
    result.foodProduced = input.foodProduced;
    result.consumption = foodConsumption(input.population);
    result.netFood = std::int64_t{input.foodProduced} - result.consumption;
    result.storageCapacity = *capacity;
    result.storedBefore = input.storedFood;
    result.storedAfter = input.storedFood;
    result.populationBefore = input.population;
    result.populationAfter = input.population;

    if (result.netFood >= 0) {
        const std::uint64_t filled =
            std::uint64_t{input.storedFood} + static_cast<std::uint64_t>(result.netFood);
        result.storedAfter = static_cast<std::uint32_t>(std::min<std::uint64_t>(filled, *capacity));
        // Growth is measured against the base storage, not the capacity, so a storage bonus does
        // not delay it. A town with zero net food also grows if its store already holds that much.
        if (result.storedAfter >= base) {
            if (input.population > kMostU32 - kGrowthPeople) {
                throw std::overflow_error("food growth exceeds population");
            }
            result.storedAfter -= kGrowthFoodCost;
            result.populationAfter = input.population + kGrowthPeople;
            result.outcome = static_cast<std::uint8_t>(FoodOutcome::Grew);
        } else {
            result.outcome = static_cast<std::uint8_t>(result.netFood > 0 ? FoodOutcome::StoredSurplus
                                                                          : FoodOutcome::Steady);
        }
        return result;
    }
    // Net food is negative here, so consumption exceeds production and the unsigned difference
    // cannot wrap.
    const std::uint32_t deficit = result.consumption - input.foodProduced;
    if (deficit <= input.storedFood) {
        result.storedAfter = input.storedFood - deficit;
        result.outcome = static_cast<std::uint8_t>(FoodOutcome::DrewFromStorage);
        return result;
    }
    result.outcome = static_cast<std::uint8_t>(FoodOutcome::Starved);
    result.storedAfter = 0;
    result.shortage = deficit - input.storedFood;
    // Starvation never empties a town: one too small to bear the full loss keeps a single person.
    result.populationAfter = input.population <= kStarvationPeople ? 1 : input.population - kStarvationPeople;
    return result;
}

std::optional<std::uint32_t> turnsToGrowth(std::uint32_t storedFood, std::int64_t netFood, bool storehouse,
                                           std::uint32_t storageBonus) {
    const std::optional<std::uint32_t> capacity = capacityOf(storehouse, storageBonus);
    if (!capacity || storedFood > *capacity) {
        return std::nullopt;
    }
    const std::uint32_t base = baseFoodStorage(storehouse);
    // The store is already full enough, so growth comes next turn unless food is being lost, which
    // matches the step's own test.
    if (storedFood >= base) {
        return netFood >= 0 ? std::optional<std::uint32_t>(1) : std::nullopt;
    }
    if (netFood <= 0) {
        return std::nullopt;
    }
    // Division rounded up, written without a sum that could overflow. With base 20, 5 stored and 4
    // net, 14 / 4 + 1 gives 4 turns: the store holds 17 after three and 21 after four.
    return static_cast<std::uint32_t>(std::int64_t{base - storedFood - 1} / netFood + 1);
}

// Counts the turn on which the store first falls short. With 8 stored and 4 lost a turn, the store
// is exactly empty after two turns, which is not yet starvation, so the answer is 3.
std::optional<std::uint32_t> turnsToStarvation(std::uint32_t storedFood, std::int64_t netFood) {
    if (netFood >= 0) {
        return std::nullopt;
    }
    // A store the size of u32 lasting a full u32 of turns is the longest answer there is.
    const std::int64_t turns = std::int64_t{storedFood} / -netFood + 1;
    return static_cast<std::uint32_t>(std::min<std::int64_t>(turns, kMostU32));
}

} // namespace tavro
