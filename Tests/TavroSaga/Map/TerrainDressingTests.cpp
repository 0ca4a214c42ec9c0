/*
 * Checks what BuildTerrainDressing derives from a map snapshot: scenery pieces sorted by kind,
 * farm rows, and the yield entries shown over tiles. Each test fills a Snapshot by hand, passes
 * two constant height callbacks and a set of occupied hexes, and reads the resulting lists. The
 * callbacks return different numbers, so a z value in the result reveals which of them it came
 * from.
 */
#include "TavroSaga/Map/TerrainDressing.h"

#include "MapSnapshotFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using namespace test;

// Shows up in the height of tile scenery: 10 + 18.5 = 28.5.
float flatHeight(HexCoord) {
    return 10.0f;
}

// Shows up in yield positions: the centre at 30 + 18 = 48 and the banner anchor at 30 + 134.2.
float groundHeight(HexCoord) {
    return 30.0f;
}

// One wooded tile is varied by one condition at a time, so a wrong count points to a single rule.
// The two elevations, 0.74 and 0.76, bracket the highland limit without fixing its exact value.
TEST(TerrainDressingTest, OnlyFreeLowlandWithoutFarmOrTownCarriesItsScenery) {
    struct Case {
        std::string name;
        double elevation;
        std::uint8_t farm;
        bool town;
        bool occupied;
        std::size_t pieces;
    };
    const std::vector<Case> cases = {
        {"free woods", 0.5, 0, false, false, 1}, {"farmed", 0.5, 1, false, false, 0},
        {"a town", 0.5, 0, true, false, 0},      {"occupied", 0.5, 0, false, true, 0},
        {"highland", 0.76, 0, false, false, 0},  {"just below the highland", 0.74, 0, false, false, 1},
    };
    for (const Case& c : cases) {
        Snapshot snapshot;
        Tile woods = landTile({0, 0}, c.elevation, kWoods);
        woods.farm = c.farm;
        snapshot.tiles = {woods};
        if (c.town) {
            presentation_v9::PresentationSettlement town;
            town.location = {0, 0};
            snapshot.settlements.push_back(town);
        }
        // Occupancy comes in as a separate set and not from the snapshot, so the caller decides
        // which hexes to keep clear.
        const HexSet occupied = c.occupied ? HexSet{{0, 0}} : HexSet{};
        const FTavroTerrainDressing dressing =
            BuildTerrainDressing(snapshot, flatHeight, groundHeight, occupied);
        EXPECT_EQ(dressing.Scenery[static_cast<std::size_t>(ETavroScenery::Woods)].size(), c.pieces)
            << c.name;
        // Farm rows follow the tile's farm value even where scenery is suppressed: the farmed case
        // expects no woods but one row entry.
        EXPECT_EQ(dressing.FarmRows.size(), c.farm) << c.name;
    }
}

// Tundra and snow share kind 3, while grassland and steppe yield nothing in any of the five lists.
// The tile is passed as remembered, not in view, which is why its pieces carry the dimmed
// brightness 0.56.
TEST(TerrainDressingTest, EachBiomeTakesItsSceneryAndOthersNone) {
    struct Case {
        Climate climate;
        int component; // -1: none
    };
    const std::vector<Case> cases = {
        {kWoods, 0}, {kJungle, 1}, {kSwamp, 2},      {kTundra, 3},
        {kSnow, 3},  {kDesert, 4}, {kGrassland, -1}, {kSteppe, -1},
    };
    for (const Case& c : cases) {
        Snapshot snapshot;
        snapshot.tiles = {landTile({0, 1}, 0.2, c.climate, 1)};
        const FTavroTerrainDressing dressing = BuildTerrainDressing(snapshot, flatHeight, groundHeight, {});
        for (int kind = 0; kind < 5; ++kind) {
            // Snow and tundra are thinned by a tile hash; the hash of (0,1) keeps both.
            EXPECT_EQ(dressing.Scenery[kind].size(), kind == c.component ? 1u : 0u)
                << c.climate.temperature << "/" << c.climate.rainfall << " kind " << kind;
        }
        if (c.component == 4) {
            // Desert pieces carry a value ahead of the brightness, so their data has two entries
            // where other kinds have one, and a reader must not assume brightness comes first.
            EXPECT_EQ(dressing.Scenery[4][0].Data, (std::vector<float>{0.2f, 0.56f}));
        } else if (c.component >= 0) {
            EXPECT_EQ(dressing.Scenery[c.component][0].Data, std::vector<float>{0.56f});
        }
    }
}

