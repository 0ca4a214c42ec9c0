/*
 * Checks the arithmetic of one town's food turn on plain numbers, without a map or campaign.
 * Production less consumption is added to the store, which may then lead to growth, storage,
 * drawing down or starvation. The later tests cover the inputs that are refused and the two
 * forecasts, which count turns under the same capacity and threshold rules but answer with an
 * empty result where the step would throw.
 */
#include "Play/Settlements/SettlementFoodStep.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

namespace tavro::test {
namespace {

constexpr std::uint32_t kMostU32 = std::numeric_limits<std::uint32_t>::max();

// Consumption is population / 300 rounded up. The largest value gives 14316557 full groups and 195
// people over, hence 14316558; adding 299 in 32 bits before dividing would wrap and give 0.
TEST(SettlementFoodStep, EachStartedThreeHundredPeopleEatOneFood) {
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0, 0}, {1, 1}, {300, 1}, {301, 2}, {3600, 12}, {kMostU32, 14316558},
    };
    for (const auto& [population, eaten] : cases) {
        EXPECT_EQ(foodConsumption(population), eaten) << population;
    }
}

// The input lists population, stored food, food produced, whether there is a storehouse, and the
// bonus capacity.
struct StepCase {
    const char* name;
    FoodStepInput input;
    FoodOutcome outcome;
    std::uint32_t capacity;
    std::uint32_t storedAfter;
    std::uint32_t shortage;
    std::uint32_t populationAfter;
};

// Capacity is 20, or 60 with a storehouse, plus the bonus. The growth threshold is 20 or 60
// without the bonus. In the growing rows 20 food is spent: 50 + 16 - 1 = 65 leaves 45, while 50 +
// 31 - 1 = 80 is first cut to 60 and leaves 40. Growth adds 25 people and starvation removes 25,
// but never the last one.
TEST(SettlementFoodStep, StoresGrowsDrawsAndStarves) {
    const StepCase cases[] = {
        // 300 people eat 1.
        {"nothing left over", {300, 5, 1, false, 0}, FoodOutcome::Steady, 20, 5, 0, 300},
        {"a surplus is stored", {300, 5, 4, false, 0}, FoodOutcome::StoredSurplus, 20, 8, 0, 300},
        {"a full base store grows and keeps nothing",
         {300, 19, 2, false, 0},
         FoodOutcome::Grew,
         20,
         0,
         0,
         325},
        {"a storehouse with the kiln grows at 60 and keeps 45",
         {300, 50, 16, true, 40},
         FoodOutcome::Grew,
         100,
         45,
         0,
         325},
        {"the store is cut to its capacity before growth",
         {300, 50, 31, false, 40},
         FoodOutcome::Grew,
         60,
         40,
         0,
         325},
        {"below the base the bonus store does not grow",
         {300, 10, 5, false, 40},
         FoodOutcome::StoredSurplus,
         60,
         14,
         0,
         300},
        // 3000 people eat 10, 3001 eat 11.
        {"a deficit the store covers", {3000, 10, 0, false, 0}, FoodOutcome::DrewFromStorage, 20, 0, 0, 3000},
        {"a deficit one beyond the store", {3001, 10, 0, false, 0}, FoodOutcome::Starved, 20, 0, 1, 2976},
        {"starving never takes the last person", {20, 0, 0, false, 0}, FoodOutcome::Starved, 20, 0, 1, 1},
        {"starving at exactly 25 leaves one", {25, 0, 0, false, 0}, FoodOutcome::Starved, 20, 0, 1, 1},
        {"growth up to the largest population",
         {kMostU32 - 25, 19, 14316559, false, 0},
         FoodOutcome::Grew,
         20,
         0,
         0,
         kMostU32},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FoodStepResult result = settlementFoodStep(c.input);
        EXPECT_EQ(result.outcome, static_cast<std::uint8_t>(c.outcome));
        EXPECT_EQ(result.foodProduced, c.input.foodProduced);
        EXPECT_EQ(result.consumption, foodConsumption(c.input.population));
        // One side is widened to 64 bits before subtracting, because a deficit in unsigned 32-bit
        // arithmetic would wrap to a huge surplus.
        EXPECT_EQ(result.netFood, std::int64_t{c.input.foodProduced} - foodConsumption(c.input.population));
        EXPECT_EQ(result.storageCapacity, c.capacity);
        EXPECT_EQ(result.storedBefore, c.input.storedFood);
        EXPECT_EQ(result.storedAfter, c.storedAfter);
        EXPECT_EQ(result.shortage, c.shortage);
        EXPECT_EQ(result.populationBefore, c.input.population);
        EXPECT_EQ(result.populationAfter, c.populationAfter);
    }
}

