#pragma once

#include "State/SettlementReports.h"

#include <cstdint>
#include <optional>

namespace tavro {

struct FoodStepInput {
    std::uint32_t population = 0;
    std::uint32_t storedFood = 0;
    std::uint32_t foodProduced = 0; // the worked tiles' food plus the focus bonus
    bool storehouse = false;
    std::uint32_t storageBonus = 0; // what the owner's arts add to the capacity
};

// Food the population eats in a turn.
std::uint32_t foodConsumption(std::uint32_t population);

// One turn of eating, storing, growing and starving. Throws std::overflow_error when the capacity or the
// grown population would leave u32, std::invalid_argument when the store already exceeds the capacity.
FoodStepResult settlementFoodStep(const FoodStepInput& input);

// Turns until the store is full enough to grow; none when it never will at this rate.
std::optional<std::uint32_t> turnsToGrowth(std::uint32_t storedFood, std::int64_t netFood, bool storehouse,
                                           std::uint32_t storageBonus);
// Turns until the settlement starves; none when it does not lose food.
std::optional<std::uint32_t> turnsToStarvation(std::uint32_t storedFood, std::int64_t netFood);

} // namespace tavro
