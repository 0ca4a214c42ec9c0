/*
 * Pins the thresholds that sort a tile into a biome or a landform, and the totals that summarise a
 * climate. The classification tests feed hand-made tiles straight to the classifiers, mostly in
 * cases at or right beside a limit, so a change from an inclusive to a strict comparison shows up.
 * The statistics tests use whole maps and compare the summary with known values, with a separate
 * count over the tiles, or with the error raised for a bad climate.
 */
#include "Foundation/SerializationError.h"
#include "World/BiomeClass.h"
#include "World/ClimateStatistics.h"
#include "World/LandformClass.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include "Support/FixedSteps.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::test {
namespace {

// One row of the table below; the name is printed when the row fails.
struct BiomeCase {
    const char* name;
    Fixed elevation, temperature, rainfall;
    std::uint8_t freshwater;
    BiomeClass expected;
};

TEST(BiomeClass, TakesTheFirstRuleThatHolds) {
    // Lies between the cold limits and the hot limit, so rainfall, elevation and fresh water
    // decide the biome.
    const Fixed mild = ratio(1, 2);
    const Fixed high = ratio(1, 2); // elevation at or above 17/50: not lowland
    const Fixed low = ratio(1, 10);
    // Rows near a limit show which side owns it. Temperature exactly 4/25 is already tundra, so
    // snow needs less, while rainfall exactly 9/50 is still desert. Elevation 17/50 already counts
    // as high: that row is hot, wet and fresh, yet gives jungle and not swamp. The last rows go
    // outside 0 to 1 and must classify like the nearest end of the range.
    const BiomeCase cases[] = {
        {"just below 4/25 is snow", high, below(ratio(4, 25)), mild, 0, BiomeClass::SnowAndIce},
        {"exactly 4/25 is tundra", high, ratio(4, 25), mild, 0, BiomeClass::FrozenTundra},
        {"just below 3/10 is tundra", high, below(ratio(3, 10)), mild, 0, BiomeClass::FrozenTundra},
        {"rain exactly 9/50 is desert", high, mild, ratio(9, 50), 0, BiomeClass::Desert},
        {"rain exactly 17/50 is steppe", high, mild, ratio(17, 50), 0, BiomeClass::DrySteppe},
        {"just above 17/50 is grassland", high, mild, above(ratio(17, 50)), 0, BiomeClass::Grassland},
        {"low, fresh and 0.61 is swamp", low, mild, ratio(61, 100), 1, BiomeClass::Swamp},
        {"low, dry of rivers and 0.61 is woods", low, mild, ratio(61, 100), 0, BiomeClass::Woods},
        {"low without rivers above 43/50 is swamp", low, mild, above(ratio(43, 50)), 0, BiomeClass::Swamp},
        {"low without rivers at 43/50 is woods", low, mild, ratio(43, 50), 0, BiomeClass::Woods},
        {"hot high and wet is jungle", ratio(17, 50), above(ratio(17, 25)), ratio(9, 10), 1,
         BiomeClass::Jungle},
        {"hot at exactly 17/25 is woods", high, ratio(17, 25), ratio(9, 10), 0, BiomeClass::Woods},
        {"hot with rain exactly 31/50 is woods", high, ratio(9, 10), ratio(31, 50), 0, BiomeClass::Woods},
        {"elevation 3.0 counts as 1", Fixed::fromInteger(3), mild, ratio(9, 10), 0, BiomeClass::Woods},
        {"negative rain clamps to desert", high, mild, Fixed::fromRaw(-5), 0, BiomeClass::Desert},
        {"temperature above 1 clamps to hot", ratio(1, 2), Fixed::fromInteger(4), ratio(7, 10), 0,
         BiomeClass::Jungle},
    };
    for (const BiomeCase& c : cases) {
        // Drainage direction and runoff stay zero, as the rows vary only temperature, rainfall and
        // fresh water.
        const ClimateTile climate{c.temperature, c.rainfall, 0, 0, c.freshwater};
        EXPECT_EQ(biomeClass({c.elevation, kTerrainLand}, climate), c.expected) << c.name;
    }
}

TEST(BiomeClass, OceanAndUnknownTerrain) {
    const ClimateTile climate{ratio(1, 2), ratio(1, 2), 0, 6, 0};
    // The climate is mild and moderately wet, which would suit a Land biome, so the terrain class
    // alone must decide.
    EXPECT_EQ(biomeClass({Fixed::fromRaw(-1), kTerrainOcean}, climate), BiomeClass::Ocean);
    // Covers the codes below the two known terrain classes; 18, just above them, is checked after
    // the loop.
    for (std::uint8_t terrain = 0; terrain <= 15; ++terrain) {
        EXPECT_EQ(biomeClass({ratio(1, 2), terrain}, climate), BiomeClass::None) << int{terrain};
    }
    EXPECT_EQ(biomeClass({ratio(1, 2), 18}, climate), BiomeClass::None);
}

TEST(LandformClass, ReliefFirstThenRainfall) {
    struct Case {
        Fixed elevation, rainfall;
        LandformClass expected;
    };
    // Each limit of relief belongs to the higher class: 3/4 is Mountains and 13/25 is Hills. Each
    // limit of rainfall belongs to the drier one: 9/50 is dry and 19/50 is moderate. The first row
    // has almost no rain and is still Mountains, because rainfall matters only once relief has
    // ruled out both.
    const Case cases[] = {
        {ratio(3, 4), ratio(1, 100), LandformClass::Mountains},
        {Fixed::fromInteger(7), ratio(1, 2), LandformClass::Mountains},
        {below(ratio(3, 4)), ratio(1, 2), LandformClass::Hills},
        {ratio(13, 25), ratio(1, 2), LandformClass::Hills},
        {below(ratio(13, 25)), ratio(9, 50), LandformClass::DryFlatlands},
        {Fixed(), Fixed::fromRaw(-1), LandformClass::DryFlatlands},
        {Fixed(), above(ratio(9, 50)), LandformClass::ModerateFlatlands},
        {Fixed(), ratio(19, 50), LandformClass::ModerateFlatlands},
        {Fixed(), above(ratio(19, 50)), LandformClass::WetFlatlands},
        {Fixed(), Fixed::fromInteger(2), LandformClass::WetFlatlands},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(landformClass({c.elevation, kTerrainLand}, {ratio(1, 2), c.rainfall, 0, 0, 0}), c.expected)
            << c.elevation.raw() << " " << c.rainfall.raw();
    }
    // An empty climate is enough, since tiles that are not Land get the same answer whatever the
    // weather. The next check uses elevation 1, which would be Mountains on Land, so terrain is
    // tested before relief.
    EXPECT_EQ(landformClass({Fixed::fromRaw(-1), kTerrainOcean}, {}), LandformClass::NotLand);
    EXPECT_EQ(landformClass({Fixed::fromInteger(1), 3}, {}), LandformClass::NotLand);
}

// With one tile, minimum and maximum coincide for temperature and rainfall, and total runoff
// equals the largest accumulated runoff: 128 for a rainfall of 1/2.
TEST(ClimateStatistics, RadiusZeroHoldsItsOneTile) {
    const WorldMap map = WorldMap::generate(0, 9, 2);
    const WorldClimate climate = WorldClimate::build(map, {ratio(2, 5)}, {ratio(1, 2)});
    const ClimateStatistics stats = climateStatistics(map, climate);
    EXPECT_EQ(stats,
              (ClimateStatistics{ratio(2, 5), ratio(2, 5), ratio(1, 2), ratio(1, 2), 128, 128, 1, 0, 0}));
}

TEST(ClimateStatistics, SummarisesAGeneratedWorld) {
    const WorldMap map = WorldMap::generate(14, 909, 2);
    const WorldClimate climate = WorldClimate::generate(map, 2);
    const ClimateStatistics stats = climateStatistics(map, climate);
    // These totals are counted again from the tiles, independently of the summary.
    std::uint64_t oceans = 0;
    std::uint64_t rivers = 0;
    std::uint64_t runoff = 0;
    map.forEachTile([&](HexCoord h) {
        oceans += map.surfaceAt(h)->terrainClass == kTerrainOcean ? 1 : 0;
        // Adding up the classes counts the river tiles only while each class is 0 or 1; the final
        // expectation, that no tile has class 2, is what makes this sum valid.
        rivers += climate.climateAt(map, h)->freshwaterClass;
        runoff += sourceRunoff(climate.climateAt(map, h)->rainfall);
    });
    EXPECT_EQ(stats.terminalOutlets, oceans);
    EXPECT_EQ(stats.freshwaterTiles, rivers);
    EXPECT_EQ(stats.totalSourceRunoff, runoff);
    EXPECT_EQ(stats.maximumRainfall, Fixed::fromInteger(1)); // the sea
    // Runoff is only passed downstream, so no tile can gather more than all sources together give.
    EXPECT_LE(stats.largestAccumulatedRunoff, runoff);
    EXPECT_EQ(stats.freshwaterClass2Tiles, 0u);
}

TEST(ClimateStatistics, FailsLikeTheValidator) {
    const WorldMap map = WorldMap::generate(0, 9, 2);
    // Fresh water class 2 on a tile without rainfall is what the check must refuse.
    const WorldClimate bad(std::vector<ClimateTile>{{Fixed(), Fixed(), 0, 6, 2}});
    try {
        climateStatistics(map, bad);
        // Reached only if nothing was thrown. It records the failure and returns, so the handler
        // below does not see it.
        FAIL() << "no error";
    } catch (const SerializationError& e) {
        EXPECT_STREQ(e.what(),
                     "climate freshwater class at tile index 0 is inconsistent with surface and runoff");
    }
}

} // namespace
} // namespace tavro::test
