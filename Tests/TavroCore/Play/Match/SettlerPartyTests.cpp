#include "Play/Match/SettlerParties.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavro::test {
namespace {

TEST(SettlerParties, CountOnlyThePolitysExplorersThatCarryABand) {
    const std::vector<Explorer> explorers{
        Explorer{.id = 5, .ownerPolity = 1, .band = 9},
        Explorer{.id = 6, .ownerPolity = 1},
        Explorer{.id = 7, .ownerPolity = 2, .band = 10},
        Explorer{.id = 8, .ownerPolity = 1, .band = 11},
    };
    EXPECT_EQ(countSettlerParties(explorers, 1), 2u);
    EXPECT_EQ(countSettlerParties(explorers, 2), 1u);
    EXPECT_EQ(countSettlerParties(explorers, 3), 0u);
    EXPECT_EQ(countSettlerParties({}, 1), 0u);
}

} // namespace
} // namespace tavro::test
