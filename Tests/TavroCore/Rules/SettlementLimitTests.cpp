/*
 * Fixes the whole-number arithmetic of two rules: how a settlement's maximum defense grows with
 * population, and how a difficulty level scales a value. The cases sit where rounding shows, at
 * the ends of the ranges and below zero.
 */
#include "Rules/MatchDifficulty.h"
#include "Rules/SettlementLimits.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavro::test {
namespace {

TEST(SettlementDefense, MaximumOfAPopulation) {
    // The expected values follow 80 plus one for each full 40 people: 39 adds nothing, 1000 adds
    // 25. The largest population adds 107374182, which must not wrap.
    const std::pair<std::uint32_t, std::int64_t> cases[] = {
        {0, 80},     {39, 80},    {40, 81},
        {1000, 105}, {3600, 170}, {std::numeric_limits<std::uint32_t>::max(), 107374262},
    };
    for (const auto& [population, defense] : cases) {
        EXPECT_EQ(maxSettlementDefense(population), defense) << population;
    }
}

TEST(SettlementDefense, DifficultyScalingTruncatesTowardZero) {
    struct Case {
        std::int64_t value;
        std::uint8_t difficulty;
        std::int64_t scaled;
    };
    // Level 1 takes three quarters, 3 five quarters and 4 half; 2 and levels outside 1 to 4 change
    // nothing. So 105 at level 1 is 78.75, cut to 78, and -105 gives -78 rather than -79.
    const Case cases[] = {
        {105, 1, 78}, {105, 3, 131},  {105, 4, 52},    {105, 2, 105},  {105, 0, 105}, {105, 5, 105},
        {100, 1, 75}, {-105, 1, -78}, {-105, 3, -131}, {-105, 4, -52}, {0, 3, 0},     {1, 4, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(difficultyScaled(c.value, c.difficulty), c.scaled)
            << c.value << " at " << int{c.difficulty};
    }
}

} // namespace
} // namespace tavro::test
