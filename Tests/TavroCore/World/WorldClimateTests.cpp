/*
 * Checks runoff, drainage, freshwater and both climate generators against exact values, often on
 * small or flat maps where one effect stands alone. A test shapes a map with flatLand, passes it
 * either to WorldClimate::build with its own temperature and rainfall bands or to a generator that
 * works them out, then reads tiles back by coordinate or index. Bands and result tiles share the
 * map's canonical order, so index i means the same hex in each. Many expected numbers are raw
 * fixed-point bits, so a change in rounding can fail a test as well as a change in formula.
 */
#include "Foundation/SerializationError.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tavro::test {
namespace {

constexpr std::int64_t kOne = Fixed::kOneRaw;

// Returns the message so that a test can compare its exact text. Exceptions unrelated to
// SerializationError escape and fail the test, and an action that throws nothing yields a marker
// that matches no expected message.
std::string errorOf(auto&& action) {
    try {
        action();
    } catch (const SerializationError& e) {
        return e.what();
    }
    return "<no error>";
}

// A map with every tile Land at one elevation, then the given overrides.
WorldMap flatLand(std::int32_t radius, Fixed elevation,
                  std::vector<std::pair<HexCoord, SurfaceTile>> overrides = {}) {
    WorldMap map(radius);
    map.forEachTile([&](HexCoord h) { map.setSurface(h, {elevation, kTerrainLand}); });
    // Overrides go in after the flat fill, so they win, and a later entry for the same hex
    // replaces an earlier one. Ocean needs an elevation below 0 and Land one of 0 or more, since
    // setSurface throws on other pairs.
    for (const auto& [h, tile] : overrides) {
        map.setSurface(h, tile);
    }
    return map;
}

const SurfaceTile kSea{Fixed::fromRaw(-(std::int64_t{1} << 24)), kTerrainOcean};

std::vector<Fixed> uniform(const WorldMap& map, Fixed value) {
    return std::vector<Fixed>(map.tileCount(), value);
}

// Each full 1/256 of rain, 2^24 raw bits, gives one unit and the remainder is dropped: 2^24 - 1
// gives 0. Negative rain counts as none rather than wrapping round in an unsigned result.
TEST(SourceRunoff, CountsRainInSteps256thsOfFullRain) {
    EXPECT_EQ(sourceRunoff(Fixed::fromRaw(kOne)), 256u);
    EXPECT_EQ(sourceRunoff(Fixed::fromRaw(kOne + 1)), 256u);
    EXPECT_EQ(sourceRunoff(Fixed::fromRaw(0)), 0u);
    EXPECT_EQ(sourceRunoff(Fixed::fromRaw(-5)), 0u);
    EXPECT_EQ(sourceRunoff(Fixed::fromRaw(1 << 24)), 1u);
    EXPECT_EQ(sourceRunoff(Fixed::fromRaw((1 << 24) - 1)), 0u);
    EXPECT_EQ(sourceRunoff(Fixed::fromRatio(1, 2)), 128u);
}

TEST(ClimateBuild, SingleLandTileIsTheClosedBasinOutlet) {
    const WorldMap map = WorldMap::generate(0, 1, 1);
    const WorldClimate climate = WorldClimate::build(map, {Fixed::fromRatio(1, 2)}, {Fixed::fromRatio(3, 4)});
    ASSERT_EQ(climate.tiles().size(), 1u);
    // The bands are temperature first, then rainfall: 3/4 of 256 gives the runoff of 192.
    // Direction 6 lies just past the six neighbour directions 0 to 5, so the water stops here.
    EXPECT_EQ(climate.tiles()[0], (ClimateTile{Fixed::fromRatio(1, 2), Fixed::fromRatio(3, 4), 192, 6, 0}));
}

TEST(ClimateBuild, RefusesBandsOfTheWrongLength) {
    const WorldMap map = flatLand(1, Fixed::fromRaw(0));
    const std::string expected = "authored climate bands do not match map tile count";
    EXPECT_EQ(errorOf([&] { WorldClimate::build(map, uniform(map, Fixed()), std::vector<Fixed>(6)); }),
              expected);
    EXPECT_EQ(errorOf([&] { WorldClimate::build(map, std::vector<Fixed>(8), uniform(map, Fixed())); }),
              expected);
}

TEST(ClimateBuild, EqualSpillLevelsGoToTheLowerCanonicalIndex) {
    // The centre touches two seas, (0, -1) at index 0 (direction 2) and (0, 1) at index 6 (direction 5).
    struct Case {
        std::int64_t northRaw, southRaw;
        std::uint8_t direction;
    };
    // With both seas at -100 the tie goes to index 0, direction 2. The other cases make one sea
    // deeper, first the south at -200, then the north at -300, and the deeper one wins whatever
    // its index.
    for (const Case c : {Case{-100, -100, 2}, Case{-100, -200, 5}, Case{-300, -200, 2}}) {
        const Fixed high = Fixed::fromRatio(1, 2);
        WorldMap map = flatLand(1, high,
                                {{{0, -1}, {Fixed::fromRaw(c.northRaw), kTerrainOcean}},
                                 {{0, 1}, {Fixed::fromRaw(c.southRaw), kTerrainOcean}},
                                 {{0, 0}, {Fixed::fromRaw(0), kTerrainLand}}});
        // Keep the ring tiles between the seas too high to matter; the centre is the lowest Land.
        const WorldClimate climate = WorldClimate::build(map, uniform(map, Fixed()), uniform(map, Fixed()));
        EXPECT_EQ(climate.climateAt(map, {0, 0})->drainageDirection, c.direction)
            << c.northRaw << " " << c.southRaw;
    }
}

TEST(ClimateBuild, DepressionDrainsOverItsLowestRim) {
    // Sea around the outer ring; an inner ring of high ground with one low pass at (1, 0); a basin floor.
    WorldMap map(2);
    map.forEachTile([&](HexCoord h) {
        const std::uint32_t d = hexDistance(h, {0, 0});
        map.setSurface(h, d == 2 ? kSea : SurfaceTile{Fixed::fromRatio(4, 5), kTerrainLand});
    });
    map.setSurface({1, 0}, {Fixed::fromRatio(3, 10), kTerrainLand});
    map.setSurface({0, 0}, {Fixed::fromRaw(0), kTerrainLand});
    const WorldClimate climate =
        WorldClimate::build(map, uniform(map, Fixed()), uniform(map, Fixed::fromRaw(kOne)));
    EXPECT_EQ(climate.climateAt(map, {0, 0})->drainageDirection, 0); // towards (1, 0)
    // The pass at 3/10 is the lowest way out, so the centre's 256 joins the pass tile's own 256.
    // The other ring tiles at 4/5 touch the sea themselves and send nothing through the pass.
    EXPECT_EQ(climate.climateAt(map, {1, 0})->accumulatedRunoff, 512u);
    EXPECT_EQ(climate.climateAt(map, {0, 0})->accumulatedRunoff, 256u);
    // Every Ocean tile stays an outlet; the water of all 7 Land tiles ends in the sea.
    std::uint64_t atOutlets = 0;
    map.forEachTile([&](HexCoord h) {
        const ClimateTile tile = *climate.climateAt(map, h);
        if (map.surfaceAt(h)->terrainClass == kTerrainOcean) {
            EXPECT_EQ(tile.drainageDirection, kDrainageTerminal);
            atOutlets += tile.accumulatedRunoff;
        }
    });
    // Rain on the sea counts too: 12 Ocean tiles and 7 Land tiles at 256 each. A smaller sum would
    // mean that water was lost on the way.
    EXPECT_EQ(atOutlets, 19u * 256u);
}

TEST(ClimateBuild, ClosedBasinDrainsToTileZeroAndRiversNeedEightTilesOfRain) {
    const WorldMap map = flatLand(4, Fixed::fromRaw(0));
    const WorldClimate climate =
        WorldClimate::build(map, uniform(map, Fixed()), uniform(map, Fixed::fromRaw(kOne)));
    EXPECT_EQ(climate.tiles()[0].drainageDirection, kDrainageTerminal);
    EXPECT_EQ(climate.tiles()[0].accumulatedRunoff, 61u * 256u);
    int rivers = 0;
    for (std::size_t i = 0; i < climate.tiles().size(); ++i) {
        const ClimateTile& tile = climate.tiles()[i];
        EXPECT_EQ(tile.drainageDirection == kDrainageTerminal, i == 0);
        // 2048 is eight tiles of full rain at 256 each. The outlet stays at class 0 although it
        // gathers 15616, so a river needs a direction to flow in as well as enough water.
        EXPECT_EQ(tile.freshwaterClass, (i != 0 && tile.accumulatedRunoff >= 2048) ? 1 : 0) << i;
        rivers += tile.freshwaterClass;
    }
    EXPECT_GT(rivers, 0);
}

TEST(ClimateGenerator1, TemperatureFallsTowardsTheEdgeRowsAndWithHeight) {
    const WorldMap map = flatLand(14, Fixed::fromRaw(0), {{{0, 3}, {Fixed::fromRatio(1, 2), kTerrainLand}}});
    const WorldClimate climate = WorldClimate::generateRevision1(map);
    // On flat ground the temperature is 1 - |r|/15, with the quotient truncated before the
    // subtraction. For row 7, 7 * 2^32 / 15 truncates to 2004318071, which leaves 2290649225;
    // truncating 8 * 2^32 / 15 instead would end in 224.
    const std::vector<std::pair<std::int32_t, std::int64_t>> rows{
        {0, 4294967296}, {7, 2290649225}, {-7, 2290649225}, {14, 286331154}, {-14, 286331154}};
    for (const auto& [r, raw] : rows) {
        EXPECT_EQ(climate.climateAt(map, {0, r})->temperature.raw(), raw) << r;
    }
    // Row 3: 1 - 3/15, less a quarter of the elevation 1/2.
    EXPECT_EQ(climate.climateAt(map, {0, 3})->temperature.raw(),
              kOne - (std::int64_t{3} << 32) / 15 - kOne / 8);
    // Without any Ocean there is no rain at all.
    for (const ClimateTile& tile : climate.tiles()) {
        EXPECT_EQ(tile.rainfall.raw(), 0);
    }
}

TEST(ClimateGenerator1, BaseRainfallFallsWithOceanDistance) {
    // One sea tile at (0, -14); the tiles (0, -14 + d) lie d from it with a flat western neighbour.
    // The two beyond the reach of the rain are raised: out there the western rise adds nothing either.
    const WorldMap map = flatLand(14, Fixed::fromRaw(0),
                                  {{{0, -14}, kSea},
                                   {{0, -2}, {Fixed::fromRatio(1, 2), kTerrainLand}},
                                   {{0, -1}, {Fixed::fromInteger(2), kTerrainLand}}});
    const WorldClimate climate = WorldClimate::generateRevision1(map);
    // The base is (12 - d) / 12 of full rain, truncated, and 0 from distance 12 on. At d = 1, 11 *
    // 2^32 / 12 gives 3937053354; taking a truncated 1/12 from 1 would give 3937053355.
    const std::int64_t expected[] = {4294967296, 3937053354, 3579139413, 3221225472, 2863311530,
                                     2505397589, 2147483648, 1789569706, 1431655765, 1073741824,
                                     715827882,  357913941,  0,          0};
    for (std::int32_t d = 0; d <= 13; ++d) {
        EXPECT_EQ(climate.climateAt(map, {0, -14 + d})->rainfall.raw(), expected[d]) << d;
    }
}

TEST(ClimateGenerator1, WestNeighbourAddsAQuarterOfTheRise) {
    struct Case {
        Fixed here, west;
        std::int64_t adjustment;
    };
    const std::int64_t half = 2147483648; // base at ocean distance 6
    // A height difference counts as at most 1 either way: a rise of 2/5 adds 1/10, a rise of 2
    // adds only 1/4 and a fall of 3 takes away 1/4. The second case negates a truncated quarter,
    // so rounding goes towards 0.
    for (const Case c :
         {Case{Fixed::fromRatio(2, 5), Fixed(), Fixed::fromRatio(2, 5).raw() / 4},
          Case{Fixed(), Fixed::fromRatio(2, 5), -(Fixed::fromRatio(2, 5).raw() / 4)},
          Case{Fixed::fromInteger(2), Fixed(), kOne / 4}, Case{Fixed(), Fixed::fromInteger(3), -kOne / 4}}) {
        const WorldMap map = flatLand(
            14, Fixed(),
            {{{0, -14}, kSea}, {{0, -8}, {c.here, kTerrainLand}}, {{-1, -8}, {c.west, kTerrainLand}}});
        EXPECT_EQ(WorldClimate::generateRevision1(map).climateAt(map, {0, -8})->rainfall.raw(),
                  half + c.adjustment);
    }
}

TEST(ClimateGenerator2, OceanIsFullRainAndLandCombinesItsTerms) {
    // Land spans 2r + q from -28 to 28, so (0, 7) with y = 14 has latitude factor 1/2.
    const WorldMap map = flatLand(14, Fixed(), {{{1, 7}, kSea}});
    const WorldClimate climate = WorldClimate::generate(map, 2);
    EXPECT_EQ(climate.climateAt(map, {1, 7})->rainfall.raw(), kOne);
    // base at distance 1, the middle band, the cross term for 2q + r = 7, no western slope, no wet bonus.
    EXPECT_EQ(climate.climateAt(map, {0, 7})->rainfall.raw(), 3346495350 - 1546188226 - 429496729);
    EXPECT_EQ(climate.climateAt(map, {0, 7})->temperature.raw(), kOne - (9 * (kOne / 2)) / 10);
    // At the centre of the band range: base 3346495350 + 944892805 is above a half, so the bonus clamps it
    // to 1.
    const WorldMap centred = flatLand(14, Fixed(), {{{1, 0}, kSea}});
    // Without the bonus the sum would be 4291388155, just 3579141 short of 1, so this check does
    // tell the two apart.
    EXPECT_EQ(WorldClimate::generate(centred, 2).climateAt(centred, {0, 0})->rainfall.raw(), kOne);
}

TEST(ClimateGenerator2, WithoutOceanOnlyTheBaseIsLost) {
    // No Ocean: base 0, but the band, cross and western terms still apply. (0, 0) sits mid-latitude.
    struct Case {
        Fixed centre;
        HexCoord at;
        std::int64_t rainfall;
    };
    const std::int64_t band = 944892805;
    const std::int64_t slope = Fixed::fromRatio(3, 10).raw() / 3;
    const std::int64_t cross = (std::int64_t{2} << 32) / 70; // 2q + r = 2
    // The raised centre acts on both tiles with opposite signs: (0, 0) stands 3/10 above its
    // western neighbour and gains the slope term, while (1, 0) has the centre to its west and
    // loses it. The cross term vanishes at (0, 0), where 2q + r = 0.
    for (const Case c : {Case{Fixed(), {0, 0}, band}, Case{Fixed(), {1, 0}, band - cross},
                         Case{Fixed::fromRatio(3, 10), {0, 0}, band + slope},
                         Case{Fixed::fromRatio(3, 10), {1, 0}, band - cross - slope}}) {
        const WorldMap map = flatLand(14, Fixed(), {{{0, 0}, {c.centre, kTerrainLand}}});
        EXPECT_EQ(WorldClimate::generate(map, 2).climateAt(map, c.at)->rainfall.raw(), c.rainfall)
            << c.centre.raw() << " " << formatHexCoord(c.at);
    }
}

TEST(ClimateGenerator2, OceanTilesAlwaysHaveFullRain) {
    for (const std::uint64_t seed : {3ull, 909ull}) {
        const WorldMap map = WorldMap::generate(14, seed, 2);
        const WorldClimate climate = WorldClimate::generate(map, 2);
        map.forEachTile([&](HexCoord h) {
            if (map.surfaceAt(h)->terrainClass == kTerrainOcean) {
                EXPECT_EQ(climate.climateAt(map, h)->rainfall.raw(), kOne);
            }
        });
    }
}

TEST(ClimateGenerate, RefusesUnknownRevisions) {
    const WorldMap map = WorldMap::generate(2, 1, 1);
    // 0 and 3 lie just outside the valid revisions 1 and 2. The refusal here is a
    // SerializationError, whereas WorldMap::generate puts the same message in a
    // std::invalid_argument.
    for (const std::uint8_t revision : {0, 3}) {
        EXPECT_EQ(errorOf([&] { WorldClimate::generate(map, revision); }),
                  "world generation revision is invalid");
    }
}

TEST(ClimateLookup, AnswersOnlyForTilesOfTheMap) {
    const WorldMap map = WorldMap::generate(3, 1, 1);
    const WorldClimate climate = WorldClimate::generateRevision1(map);
    EXPECT_EQ(*climate.climateAt(map, {0, -3}), climate.tiles()[0]);
    EXPECT_EQ(*climate.climateAt(map, {0, 3}), climate.tiles().back());
    EXPECT_FALSE(climate.climateAt(map, {4, 0}));
    // These coordinates add up to -1, so a check of the sum alone would not rule the hex out. The
    // minimum is written as -2147483647 - 1 because 2147483648 does not fit an int.
    EXPECT_FALSE(climate.climateAt(map, {2147483647, -2147483647 - 1}));
    EXPECT_FALSE(WorldClimate().climateAt(map, {0, 0}));
}

} // namespace
} // namespace tavro::test