// Woods and jungle count as alike and may join, with the kind taken from the lower hex: woods at
// (0,0) beside jungle gives kind 0, the reverse gives kind 1. Swamp joins swamp but not woods, and
// desert does not join at all.
TEST(TerrainDressingTest, LikeNeighboursShareAPieceOnTheirSideInTheLowerHexsScenery) {
    struct Case {
        Climate lower;
        Climate higher;
        int component; // -1: none
    };
    const std::vector<Case> cases = {
        {kWoods, kWoods, 0}, {kWoods, kJungle, 0}, {kJungle, kWoods, 1},
        {kSwamp, kSwamp, 2}, {kSwamp, kWoods, -1}, {kDesert, kDesert, -1},
    };
    for (const Case& c : cases) {
        Snapshot snapshot;
        // The higher hex is listed first on purpose: which hex is lower depends on coordinates,
        // not on list order.
        snapshot.tiles = {landTile({1, 0}, 0.2, c.higher, 1), landTile({0, 0}, 0.2, c.lower)};
        const FTavroTerrainDressing dressing = BuildTerrainDressing(snapshot, flatHeight, groundHeight, {});
        std::size_t sides = 0;
        for (int kind = 0; kind < 5; ++kind) {
            for (const FTavroScatterPiece& piece : dressing.Scenery[kind]) {
                // Tile pieces stand 18.5 above the tile height of 10.
                if (piece.Transform.location.z != 28.5) {
                    ++sides;
                    EXPECT_EQ(kind, c.component);
                    // Halfway between the two hex centres, at x = 0 and x = 173.2.
                    EXPECT_NEAR(piece.Transform.location.x, 86.60254037844386, 1e-9);
                    EXPECT_EQ(piece.Transform.location.y, 0.0);
                    // Both corners of the side stand at the average top of the two tiles: 16 + 19.2.
                    EXPECT_NEAR(piece.Transform.location.z, 35.2 + 0.3, 1e-4);
                    // The lower hex is in view and the higher one only remembered, yet the shared
                    // piece is dimmed to 0.56.
                    EXPECT_EQ(piece.Data, std::vector<float>{0.56f});
                }
            }
        }
        EXPECT_EQ(sides, c.component >= 0 ? 1u : 0u) << c.lower.rainfall << "/" << c.higher.temperature;
    }
}

// Five tiles give three entries: the town even without yields of its own, the remembered field and
// the sea tile. The plain tile at (0,1) has nothing to show, and the unknown tile is left out
// despite its food, so the display does not reveal it.
TEST(TerrainDressingTest, TownsAndProducingTilesGetYieldEntriesAnchoredAtTheirBanner) {
    Snapshot snapshot;
    Tile field = landTile({1, 0}, 0.5, kGrassland, 1);
    field.food = 1;
    field.science = 2;
    Tile sea = seaTile({2, 0}, -0.2);
    sea.gold = 4;
    Tile hidden = landTile({3, 0}, 0.5, kGrassland, 0);
    hidden.food = 9;
    snapshot.tiles = {landTile({0, 0}, 0.5, kGrassland), field, landTile({0, 1}, 0.5, kGrassland), sea,
                      hidden};
    presentation_v9::PresentationSettlement town;
    town.location = {0, 0};
    snapshot.settlements.push_back(town);
    const FTavroTerrainDressing dressing = BuildTerrainDressing(snapshot, flatHeight, groundHeight, {});
    ASSERT_EQ(dressing.Yields.size(), 3u);
    EXPECT_EQ(dressing.Yields[0].Hex, (HexCoord{0, 0}));
    EXPECT_EQ(dressing.Yields[0].bHasAnchor, 1);
    // The offset is a float widened to double, and the comparison is exact, so a plain 134.2 would
    // not match.
    EXPECT_EQ(dressing.Yields[0].BannerAnchor,
              (platform::Vector3{0.0, 0.0, 30.0 + static_cast<double>(134.2f)}));
    EXPECT_EQ(dressing.Yields[0].Centre, (platform::Vector3{0.0, 0.0, 48.0}));
    EXPECT_EQ(dressing.Yields[1].Food, 1u);
    EXPECT_EQ(dressing.Yields[1].Science, 2u);
    EXPECT_FLOAT_EQ(dressing.Yields[1].Brightness, 0.56f);
    EXPECT_EQ(dressing.Yields[1].bHasAnchor, 0);
    // Without a town the anchor stays at the origin, a valid position in itself, so readers must
    // test bHasAnchor first.
    EXPECT_EQ(dressing.Yields[1].BannerAnchor, (platform::Vector3{}));
    EXPECT_EQ(dressing.Yields[2].Gold, 4u);
}

} // namespace
} // namespace tavro::saga
