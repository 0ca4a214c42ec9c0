/*
 * Pins the deterministic look of map tiles: scatter transforms, which tiles carry scatter, which
 * biomes count as alike, and the names shown for landforms and biomes. Position jitter, scale and
 * yaw come from a hash of the hex, so the expected values are worked out from known hashes,
 * chiefly 0 for (0, 0). A change to the hash or to the way its bytes are used therefore breaks
 * several tests at once.
 */
#include "TavroSaga/Geometry/TileClassification.h"
#include "TavroSaga/Geometry/TileVariation.h"

#include "ReliefFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using relief_fixtures::fixedOf;

// These values are also positions in the name list of the last test; the bare 2 used in some cases
// is Grassland there.
constexpr std::uint8_t kDesert = 4;
constexpr std::uint8_t kWoods = 5;
constexpr std::uint8_t kJungle = 6;
constexpr std::uint8_t kSwamp = 7;
constexpr std::uint8_t kTundra = 8;
constexpr std::uint8_t kSnow = 9;

TEST(TileVariationTest, TheOriginTileTakesYawZeroTheLowestJitterAndTheBaseScales) {
    struct Case {
        std::uint8_t biome;
        int likeNeighbours;
        double jitter;
        double baseScale;
        double heightScale;
    };
    // With hash 0 the varying parts sit at their low end. For woods the wider jitter and the
    // larger base scale set in between 3 and 4 like neighbours; biome 2 has the wide jitter but
    // keeps the smaller base scale.
    const std::vector<Case> cases = {
        {kWoods, 4, -0.06, 1.0752, 0.83},
        {kWoods, 3, -0.015, 0.8832, 0.83},
        {2, 6, -0.06, 0.8832, 0.91},
        {kJungle, 0, -0.015, 0.8832, 0.83},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.biome) * 10 + c.likeNeighbours);
        const platform::Transform t =
            MakeTileScatterTransform({0, 0}, c.biome, c.likeNeighbours, {10.0, 20.0, 30.0}, 100.0);
        // The jitter is a fraction of the last argument: -0.06 x 100 moves the piece from 10 to 4
        // in x and from 20 to 14 in y. The height is left alone.
        EXPECT_NEAR(t.location.x, 10.0 + c.jitter * 100.0, 1e-6);
        EXPECT_NEAR(t.location.y, 20.0 + c.jitter * 100.0, 1e-6);
        EXPECT_DOUBLE_EQ(t.location.z, 30.0);
        EXPECT_NEAR(t.scale.x, c.baseScale, 1e-9);
        EXPECT_NEAR(t.scale.y, c.baseScale, 1e-9);
        EXPECT_NEAR(t.scale.z, c.heightScale, 1e-9);
        EXPECT_NEAR(t.orientation().yaw, 0.0, 1e-9);
    }
}

TEST(TileVariationTest, DunesFaceOneWayAndOtherPiecesTurnByTheirHash) {
    // (1, 0) hashes to 1670125222: bytes 166, 22, 140; 1670125222 mod 360 is 262 (-98 as a turn).
    const platform::Transform dune = MakeTileScatterTransform({1, 0}, kDesert, 0, {}, 100.0);
    // Byte 140 gives about 0.69 + 25 = 25.69 degrees. Over 0 to 255 the formula runs from 18 to
    // 32, so dunes keep nearly one heading.
    EXPECT_NEAR(dune.orientation().yaw, (140.0 / 255.0 - 0.5) * 14.0 + 25.0, 1e-6);
    const platform::Transform tree = MakeTileScatterTransform({1, 0}, kWoods, 0, {}, 100.0);
    // Yaw is reported as a signed turn, so 262 is expected as -98.
    EXPECT_NEAR(tree.orientation().yaw, 262.0 - 360.0, 1e-6);
    // Byte 22 sets the footprint, about 0.8895, and byte 166 the height, about 1.0904. A byte of 0
    // would leave the base values of the origin test.
    EXPECT_NEAR(tree.scale.x, 22 * 0.00028862746 + 0.8832, 1e-9);
    EXPECT_NEAR(tree.scale.z, 166 * 0.0015686275 + 0.83, 1e-9);
}