// The prefix records which exception type was thrown, so a test fails if the right message comes
// with the wrong type.
std::string failureOf(const FoodStepInput& input) {
    try {
        settlementFoodStep(input);
    } catch (const std::overflow_error& e) {
        return std::string("overflow: ") + e.what();
    } catch (const std::invalid_argument& e) {
        return std::string("invalid: ") + e.what();
    }
    return "<accepted>";
}

TEST(SettlementFoodStep, RefusesCapacitiesStoresAndGrowthBeyondTheirRange) {
    EXPECT_EQ(failureOf({300, 0, 1, false, kMostU32 - 19}), "overflow: food storage capacity overflows");
    EXPECT_EQ(failureOf({300, 0, 1, true, kMostU32 - 59}), "overflow: food storage capacity overflows");
    EXPECT_EQ(failureOf({300, 0, 1, false, kMostU32 - 20}), "<accepted>");
    EXPECT_EQ(failureOf({300, 21, 1, false, 0}), "invalid: stored food exceeds storage capacity");
    EXPECT_EQ(failureOf({300, 61, 1, true, 0}), "invalid: stored food exceeds storage capacity");
    EXPECT_EQ(failureOf({300, 61, 1, true, 1}), "<accepted>");
    EXPECT_EQ(failureOf({kMostU32 - 24, 19, 14316559, false, 0}), "overflow: food growth exceeds population");
}

// Growth counts the turns until the store reaches its threshold: 0 with net 7 goes 7, 14, 21, so
// 3. A store already at 20 with net 0 still needs 1 turn, while a negative net gives none. A store
// above its capacity, or a capacity that overflows, also gives none.
TEST(SettlementFoodStep, TurnsToGrowthAndToStarvation) {
    struct GrowthCase {
        std::uint32_t stored;
        std::int64_t net;
        bool storehouse;
        std::uint32_t bonus;
        std::optional<std::uint32_t> turns;
    };
    const GrowthCase growth[] = {
        {0, 7, false, 0, 3},
        {20, 0, false, 0, 1},
        {5, -1, false, 0, std::nullopt},
        {19, 1, false, 0, 1},
        {0, 20, false, 0, 1},
        {0, 19, false, 0, 2},
        {0, 0, false, 0, std::nullopt},
        {20, -1, false, 0, std::nullopt},
        {59, 1, true, 0, 1},
        {40, 7, true, 40, 3},
        {21, 1, false, 0, std::nullopt},
        {0, 1, false, kMostU32, std::nullopt},
    };
    for (const GrowthCase& c : growth) {
        EXPECT_EQ(turnsToGrowth(c.stored, c.net, c.storehouse, c.bonus), c.turns)
            << c.stored << " stored, net " << c.net << ", storehouse " << c.storehouse << ", bonus "
            << c.bonus;
    }
    struct StarvationCase {
        std::uint32_t stored;
        std::int64_t net;
        std::optional<std::uint32_t> turns;
    };
    // Starvation comes on the first turn the store can't cover, so a store emptied exactly doesn't
    // count yet: 9 with net -3 goes 6, 3, 0 and fails on turn 4. The formula is stored / deficit +
    // 1, held at kMostU32 in the last row, where the sum would not fit.
    const StarvationCase starvation[] = {
        {10, -3, 4},
        {9, -3, 4},
        {0, -1, 1},
        {10, 0, std::nullopt},
        {10, 5, std::nullopt},
        {kMostU32, -1, kMostU32},
    };
    for (const StarvationCase& c : starvation) {
        EXPECT_EQ(turnsToStarvation(c.stored, c.net), c.turns) << c.stored << " stored, net " << c.net;
    }
}

} // namespace
} // namespace tavro::test
