/*
 * Checks how position, terrain and climate combine into a tile's landform, resource and yield.
 * tileFeature picks the resource from a hash of coordinate, surface and climate, and tileYieldOf
 * combines what it brings with the food from the land itself. Because the hash decides, tests
 * either search a range of hexes for the resource they need or recompute the hash with
 * referenceHashValue, which has to change together with the rule.
 */
#include "World/LandformClass.h"
#include "World/SurfaceFertility.h"
#include "World/TileFeature.h"
#include "World/TileYield.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include "Support/FixedSteps.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <string>

namespace tavro::test {
namespace {

// The product in the fertility rounds half away from zero, so one raw step above 1/2 still rounds up to 3/4.
Fixed twoAbove(Fixed f) {
    // For f = 1/2 the exact fertility is 3/4 less one whole raw step, so no rounding brings it
    // back to 3/4.
    return Fixed::fromRaw(f.raw() + 2);
}

ClimateTile climateWith(Fixed rainfall, std::uint8_t freshwater = kFreshwaterNone, std::uint64_t runoff = 0) {
    return ClimateTile{ratio(1, 2), rainfall, runoff, kDrainageTerminal, freshwater};
}

// The resource hash written out step by step, to hold the rule to its definition.
std::uint64_t referenceMix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
std::uint64_t referenceHashValue(HexCoord hex, const SurfaceTile& s, const ClimateTile& c) {
    // The order of the rows is part of the rule, as each round rotates and multiplies what came
    // before. q and r widen as unsigned 32-bit values, so -1 enters as FFFFFFFF with a zero upper
    // half, while the raw fixed values keep their sign across 64 bits.
    const std::uint64_t inputs[9][2] = {
        {std::uint64_t{static_cast<std::uint32_t>(hex.q)}, 0x13198A2E03707344ULL},
        {std::uint64_t{static_cast<std::uint32_t>(hex.r)}, 0xA4093822299F31D0ULL},
        {s.terrainClass, 0x082EFA98EC4E6C89ULL},
        {static_cast<std::uint64_t>(s.elevation.raw()), 0x452821E638D01377ULL},
        {static_cast<std::uint64_t>(c.temperature.raw()), 0xBE5466CF34E90C6CULL},
        {static_cast<std::uint64_t>(c.rainfall.raw()), 0xC0AC29B7C97C50DDULL},
        {c.accumulatedRunoff, 0x3F84D5B5B5470917ULL},
        {c.drainageDirection, 0x9216D5D98979FB1BULL},
        {c.freshwaterClass, 0xD1310BA698DFB5ACULL},
    };
    std::uint64_t h = 0x243F6A8885A308D3ULL;
    for (const auto& [v, salt] : inputs) {
        h = std::rotl(h ^ referenceMix(v ^ salt), 27) * 5 + 0x52DCE729ULL;
    }
    return referenceMix(h) & 15;
}

TEST(TileYield, NotLandYieldsNothingWhateverItsClimate) {
    // The last climate has temperature 3 and rainfall 2, beyond the [0, 1] that validation allows;
    // the terrain has to decide regardless.
    const ClimateTile climates[] = {climateWith(ratio(1, 2), kFreshwaterFresh, 5000), climateWith(Fixed()),
                                    ClimateTile{Fixed::fromInteger(3), Fixed::fromInteger(2), 1, 2, 1}};
    // Counts on kTerrainLand being greater than kTerrainOcean, since each class up to and
    // including Ocean is expected to be non-Land.
    for (std::uint8_t terrain = 0; terrain <= kTerrainOcean; ++terrain) {
        for (const ClimateTile& climate : climates) {
            for (std::int32_t q = -8; q <= 8; ++q) {
                const SurfaceTile surface{ratio(1, 10), terrain};
                EXPECT_EQ(landformClass(surface, climate), LandformClass::NotLand) << int{terrain};
                EXPECT_EQ(tileFeature({q, 3}, surface, climate, true), ResourceKind::None) << int{terrain};
                EXPECT_EQ(tileYieldOf({q, 3}, surface, climate, true, true), TileYield{}) << int{terrain};
            }
        }
    }
}

TEST(TileYield, LandformAndLowlandFoodFollowReliefAndRain) {
    struct Case {
        const char* name;
        Fixed elevation, rainfall;
        std::uint32_t landformFood, lowlandFood;
    };
    // Below the hills, rain above 19/50 gives 2 food, above 9/50 gives 1, and less gives 0.
    // Lowland food also needs more than 9/50 of rain, and a fertility of at least 3/4. From 13/25
    // the hills give 1, and from 3/4 the mountains give 0.
    const Case cases[] = {
        {"wet lowland", Fixed(), ratio(1, 2), 2, 1},
        {"wet at elevation 1/2 is still fertile", ratio(1, 2), ratio(1, 2), 2, 1},
        {"wet one raw step above 1/2 rounds to fertile", above(ratio(1, 2)), ratio(1, 2), 2, 1},
        {"wet two raw steps above 1/2 is not", twoAbove(ratio(1, 2)), ratio(1, 2), 2, 0},
        {"wet just below hills", below(ratio(13, 25)), ratio(1, 2), 2, 0},
        {"moderate at exactly 19/50", ratio(1, 4), ratio(19, 50), 1, 1},
        {"wet just above 19/50", ratio(1, 4), above(ratio(19, 50)), 2, 1},
        {"dry at exactly 9/50 gets neither", Fixed(), ratio(9, 50), 0, 0},
        {"moderate just above 9/50", Fixed(), above(ratio(9, 50)), 1, 1},
        {"hills from 13/25 are never lowland", ratio(13, 25), ratio(1, 2), 1, 0},
        {"mountains at exactly 3/4", ratio(3, 4), ratio(1, 2), 0, 0},
        {"hills just below 3/4", below(ratio(3, 4)), ratio(1, 2), 1, 0},
    };
    for (const Case& c : cases) {
        const TileYield yield =
            tileYieldOf({2, -1}, {c.elevation, kTerrainLand}, climateWith(c.rainfall), false, false);
        EXPECT_EQ(yield.landformFood, c.landformFood) << c.name;
        EXPECT_EQ(yield.lowlandFood, c.lowlandFood) << c.name;
        EXPECT_EQ(yield.farmFood, 0u) << c.name;
        // The resource at (2, -1) depends on the hash of each case, so its food is taken from the
        // result. Fresh water and farm are both absent here.
        EXPECT_EQ(yield.totalFood, c.landformFood + c.lowlandFood + yield.resourceFood) << c.name;
    }
}

TEST(TileYield, FertilityFallsWithElevationOnLandOnly) {
    EXPECT_EQ(surfaceFertility({Fixed(), kTerrainLand}), Fixed::fromInteger(1));
    EXPECT_EQ(surfaceFertility({ratio(1, 2), kTerrainLand}), ratio(3, 4));
    EXPECT_EQ(surfaceFertility({above(ratio(1, 2)), kTerrainLand}), ratio(3, 4));
    EXPECT_LT(surfaceFertility({twoAbove(ratio(1, 2)), kTerrainLand}), ratio(3, 4));
    EXPECT_EQ(surfaceFertility({Fixed::fromInteger(1), kTerrainLand}), ratio(1, 2));
    EXPECT_EQ(surfaceFertility({Fixed::fromInteger(5), kTerrainLand}), ratio(1, 2));
    EXPECT_EQ(surfaceFertility({Fixed(), kTerrainOcean}), Fixed());
}

TEST(TileYield, EveryFoodSourceAddsUpOnAWetFreshRivergrainFarm) {
    const ClimateTile fresh = climateWith(ratio(3, 5), kFreshwaterFresh, 4096);
    int found = 0;
    for (std::int32_t q = -40; q <= 40; ++q) {
        const HexCoord hex{q, 7};
        for (const Fixed elevation : {ratio(1, 10), ratio(51, 100)}) {
            const SurfaceTile surface{elevation, kTerrainLand};
            // About one hash value in sixteen means Rivergrain, so other hexes are skipped, and
            // the count checked after the loops keeps the test from passing with nothing compared.
            // The landscape flag must be the same in both calls.
            if (tileFeature(hex, surface, fresh, false) != ResourceKind::Rivergrain) {
                continue;
            }
            ++found;
            const TileYield yield = tileYieldOf(hex, surface, fresh, true, false);
            const std::uint32_t lowland = elevation <= ratio(1, 2) ? 1 : 0;
            // At elevation 1/10 the food is 2 from wet land, 1 from lowland, 1 from Rivergrain and
            // 3 from the two remaining food fields, 7 in all. At 51/100 the lowland part drops out
            // and 6 remain.
            EXPECT_EQ(yield, (TileYield{1, 2, lowland, 1, 1, 2, 6 + lowland, 0, 0})) << q;
        }
    }
    EXPECT_GT(found, 0);
}

TEST(TileFeature, FollowsTheSeededHash) {
    const WorldMap map = WorldMap::generate(14, 909, 2);
    const WorldClimate climate = WorldClimate::generate(map, 2);
    std::array<int, 4> counts{};
    map.forEachTile([&](HexCoord h) {
        const SurfaceTile surface = *map.surfaceAt(h);
        const ClimateTile tile = *climate.climateAt(map, h);
        if (surface.terrainClass != kTerrainLand) {
            return;
        }
        const std::uint64_t k = referenceHashValue(h, surface, tile);
        const bool mountains = landformClass(surface, tile) == LandformClass::Mountains;
        for (const bool landscape : {false, true}) {
            // The landscape flag only adds hash values 3 and 4 to Skyglass, and not on mountains;
            // Rivergrain and Sunstone keep one value each with or without it.
            ResourceKind expected = ResourceKind::None;
            if (k == 0) {
                expected = ResourceKind::Rivergrain;
            } else if (k == 1) {
                expected = ResourceKind::Sunstone;
            } else if (k == 2 || ((k == 3 || k == 4) && landscape && !mountains)) {
                expected = ResourceKind::Skyglass;
            }
            const ResourceKind resource = tileFeature(h, surface, tile, landscape);
            EXPECT_EQ(resource, expected) << h.q << "," << h.r << " landscape " << landscape;
            if (landscape) {
                ++counts[static_cast<std::size_t>(resource)];
            }
            const TileYield yield = tileYieldOf(h, surface, tile, false, landscape);
            EXPECT_EQ(yield.resource, static_cast<std::uint8_t>(resource));
            EXPECT_EQ(yield.resourceFood, resource == ResourceKind::Rivergrain ? 1u : 0u);
            EXPECT_EQ(yield.gold, resource == ResourceKind::Sunstone ? 1u : 0u);
            EXPECT_EQ(yield.science, resource == ResourceKind::Skyglass ? 1u : 0u);
        }
    });
    // Every resource turns up on a world of this size.
    EXPECT_GT(counts[1], 0);
    EXPECT_GT(counts[2], 0);
    // Skyglass has three hash values off the mountains against one for Rivergrain, as the counts
    // come from the landscape pass alone.
    EXPECT_GT(counts[3], counts[1]);
}

TEST(TileFeature, DependsOnEveryClimateField) {
    const SurfaceTile surface{ratio(1, 5), kTerrainLand};
    const ClimateTile base{ratio(1, 2), ratio(1, 2), 100, 3, kFreshwaterNone};
    const auto resourcesAlongARow = [&](const ClimateTile& climate) {
        // One digit per hex, 64 hexes in a row. With 11 of the 16 hash values giving no resource,
        // a single hex would often look the same after its hash had changed.
        std::string pattern;
        for (std::int32_t q = -32; q < 32; ++q) {
            pattern += static_cast<char>('0' + static_cast<int>(tileFeature({q, 0}, surface, climate, true)));
        }
        return pattern;
    };
    const std::string original = resourcesAlongARow(base);
    ClimateTile changed[5] = {base, base, base, base, base};
    // One field changes per copy, so a field left out of the hash would give back the original row
    // and fail the comparison.
    changed[0].temperature = above(base.temperature);
    changed[1].rainfall = above(base.rainfall);
    changed[2].accumulatedRunoff = 101;
    changed[3].drainageDirection = 4;
    changed[4].freshwaterClass = kFreshwaterFresh;
    for (const ClimateTile& climate : changed) {
        EXPECT_NE(resourcesAlongARow(climate), original);
    }
}

} // namespace
} // namespace tavro::test
