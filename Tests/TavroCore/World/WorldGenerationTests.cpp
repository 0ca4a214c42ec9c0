/*
 * Checks generated terrain: its shape at tiny radii, the rim of sea, the draws behind an
 * elevation, repeatable output and the order in which bad arguments are refused. Seed, radius and
 * revision settle the whole map, so expected heights can be rebuilt here from the same random
 * stream or compared between two maps. The last test runs a grid of seeds, radii and both
 * revisions and passes each map on to WorldClimate::generate and validate, so terrain and climate
 * are tested as a chain.
 */
#include "Foundation/CanonicalWriter.h"
#include "Foundation/Pcg32Stream.h"
#include "World/ClimateStatistics.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <stdexcept>
#include <string>

namespace tavro::test {
namespace {

// Height of the radius 0 island and of filled lakes; negated, it is the height of the sea rim.
constexpr Fixed kSixtyFourth = Fixed::fromRaw(std::int64_t{1} << 24); // 1/256

std::string invalidArgumentOf(auto&& action) {
    try {
        action();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "<no error>";
}

std::vector<std::uint8_t> surfaceBytes(const WorldMap& map) {
    CanonicalWriter w;
    map.writeSurfaceCanonical(w);
    return w.take();
}

TEST(WorldGeneration, RadiusZeroIsOneLowIslandWhateverTheInputs) {
    for (const std::uint64_t seed : {0ull, 909ull, ~0ull}) {
        // Both revisions must agree here, so the lift of 1/5 in revision 2 does not apply at
        // radius 0.
        for (const std::uint8_t revision : {1, 2}) {
            const WorldMap map = WorldMap::generate(0, seed, revision);
            EXPECT_EQ(map.tileCount(), 1u);
            EXPECT_EQ(*map.surfaceAt({0, 0}), (SurfaceTile{kSixtyFourth, kTerrainLand}));
        }
    }
}

TEST(WorldGeneration, RadiusOneIsALandCentreInARingOfSea) {
    for (const std::uint8_t revision : {1, 2}) {
        const WorldMap map = WorldMap::generate(1, 909, revision);
        // No landmass draws at radius 1; the centre takes the fourth detail draw (canonical index 3).
        Pcg32Stream detail(909, kElevationDetailStream);
        std::int64_t draw = 0;
        // Tiles take their draws in canonical order, sea tiles included, so three draws are passed
        // over before the centre's. A draw lies in 0 to 256: 0 gives 1 - 1/8 = 7/8 and 256 gives
        // 9/8, before revision 2 adds its 1/5.
        for (int i = 0; i < 4; ++i) {
            draw = detail.nextBounded(257);
        }
        Fixed expected = Fixed::fromInteger(1) + Fixed::fromRatio(draw - 128, 1024);
        if (revision == 2) {
            expected = expected + Fixed::fromRatio(1, 5);
        }
        EXPECT_EQ(*map.surfaceAt({0, 0}), (SurfaceTile{expected, kTerrainLand}));
        for (const HexCoord h : hexNeighbours({0, 0})) {
            EXPECT_EQ(*map.surfaceAt(h), (SurfaceTile{-kSixtyFourth, kTerrainOcean})) << formatHexCoord(h);
        }
    }
}

TEST(WorldGeneration, FromRadiusThreeBothOuterRingsAreRim) {
    const WorldMap map = WorldMap::generate(3, 5, 2);
    map.forEachTile([&](HexCoord h) {
        if (hexDistance(h, {0, 0}) >= 2) {
            EXPECT_EQ(*map.surfaceAt(h), (SurfaceTile{-kSixtyFourth, kTerrainOcean})) << formatHexCoord(h);
        }
    });
    // Revision 2 lifts the inland ring onto Land: each inner tile is at least 1/5 - 1/8 - 1/15 above sea.
    map.forEachTile([&](HexCoord h) {
        // That bound comes to 1/120, which is small but still above 0 and therefore Land.
        if (hexDistance(h, {0, 0}) <= 1) {
            EXPECT_EQ(map.surfaceAt(h)->terrainClass, kTerrainLand) << formatHexCoord(h);
        }
    });
}

TEST(WorldGeneration, RefusesInvalidRevisionsBeforeTheRadius) {
    for (const std::uint8_t revision : {0, 3, 255}) {
        // Radius 14 is valid while -1 and 513 are not, yet all three must give the revision
        // message. That holds only while the revision is checked first.
        for (const std::int32_t radius : {14, -1, 513}) {
            EXPECT_EQ(invalidArgumentOf([&] { WorldMap::generate(radius, 1, revision); }),
                      "world generation revision is invalid");
        }
    }
    EXPECT_EQ(invalidArgumentOf([] { WorldMap::generate(-1, 1, 1); }),
              "world map radius -1 is outside the supported range [0, 512]");
    EXPECT_EQ(invalidArgumentOf([] { WorldMap::generate(513, 1, 2); }),
              "world map radius 513 is outside the supported range [0, 512]");
}

TEST(WorldGeneration, SameInputsGiveIdenticalSurfaceBytes) {
    for (const std::uint8_t revision : {1, 2}) {
        EXPECT_EQ(surfaceBytes(WorldMap::generate(14, 42, revision)),
                  surfaceBytes(WorldMap::generate(14, 42, revision)));
    }
    EXPECT_NE(surfaceBytes(WorldMap::generate(14, 42, 1)), surfaceBytes(WorldMap::generate(14, 43, 1)));
    EXPECT_NE(surfaceBytes(WorldMap::generate(14, 42, 1)), surfaceBytes(WorldMap::generate(14, 42, 2)));
}

TEST(WorldGeneration, RevisionTwoLiftsEveryInlandTileByAFifth) {
    const WorldMap low = WorldMap::generate(14, 77, 1);
    const WorldMap high = WorldMap::generate(14, 77, 2);
    int compared = 0;
    low.forEachTile([&](HexCoord h) {
        const SurfaceTile a = *low.surfaceAt(h);
        const SurfaceTile b = *high.surfaceAt(h);
        // Filled lakes sit at 1/256 whatever lay below; every other inland Land tile shows the lift.
        if (hexDistance(h, {0, 0}) < 13 && a.terrainClass == kTerrainLand && a.elevation != kSixtyFourth) {
            EXPECT_EQ(b.elevation, a.elevation + Fixed::fromRatio(1, 5)) << formatHexCoord(h);
            ++compared;
        }
    });
    // Guards against a pass with almost nothing compared, as the condition above leaves out rim,
    // sea and lake tiles.
    EXPECT_GT(compared, 100);
}

// Every Ocean tile must reach a tile of the outer ring through Ocean tiles.
bool everyOceanReachesTheRim(const WorldMap& map) {
    // A breadth-first search starts from every Ocean tile at distance R. Looking up a hex not seen
    // before inserts false, so testing reached[n] needs no separate search. A lone Land tile at
    // radius 0 leaves the queue empty, and the answer is true.
    std::map<HexCoord, bool> reached;
    std::deque<HexCoord> queue;
    const auto R = static_cast<std::uint32_t>(map.radius());
    map.forEachTile([&](HexCoord h) {
        if (hexDistance(h, {0, 0}) == R && map.surfaceAt(h)->terrainClass == kTerrainOcean) {
            reached[h] = true;
            queue.push_back(h);
        }
    });
    while (!queue.empty()) {
        const HexCoord h = queue.front();
        queue.pop_front();
        for (const HexCoord n : hexNeighbours(h)) {
            const auto s = map.surfaceAt(n);
            // An off-map neighbour has no surface and ends the test before reached is touched.
            // Marking a tile when it is queued, not when it is taken out, keeps it from being
            // queued twice.
            if (s && s->terrainClass == kTerrainOcean && !reached[n]) {
                reached[n] = true;
                queue.push_back(n);
            }
        }
    }
    bool ok = true;
    map.forEachTile([&](HexCoord h) {
        if (map.surfaceAt(h)->terrainClass == kTerrainOcean && !reached[h]) {
            ok = false;
        }
    });
    return ok;
}

TEST(WorldGeneration, EveryWorldHasASeaRimNoEnclosedSeaAndAValidClimate) {
    for (const std::uint64_t seed : {1ull, 909ull, 0xDEADBEEFull, 123456789012345ull}) {
        for (const std::int32_t radius : {0, 1, 2, 3, 4, 11, 12, 14, 48}) {
            for (const std::uint8_t revision : {1, 2}) {
                SCOPED_TRACE("seed " + std::to_string(seed) + " radius " + std::to_string(radius) +
                             " revision " + std::to_string(revision));
                const WorldMap map = WorldMap::generate(radius, seed, revision);
                const auto R = static_cast<std::uint32_t>(radius);
                map.forEachTile([&](HexCoord h) {
                    const SurfaceTile s = *map.surfaceAt(h);
                    // A failed ASSERT_TRUE returns from the lambda only, so the remaining tiles
                    // and the checks after the walk still run.
                    ASSERT_TRUE(s.terrainClass == kTerrainOcean || s.terrainClass == kTerrainLand);
                    const std::uint32_t d = hexDistance(h, {0, 0});
                    // The rim is one ring at radius 1 and 2 and two rings from radius 3 on, so
                    // distances 13 and 14 at radius 14. A single tile has no rim.
                    if (R > 0 && (d == R || (R > 2 && d + 1 >= R))) {
                        EXPECT_EQ(s, (SurfaceTile{-kSixtyFourth, kTerrainOcean})) << formatHexCoord(h);
                    }
                });
                EXPECT_TRUE(everyOceanReachesTheRim(map));
                const WorldClimate climate = WorldClimate::generate(map, revision);
                EXPECT_NO_THROW(WorldClimate::validate(map, climate));
                EXPECT_EQ(climateStatistics(map, climate).freshwaterClass2Tiles, 0u);
            }
        }
    }
}

} // namespace
} // namespace tavro::test
