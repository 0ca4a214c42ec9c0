/*
 * Tests the reusable working memory behind climate validation. One test compares its neighbour
 * lookup with that of the tile grid for every tile and direction; the other runs valid, broken and
 * wrongly sized climates in turn, so that anything left over from one check would alter a later
 * result.
 */
#include "Foundation/SerializationError.h"
#include "World/ClimateCheckScratch.h"
#include "World/TileGrid.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::test {
namespace {

// Gives the outcome as text, so success and each kind of failure can be compared between runs.
std::string validationErrorOf(const WorldMap& map, const WorldClimate& climate) {
    try {
        WorldClimate::validate(map, climate);
    } catch (const SerializationError& e) {
        return e.what();
    }
    return "<no error>";
}

TEST(ClimateCheckScratch, NeighboursAgreeWithTheTileGrid) {
    // Radius 0 is the extreme case: its single tile has no neighbour on the map in any direction.
    for (const std::int32_t radius : {0, 1, 5, 16}) {
        const WorldMap map(radius);
        const TileGrid grid(map);
        const ClimateCheckScratch& scratch = ClimateCheckScratch::forMap(map);
        // Stops the test on a mismatch, before tiles are looked up.
        ASSERT_EQ(scratch.tileCount(), map.tileCount());
        for (std::size_t k = 0; k < grid.size(); ++k) {
            for (int d = 0; d < 6; ++d) {
                const std::int64_t expected = grid.neighbourOf(k, d);
                const std::uint32_t got = scratch.neighbourOf(grid.coordinates()[k], d);
                // The two sides mark a missing neighbour with different values and types, so the
                // scratch marker is translated before comparing.
                EXPECT_EQ(got == ClimateCheckScratch::kNoTarget ? TileGrid::kOffMap : std::int64_t{got},
                          expected)
                    << "radius " << radius << " tile " << k << " direction " << d;
            }
        }
    }
}

// The scratch outlives a check, failed or not: what one check leaves behind never shows in the next.
TEST(ClimateCheckScratch, ReuseAcrossChecksAndSizesKeepsEveryResult) {
    const WorldMap small = WorldMap::generate(8, 909, 2);
    const WorldMap large = WorldMap::generate(12, 77, 2);
    const WorldClimate smallClimate = WorldClimate::generate(small, 2);
    const WorldClimate largeClimate = WorldClimate::generate(large, 2);
    std::vector<ClimateTile> cyclic = smallClimate.tiles();
    // Two neighbouring Land tiles draining into each other.
    const std::size_t a = *small.tileIndex({0, 0});
    // Direction 0 leads from a to this tile and direction 3 leads back, which closes the loop.
    const std::size_t b = *small.tileIndex({1, 0});
    cyclic[a].drainageDirection = 0;
    cyclic[b].drainageDirection = 3;
    const WorldClimate broken(cyclic);
    // The first message is kept as the reference, so the test needs no fixed wording.
    const std::string brokenMessage = validationErrorOf(small, broken);
    ASSERT_NE(brokenMessage, "<no error>");
    // The order matters: a valid check follows a failed one, and the map size goes up and then
    // down again.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(validationErrorOf(small, smallClimate), "<no error>");
        EXPECT_EQ(validationErrorOf(small, broken), brokenMessage);
        EXPECT_EQ(validationErrorOf(large, largeClimate), "<no error>");
        EXPECT_EQ(validationErrorOf(small, smallClimate), "<no error>");
        // A map of radius 12 has 469 tiles and the small climate only 217. The next round then
        // starts right after this failure.
        EXPECT_EQ(validationErrorOf(large, WorldClimate(smallClimate.tiles())),
                  "climate tile count does not match map tile count");
    }
}

} // namespace
} // namespace tavro::test
