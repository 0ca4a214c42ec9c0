/*
 * Checks the numbers that drive terrain rendering: a tile's surface height, its landform and mesh
 * class, the per-hex shading records for land and sea, the packed custom data and the column
 * transform. A Snapshot goes through BuildLandShading or BuildOceanShading, which blend a hex with
 * its neighbours corner by corner, and LandTileCustomData then reorders a land record for the
 * instance. The records are flat float arrays, so their index layout is shared by the builders,
 * the defaults and the packing, and must change in all of them together.
 */
#include "TavroSaga/Map/TerrainTiles.h"

#include "MapSnapshotFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavro::saga {
namespace {

using namespace test;

// Height is 80 times the elevation: 0.5 gives 40 and 0.25 gives 20. River sizes 1, 2 and 3 sink it
// by 5, 9 and 14, and size 0 leaves it alone. A sea tile starts from 0 whatever its depth, so a
// size 2 river there ends at -9.
TEST(TerrainTilesTest, HeightsFollowElevationSinkInRiverBedsAndAreZeroForSeaAndUnknownTiles) {
    Tile river = landTile({0, 0}, 0.5, kGrassland);
    river.freshwaterClass = 1;
    struct Case {
        std::uint8_t riverSize;
        float height;
    };
    for (const Case& c : std::vector<Case>{{0, 40.0f}, {1, 35.0f}, {2, 31.0f}, {3, 26.0f}}) {
        river.riverSize = c.riverSize;
        EXPECT_FLOAT_EQ(TileSurfaceHeight(river), c.height) << int(c.riverSize);
    }
    EXPECT_FLOAT_EQ(TileSurfaceHeight(landTile({0, 0}, 0.5, kGrassland)), 40.0f);
    EXPECT_FLOAT_EQ(TileSurfaceHeight(landTile({0, 0}, 0.25, kGrassland, 1)), 20.0f);
    EXPECT_EQ(TileSurfaceHeight(seaTile({0, 0}, -0.3)), 0.0f);
    Tile riverSea = seaTile({0, 0}, -0.3);
    riverSea.freshwaterClass = 1;
    riverSea.riverSize = 2;
    EXPECT_FLOAT_EQ(TileSurfaceHeight(riverSea), -9.0f);
    Tile unknown = landTile({0, 0}, 0.5, kGrassland, 0);
    EXPECT_EQ(TileSurfaceHeight(unknown), 0.0f);
}

TEST(TerrainTilesTest, TheColumnClassLetsABiomeWinOverTheLandform) {
    struct Case {
        double elevation;
        Climate climate;
        std::uint8_t landform;
        std::uint8_t tileClass;
    };
    const std::vector<Case> cases = {
        {0.4, kGrassland, 0, 0}, {0.4, kSteppe, 1, 1}, {0.4, kDesert, 2, 2}, {0.6, kGrassland, 3, 3},
        {0.6, kWoods, 3, 5},     {0.8, kDesert, 4, 4}, {0.4, kJungle, 0, 6}, {0.2, kSwamp, 0, 7},
        {0.4, kTundra, 0, 8},    {0.4, kSnow, 0, 9},   {0.6, kSteppe, 3, 3}, {0.8, kGrassland, 4, 4},
    };
    for (const Case& c : cases) {
        const Tile tile = landTile({0, 0}, c.elevation, c.climate);
        // At elevation 0.4 the climate decides between landforms 0, 1 and 2; at 0.6 and 0.8 the
        // elevation alone gives 3 and 4.
        EXPECT_EQ(GetLandformIndex(tile), c.landform) << c.elevation << " " << c.climate.rainfall;
        EXPECT_EQ(SampleTileGround(tile).bMountain, c.landform == 4);
    }
    // Biomes 5 and up win outright: landform 4 with biome 9 gives 9. Otherwise landforms 3 and 4
    // stand, as 3 with 2 gives 3. For the rest, biomes 2 to 4 map to classes 0 to 2, so landform 2
    // with biome 3 gives 1, and biomes 0 and 1 keep the landform. Landform 7 is out of range and
    // falls through to the biome.
    struct Pair {
        std::uint8_t landform;
        std::uint8_t biome;
        std::uint8_t tileClass;
    };
    const std::vector<Pair> pairs = {
        {0, 2, 0}, {1, 3, 1}, {2, 4, 2}, {3, 2, 3}, {3, 5, 5}, {4, 4, 4}, {4, 9, 9}, {1, 2, 0},
        {2, 3, 1}, {0, 4, 2}, {3, 3, 3}, {1, 1, 1}, {2, 0, 2}, {0, 0, 0}, {7, 2, 0},
    };
    for (const Pair& p : pairs) {
        EXPECT_EQ(ClassifyTileMesh(p.landform, p.biome), p.tileClass)
            << int(p.landform) << "/" << int(p.biome);
    }
}

// A grassland hex between the sea, desert and the unknown:
//   direction 0 (1,0) sea at -0.3 in view, 1 (1,-1) desert remembered, 2 (0,-1) unknown, 3 absent,
//   4 (-1,1) and 5 (0,1) desert in view.
Snapshot coastFixture() {
    Snapshot snapshot;
    snapshot.tiles = {landTile({0, 0}, 0.5, kGrassland),   seaTile({1, 0}, -0.3),
                      landTile({1, -1}, 0.25, kDesert, 1), unknownTile({0, -1}),
                      landTile({-1, 1}, 0.25, kDesert),    landTile({0, 1}, 0.25, kDesert)};
    return snapshot;
}

// Indices 0 to 5 hold the hex's own values. From 6 on come four floats per corner, the first three
// its tint, then six-float blocks: layer at 30, coast at 36, water at 42, sight at 48 and height
// at 54. Corner c lies between directions (6 - c) % 6 and 5 - c, so corner 1 touches directions 5
// and 4.
TEST(TerrainTilesTest, TheLandRecordBlendsCornersWithItsNeighbours) {
    const auto records = BuildLandShading(coastFixture(), SampleTileGround, 0.56f);
    // The sea and the unknown tile get no land record, which leaves four of the six tiles.
    ASSERT_EQ(records.size(), 4u);
    const FTavroLandShading& r = records.at({0, 0});
    // Own values: the grassland look (0.40, 0.47, 0.26), layer grass, in view.
    EXPECT_FLOAT_EQ(r[0], 0.40f);
    EXPECT_FLOAT_EQ(r[1], 0.47f);
    EXPECT_FLOAT_EQ(r[2], 0.26f);
    EXPECT_EQ(r[3], 1.0f);
    EXPECT_EQ(r[4], 0.0f);
    EXPECT_EQ(r[5], 1.0f);
    // Corner 0 (sea and desert): coast, the sea's shallowness, height at the shore.
    EXPECT_FLOAT_EQ(r[6], (0.40f + 0.66f) / 2);
    EXPECT_FLOAT_EQ(r[7], (0.47f + 0.53f) / 2);
    EXPECT_FLOAT_EQ(r[8], (0.26f + 0.32f) / 2);
    EXPECT_EQ(r[9], 1.0f);
    EXPECT_EQ(r[30], 0.0f); // grass and sand tie: the hex's own layer
    EXPECT_EQ(r[36], 1.0f);
    // Shallowness is one plus the sea's negative elevation: 1 - 0.3 = 0.7. A corner without sea
    // reads 1, as index 43 shows.
    EXPECT_FLOAT_EQ(r[42], 0.7f);
    EXPECT_FLOAT_EQ(r[48], 1.0f);
    // The sea pins the corner to the top of its slab, 0 + 19.2, instead of averaging 59.2 with the
    // desert's 39.2, so that land meets water without a step.
    EXPECT_FLOAT_EQ(r[54], 19.2f);
    // Corner 1 (two deserts): sand outvotes grass, heights averaged, no coast.
    EXPECT_EQ(r[31], 3.0f);
    EXPECT_EQ(r[37], 0.0f);
    EXPECT_EQ(r[43], 1.0f);
    EXPECT_FLOAT_EQ(r[55], (59.2f + 39.2f + 39.2f) / 3);
    // Corner 4 (unknown and remembered desert): the unknown counts nothing.
    EXPECT_FLOAT_EQ(r[52], (1.0f + 0.56f) / 3);
    EXPECT_FLOAT_EQ(r[58], (59.2f + 39.2f) / 2);
    // Corner 3 (absent and unknown): only the hex itself.
    EXPECT_FLOAT_EQ(r[18], 0.40f);
    EXPECT_FLOAT_EQ(r[51], 1.0f / 3);
    EXPECT_FLOAT_EQ(r[57], 59.2f);
    EXPECT_EQ(records.at({1, -1})[5], 0.56f);
}

// Elevation 0.875 gives a surface of 70 and a top of 89.2, which corner 0 takes whole; averaging
// the three tops would give about 62.5 and cut into the peak.
TEST(TerrainTilesTest, AMountainAtACornerRaisesItToTheHighestTop) {
    Snapshot snapshot;
    snapshot.tiles = {landTile({0, 0}, 0.5, kGrassland), landTile({1, 0}, 0.875, kGrassland),
                      landTile({0, 1}, 0.25, kGrassland)};
    const FTavroLandShading r = BuildLandShading(snapshot, SamplePlainGround, 0.56f).at({0, 0});
    EXPECT_FLOAT_EQ(r[54], 70.0f + 19.2f); // corner 0 touches the mountain
    EXPECT_FLOAT_EQ(r[55], (59.2f + 39.2f) / 2);
    EXPECT_EQ(r[0], 1.0f); // the plain sample is white grass
    EXPECT_EQ(r[31], 0.0f);
}

// The sea record has 20 floats: own shallowness, own sight, then six corner values each for
// shallowness from 2, coast from 8 and sight from 14. Corners are numbered as in the land record.
TEST(TerrainTilesTest, TheSeaRecordBlendsShallownessAndMarksTheCoast) {
    Snapshot snapshot = coastFixture();
    snapshot.tiles.push_back(seaTile({2, -1}, -0.7, 1));
    const auto records = BuildOceanShading(snapshot, 0.56f);
    ASSERT_EQ(records.size(), 2u);
    const FTavroOceanShading& r = records.at({1, 0});
    EXPECT_FLOAT_EQ(r[0], 0.7f);
    EXPECT_EQ(r[1], 1.0f);
    // Corner 4 lies between directions 2 (the remembered desert at (1,-1)) and 1 (the remembered sea).
    EXPECT_FLOAT_EQ(r[2 + 4], (0.7f + 0.3f) / 2);
    EXPECT_EQ(r[8 + 4], 1.0f);
    EXPECT_FLOAT_EQ(r[14 + 4], (1.0f + 0.56f + 0.56f) / 3);
    // Corner 0 lies between directions 0 (2,0) and 5 (1,1), both absent.
    EXPECT_FLOAT_EQ(r[2], 0.7f);
    EXPECT_EQ(r[8], 0.0f);
    EXPECT_FLOAT_EQ(r[14], 1.0f / 3);
    // Corner 3 (directions 3 and 2): the grassland and the remembered desert.
    EXPECT_EQ(r[8 + 3], 1.0f);
    EXPECT_FLOAT_EQ(r[14 + 3], (1.0f + 1.0f + 0.56f) / 3);
}

// Even an identical repeat removes the record, so callers must be ready for a listed hex that has
// none.
TEST(TerrainTilesTest, AHexListedTwiceGetsNoRecord) {
    Snapshot snapshot = coastFixture();
    snapshot.tiles.push_back(landTile({0, 0}, 0.5, kGrassland));
    snapshot.tiles.push_back(seaTile({1, 0}, -0.3));
    EXPECT_FALSE(BuildLandShading(snapshot, SampleTileGround, 0.56f).contains({0, 0}));
    EXPECT_FALSE(BuildOceanShading(snapshot, 0.56f).contains({1, 0}));
}

TEST(TerrainTilesTest, LandCustomDataTakesTheRecordInItsOwnOrder) {
    FTavroLandShading record{};
    for (std::size_t i = 0; i < record.size(); ++i) {
        // Each slot holds its own index, so the packed output reads as a list of source positions.
        record[i] = static_cast<float>(i);
    }
    const auto data = LandTileCustomData(0.25f, record);
    // The 54 floats are the caller's value and 53 of the 60 record entries. Index 3 and the fourth
    // float of each corner tint (9, 13, up to 29) are dropped, and sight at 5 moves ahead of the
    // hex's tint.
    const std::vector<float> expected = {
        0.25f, 5,  0,  1,  2,  4,                                                  // own
        6,     7,  8,  10, 11, 12, 14, 15, 16, 18, 19, 20, 22, 23, 24, 26, 27, 28, // corner tints
        30,    31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, // layers, coasts, water
        48,    49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59};                        // sight, heights
    EXPECT_EQ(std::vector<float>(data.begin(), data.end()), expected);
}

TEST(TerrainTilesTest, DefaultRecordsShowPlainLitGround) {
    const FTavroOceanShading sea = DefaultOceanShading();
    std::vector<float> expectedSea(20, 0.0f);
    expectedSea[1] = 1.0f;
    std::fill(expectedSea.begin() + 14, expectedSea.end(), 1.0f);
    EXPECT_EQ(std::vector<float>(sea.begin(), sea.end()), expectedSea);
    const auto land = LandTileCustomData(0.5f, DefaultLandShading());
    // Starts from ones and clears the exceptions, by packed position: 5 is the own layer, 24 to 35
    // are corner layers and coasts, and 48 onward are corner heights. Tints, water and sight
    // remain 1.
    std::vector<float> expectedLand(54, 1.0f);
    expectedLand[0] = 0.5f;
    expectedLand[5] = 0.0f;
    std::fill(expectedLand.begin() + 24, expectedLand.begin() + 36, 0.0f);
    std::fill(expectedLand.begin() + 48, expectedLand.end(), 0.0f);
    EXPECT_EQ(std::vector<float>(land.begin(), land.end()), expectedLand);
}

// The base sits at -128, or one below the surface if that is lower: -100 keeps -128, while -200
// moves it to -201. The hex mesh is 0.16 tall, so a factor of 6.25 turns a wanted height into a
// scale: (40 + 19.2 + 128) * 6.25 = 1170, which puts the top at 59.2.
TEST(TerrainTilesTest, LandColumnsReachFarDownAndOtherTilesAreSlabs) {
    const platform::Transform land = TileColumnTransform(landTile({1, 0}, 0.5, kGrassland), 40.0f);
    EXPECT_NEAR(land.location.x, 173.20508, 1e-4);
    EXPECT_EQ(land.location.z, -128.0);
    EXPECT_FLOAT_EQ(static_cast<float>(land.scale.z), (40.0f + 19.2f + 128.0f) * 6.25f);
    EXPECT_EQ(land.scale.x, 100.0);
    const platform::Transform high = TileColumnTransform(landTile({0, 0}, 0.5, kGrassland), -100.0f);
    EXPECT_EQ(high.location.z, -128.0);
    const platform::Transform deep = TileColumnTransform(landTile({0, 0}, 0.5, kGrassland), -200.0f);
    EXPECT_EQ(deep.location.z, -201.0);
    EXPECT_FLOAT_EQ(static_cast<float>(deep.scale.z), (-200.0f + 19.2f + 201.0f) * 6.25f);
    const platform::Transform sea = TileColumnTransform(seaTile({0, 1}, -0.3), 0.0f);
    EXPECT_EQ(sea.location, (platform::Vector3{86.60254037844386, 150.0, 0.0}));
    // A scale of 120 on a mesh 0.16 tall makes a slab 19.2 thick, whose top matches the shore
    // height in the land record.
    EXPECT_EQ(sea.scale, (platform::Vector3{100.0, 100.0, 120.0}));
}

} // namespace
} // namespace tavro::saga
