/*
 * Checks surfaceFertility and selectionWeight against one table of surfaces. On Land the fertility
 * is 1 - elevation / 2, held at 1/2 from elevation 1 upwards; the weight is that value times 256,
 * and both are zero off Land.
 */
#include "World/SurfaceFertility.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

struct FertilityCase {
    SurfaceTile surface;
    Fixed fertility;
    std::uint32_t weight;
};

TEST(SurfaceFertility, FallsFromOneAtSeaLevelToOneHalfAtElevationOneOnLandOnly) {
    // Elevation 1/4 gives 1 - 1/8 = 7/8, and 7/8 * 256 = 224. One raw step below 1, the weight
    // drops the tiny excess over 1/2 and gives 128.
    const FertilityCase cases[] = {
        {{Fixed{}, kTerrainLand}, Fixed::fromInteger(1), 256},
        {{Fixed::fromRatio(1, 2), kTerrainLand}, Fixed::fromRatio(3, 4), 192},
        {{Fixed::fromRatio(1, 4), kTerrainLand}, Fixed::fromRatio(7, 8), 224},
        {{Fixed::fromInteger(1), kTerrainLand}, Fixed::fromRatio(1, 2), 128},
        {{Fixed::fromInteger(3), kTerrainLand}, Fixed::fromRatio(1, 2), 128},
        // Just below elevation 1 the half step rounds up, and the weight has reached its floor.
        {{Fixed::fromRaw(Fixed::kOneRaw - 1), kTerrainLand}, Fixed::fromRaw(Fixed::kOneRaw / 2 + 1), 128},
        {{Fixed::fromRatio(-1, 2), kTerrainOcean}, Fixed{}, 0},
        {{Fixed{}, 0}, Fixed{}, 0},
    };
    for (const FertilityCase& c : cases) {
        EXPECT_EQ(surfaceFertility(c.surface), c.fertility) << c.surface.elevation.raw();
        EXPECT_EQ(selectionWeight(c.surface), c.weight) << c.surface.elevation.raw();
    }
}

} // namespace
} // namespace tavro::test
