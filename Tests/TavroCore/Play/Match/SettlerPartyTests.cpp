/*
 * Checks that a polity's settler parties are its explorers with a nonzero band.
 */
#include "Play/Match/SettlerParties.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavro::test {
namespace {

TEST(SettlerParties, CountOnlyThePolitysExplorersThatCarryABand) {
    const auto explorer = [](EntityId id, EntityId owner, EntityId band) {
        Explorer e;
        e.id = id;
        e.ownerPolity = owner;
        e.band = band;
        return e;
    };
    // Explorer 6 has band 0, so polity 1 counts 5 and 8, polity 2 counts 7, and an unknown polity
    // counts none.
    const std::vector<Explorer> explorers{explorer(5, 1, 9), explorer(6, 1, 0), explorer(7, 2, 10),
                                          explorer(8, 1, 11)};
    EXPECT_EQ(countSettlerParties(explorers, 1), 2u);
    EXPECT_EQ(countSettlerParties(explorers, 2), 1u);
    EXPECT_EQ(countSettlerParties(explorers, 3), 0u);
    EXPECT_EQ(countSettlerParties({}, 1), 0u);
}

} // namespace
} // namespace tavro::test
