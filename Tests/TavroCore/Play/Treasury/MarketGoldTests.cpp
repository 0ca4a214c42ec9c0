/*
 * Checks marketGoldOf on both sides of its steps: 1200 people give 3 and 1201 give 6, while
 * 4000000000 people still give only 9.
 */
#include "Play/Treasury/MarketGold.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace tavro::test {
namespace {

TEST(MarketGold, EachStartedTwelveHundredPeopleAddThreeGoldUpToNine) {
    const std::pair<std::uint32_t, std::uint64_t> cases[] = {
        {0, 0}, {1, 3}, {1200, 3}, {1201, 6}, {2400, 6}, {2401, 9}, {3600, 9}, {4000000000u, 9},
    };
    for (const auto& [population, gold] : cases) {
        EXPECT_EQ(marketGoldOf(population), gold) << population;
    }
}

} // namespace
} // namespace tavro::test