TEST(TileVariationTest, SnowAndTundraAreThinnedByTheTileHash) {
    // (0, 0) hashes to 0, (1, 0) to 1670125222 (mod 4 is 2, mod 3 is 1), (-2, 1) to 2402128062 (mod 3 is 0).
    struct Case {
        HexCoord hex;
        std::uint8_t biome;
        bool site;
    };
    // The two rules run opposite ways: remainder 0 keeps a snow tile but drops a tundra tile.
    // Woods keep their piece at (1, 0), where snow loses it.
    const std::vector<Case> cases = {
        {{0, 0}, kSnow, true},   {{1, 0}, kSnow, false},    {{0, 0}, kTundra, false},
        {{1, 0}, kTundra, true}, {{-2, 1}, kTundra, false}, {{1, 0}, kWoods, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsTileScatterSite(c.hex, c.biome), c.site)
            << c.hex.q << "," << c.hex.r << " " << int(c.biome);
    }
}

TEST(TileVariationTest, WoodsAndJungleAreAlikeAndSwampOnlyWithSwamp) {
    struct Case {
        std::uint8_t a;
        std::uint8_t b;
        bool alike;
    };
    // Sharing a biome is not enough: desert with desert and 2 with 2 are not alike.
    const std::vector<Case> cases = {{kWoods, kJungle, true},   {kJungle, kJungle, true},
                                     {kSwamp, kSwamp, true},    {kSwamp, kWoods, false},
                                     {kDesert, kDesert, false}, {2, 2, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(AreScatterBiomesCompatible(c.a, c.b), c.alike) << int(c.a) << " " << int(c.b);
    }
}

TEST(TileVariationTest, ASidePieceIsTheSameForEitherOrderOfItsTiles) {
    // The position is the same in both calls, so the order of the tiles is the one difference. The
    // bounds below hold the scale to its range without fixing the hash of this pair.
    const platform::Transform one = MakeEdgeScatterTransform({2, -1}, {2, 0}, {5.0, 6.0, 7.0}, 100.0);
    const platform::Transform other = MakeEdgeScatterTransform({2, 0}, {2, -1}, {5.0, 6.0, 7.0}, 100.0);
    EXPECT_TRUE(one.nearlyEquals(other, 1e-12));
    EXPECT_DOUBLE_EQ(one.scale.x, one.scale.y);
    EXPECT_GE(one.scale.x, 0.39);
    EXPECT_LE(one.scale.x, 0.46);
    EXPECT_GE(one.scale.z, 0.63);
    EXPECT_LE(one.scale.z, 0.76);
}

TEST(TileClassificationTest, LandformNamesFollowTheTile) {
    presentation_v9::PresentationTile water;
    water.visibility = presentation_v6::kTileDiscovered;
    water.terrainClass = kTerrainOcean;
    // The two raw values are neighbours, so the limit is exact: this one still counts as shallows
    // and one raw step lower is deep.
    water.elevation = Fixed::fromRaw(-1932735283);
    EXPECT_EQ(GetLandformName(water), "Coastal shallows");
    water.elevation = Fixed::fromRaw(-1932735284);
    EXPECT_EQ(GetLandformName(water), "Deep water");

    struct Case {
        double elevation;
        std::string name;
    };
    for (const Case& c : std::vector<Case>{{0.8, "Mountains"}, {0.6, "Hills"}, {0.2, "Flatlands"}}) {
        presentation_v9::PresentationTile land;
        land.visibility = presentation_v6::kTileInSight;
        land.terrainClass = kTerrainLand;
        land.elevation = fixedOf(c.elevation);
        land.rainfall = fixedOf(0.5);
        EXPECT_EQ(GetLandformName(land), c.name);
        // Nothing but the visibility changes, so an unknown tile hides its landform whatever its
        // elevation.
        land.visibility = presentation_v6::kTileUnknown;
        EXPECT_EQ(GetLandformName(land), "Unexplored");
    }
}

TEST(TileClassificationTest, BiomeNamesAndTheUnexploredFallback) {
    const std::vector<std::string> names = {"Unexplored",    "Ocean",       "Grassland", "Dry steppe",
                                            "Desert",        "Woods",       "Jungle",    "Swamp",
                                            "Frozen tundra", "Snow and ice"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(GetBiomeName(static_cast<std::uint8_t>(i)), names[i]);
    }
    // 10 is the first value past the list and 255 the largest a byte can hold; both must fall back
    // instead of reading beyond the names.
    EXPECT_EQ(GetBiomeName(10), "Unexplored");
    EXPECT_EQ(GetBiomeName(255), "Unexplored");
}

} // namespace
} // namespace tavro::saga
