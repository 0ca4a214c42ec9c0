/*
 * Checks how river tiles become ribbon pieces: a draining tile gives sixteen pieces along a curve
 * toward its downstream tile, and a tile without drainage gives one pool. The curve runs between
 * hashed river points near the hex centres and bends with the largest river flowing in. The tests
 * build small snapshots by hand and compare counts, lengths, widths, heights and directions with
 * worked numbers. Each piece has two transforms, a cue and a wider bank just below it.
 */
#include "TavroSaga/Map/RiverSegments.h"

#include "World/WorldMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tavro::saga {
namespace {

using Snapshot = presentation_v9::PresentationSnapshot;
using Tile = presentation_v9::PresentationTile;

// Values 0 to 5 name a neighbour: in these tests 0 leads to (q + 1, r), 1 to (q + 1, r - 1) and 5
// to (q, r + 1). Six means the water stays.
constexpr std::uint8_t kNoDrainage = 6;

Tile riverTile(HexCoord hex, std::uint8_t drainage, std::uint8_t size,
               std::uint8_t visibility = presentation_v6::kTileInSight) {
    Tile tile;
    tile.hex = hex;
    tile.visibility = visibility;
    tile.terrainClass = kTerrainLand;
    tile.drainage = drainage;
    tile.riverSize = size;
    // Needed for a river to be drawn; a test that sets it to 0 gets no pieces.
    tile.freshwaterClass = 1;
    return tile;
}

// Leaves the river fields at their defaults, so the tile can be a river's target but gives no
// pieces itself.
Tile dryTile(HexCoord hex, std::uint8_t terrainClass) {
    Tile tile;
    tile.hex = hex;
    tile.visibility = presentation_v6::kTileInSight;
    tile.terrainClass = terrainClass;
    return tile;
}

Snapshot snapshotOf(std::vector<Tile> tiles) {
    Snapshot snapshot;
    snapshot.tiles = std::move(tiles);
    return snapshot;
}

float flat(HexCoord) {
    return 0.0f;
}

// Undoes the scaling of the ribbon: a piece of length L has an x scale of L / 4 + 0.75. The
// surplus of 0.75 makes neighbouring pieces overlap.
double pieceLength(const FTavroRiverSegment& segment) {
    return (segment.CueTransform.scale.x - 0.75) * 4.0;
}

TEST(RiverPointTest, IsAFixedHashedPointNearTheHexCentre) {
    struct Case {
        HexCoord hex;
        double x;
        double y;
    };
    // Worked by hand from the hash; the origin hashes to 0: the inner radius, at angle 0.
    const std::vector<Case> cases = {
        {{0, 0}, 10.08, 0.0},
        {{1, 0}, 187.4080345635471, -10.905523008063179},
        {{-1, 0}, -189.64584035129707, 2.7213974250366073},
        {{0, 1}, 101.65138481562707, 140.18087946357107},
    };
    for (const Case& c : cases) {
        // The offsets from the hex centres are 10.08, 17.91, 16.66 and 17.97, in the order of the
        // cases.
        const MapPlaneVector point = GetRiverPoint(c.hex, 100.0);
        EXPECT_NEAR(point.x, c.x, 1e-9) << c.hex.q << "," << c.hex.r;
        EXPECT_NEAR(point.y, c.y, 1e-9) << c.hex.q << "," << c.hex.r;
    }
    // A negative size gives the point expected at size 100, not a mirrored one.
    const MapPlaneVector tiny = GetRiverPoint({0, 0}, -5.0);
    EXPECT_NEAR(tiny.x, 10.08, 1e-9);
}

TEST(RiverSegmentsTest, EachRiverTileGivesSixteenPiecesOrOnePoolAndOtherTilesNothing) {
    struct Case {
        const char* name;
        std::vector<Tile> tiles;
        std::size_t pieces;
    };
    // The river fields are still filled in, so visibility alone has to keep this tile out.
    Tile unexplored = riverTile({0, 0}, 0, 1, presentation_v6::kTileUnknown);
    Tile notFresh = riverTile({0, 0}, 0, 1);
    notFresh.freshwaterClass = 0;
    const std::vector<Case> cases = {
        {"draining away", {riverTile({0, 0}, 0, 1)}, 16},
        {"pool", {riverTile({0, 0}, kNoDrainage, 2)}, 1},
        {"chain ending in a pool",
         {riverTile({-1, 0}, 0, 1), riverTile({0, 0}, 0, 2), riverTile({1, 0}, kNoDrainage, 3)},
         33},
        {"remembered", {riverTile({0, 0}, 0, 1, presentation_v6::kTileDiscovered)}, 16},
        {"unexplored", {unexplored}, 0},
        {"no freshwater", {notFresh}, 0},
        {"no size", {riverTile({0, 0}, 0, 0)}, 0},
        {"too large a size", {riverTile({0, 0}, 0, 4)}, 0},
        {"dry land", {dryTile({0, 0}, kTerrainLand)}, 0},
    };
    for (const Case& c : cases) {
        // The chain gives 16 + 16 + 1 = 33. River sizes run from 1 to 3, and both 0 and 4 give
        // nothing.
        EXPECT_EQ(BuildRiverSegments(snapshotOf(c.tiles), 100.0, flat).size(), c.pieces) << c.name;
    }
}

TEST(RiverSegmentsTest, ARiverReachesTowardItsDownstreamTileAsFarAsItCanFollow) {
    // Distance between the river points of (0, 0) and (1, 0).
    constexpr double kFullReach = 177.6630582711272;
    struct Case {
        const char* name;
        std::vector<Tile> tiles;
        double reach;
        double lastWidth;
    };
    // Full reach needs a known land tile to run to. Off the snapshot the river stops at three
    // quarters, 133.2 long, and at the sea halfway, 88.8 long, with the last piece widened from 7
    // to 7 x 1.75 = 12.25.
    const std::vector<Case> cases = {
        {"dry land", {riverTile({0, 0}, 0, 1), dryTile({1, 0}, kTerrainLand)}, 1.0, 7.0},
        {"outside the snapshot", {riverTile({0, 0}, 0, 1)}, 0.75, 7.0},
        {"a mouth into the sea", {riverTile({0, 0}, 0, 1), dryTile({1, 0}, kTerrainOcean)}, 0.5, 12.25},
    };
    for (const Case& c : cases) {
        const auto pieces = BuildRiverSegments(snapshotOf(c.tiles), 100.0, flat);
        ASSERT_EQ(pieces.size(), 16u) << c.name;
        double length = 0.0;
        for (const auto& piece : pieces) {
            length += pieceLength(piece);
        }
        // Without an upstream or a next tile the curve is the straight line, so the pieces add up to it.
        EXPECT_NEAR(length, c.reach * kFullReach, 1e-6) << c.name;
        EXPECT_NEAR(pieces.back().CueTransform.scale.y, c.lastWidth, 1e-9) << c.name;
        // The bank is 7 wider than the cue, also where the mouth widens.
        EXPECT_NEAR(pieces.back().BankTransform.scale.y, c.lastWidth + 7.0, 1e-9) << c.name;
    }
}

TEST(RiverSegmentsTest, PiecesSlopeFromTheTileTowardItsDownstreamHeightExceptAtAMouth) {
    const auto height = [](HexCoord hex) { return hex == HexCoord{0, 0} ? 40.0f : 20.0f; };
    const auto inland = BuildRiverSegments(
        snapshotOf({riverTile({0, 0}, 0, 1), dryTile({1, 0}, kTerrainLand)}), 100.0, height);
    ASSERT_EQ(inland.size(), 16u);
    // Heights are taken at the middle of a piece. The drop of 20 over sixteen pieces gives 20 x
    // 0.5 / 16 = 0.625 for the first and 20 x 15.5 / 16 = 19.375 for the last. The cue is lifted
    // by 20 and the bank by 19.45, so the bank lies under it.
    EXPECT_DOUBLE_EQ(inland.front().CueTransform.location.z, 40.0 - 0.625 + 20.0);
    EXPECT_DOUBLE_EQ(inland.front().BankTransform.location.z, 40.0 - 0.625 + 19.45);
    EXPECT_DOUBLE_EQ(inland.back().CueTransform.location.z, 40.0 - 19.375 + 20.0);

    const auto mouth = BuildRiverSegments(
        snapshotOf({riverTile({0, 0}, 0, 1), dryTile({1, 0}, kTerrainOcean)}), 100.0, height);
    ASSERT_EQ(mouth.size(), 16u);
    for (const auto& piece : mouth) {
        // Into the sea there is no slope: 40 + 20 all the way, although the ocean tile is lower.
        EXPECT_DOUBLE_EQ(piece.CueTransform.location.z, 60.0);
    }
}

TEST(RiverSegmentsTest, TheLargestUpstreamRiverShapesTheCurveAndTiesGoToTheSmallerHex) {
    // (0, 0) drains east; each of these drains into it.
    const Tile fromWest2 = riverTile({-1, 0}, 0, 2);      // q -1, r 0
    const Tile fromSouthWest2 = riverTile({-1, 1}, 1, 2); // q -1, r 1
    const Tile fromNorth3 = riverTile({0, -1}, 5, 3);     // q 0, r -1
    const Tile fromNorth2 = riverTile({0, -1}, 5, 2);
    struct Case {
        const char* name;
        std::vector<Tile> upstream;
        Tile shaper;
    };
    // The winner stands second in each list, so a builder that took the first river it found would
    // fail.
    const std::vector<Case> cases = {
        {"larger wins over smaller q", {fromWest2, fromNorth3}, fromNorth3},
        {"equal sizes: smaller q", {fromNorth2, fromWest2}, fromWest2},
        {"equal sizes and q: smaller r", {fromSouthWest2, fromWest2}, fromWest2},
    };
    const auto firstTile = [](std::vector<Tile> upstream) {
        std::vector<Tile> tiles = {riverTile({0, 0}, 0, 1)};
        tiles.insert(tiles.end(), upstream.begin(), upstream.end());
        auto pieces = BuildRiverSegments(snapshotOf(tiles), 100.0, flat);
        // The tile (0, 0) comes first in the snapshot, so the first sixteen pieces are its own;
        // the rest belong to the upstream tiles.
        pieces.resize(16);
        return pieces;
    };
    // Compares the cue transforms only, and expects b to be at least as long as a.
    const auto sameCurve = [](const auto& a, const auto& b) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!a[i].CueTransform.nearlyEquals(b[i].CueTransform, 1e-9)) {
                return false;
            }
        }
        return true;
    };
    for (const Case& c : cases) {
        const auto both = firstTile(c.upstream);
        EXPECT_TRUE(sameCurve(both, firstTile({c.shaper}))) << c.name;
        for (const Tile& other : c.upstream) {
            // Skips the winner itself. The loser alone must give another curve, or the match above
            // would not show which river was chosen.
            if (other.hex != c.shaper.hex || other.riverSize != c.shaper.riverSize) {
                EXPECT_FALSE(sameCurve(both, firstTile({other}))) << c.name;
            }
        }
    }
}

TEST(RiverSegmentsTest, APoolSitsOnTheRiverPointSizedByTheRiver) {
    struct Case {
        std::uint8_t size;
        platform::Vector3 cue;
        platform::Vector3 bank;
    };
    // The x scale is 0.42 times the y scale, as in 11 x 0.42 = 4.62, and the bank is again 7 wider
    // than the cue: 18 x 0.42 = 7.56.
    const std::vector<Case> cases = {
        {1, {4.62, 11.0, 1.0}, {7.56, 18.0, 1.0}},
        {2, {6.3, 15.0, 1.0}, {9.24, 22.0, 1.0}},
        {3, {8.4, 20.0, 1.0}, {11.34, 27.0, 1.0}},
    };
    const auto height = [](HexCoord) { return 30.0f; };
    for (const Case& c : cases) {
        const auto pool =
            BuildRiverSegments(snapshotOf({riverTile({0, 0}, kNoDrainage, c.size)}), 100.0, height);
        ASSERT_EQ(pool.size(), 1u);
        EXPECT_EQ(pool[0].SizeClass, c.size - 1);
        EXPECT_EQ(pool[0].CueTransform.scale, c.cue);
        EXPECT_EQ(pool[0].BankTransform.scale, c.bank);
        // The river point of the origin, lifted by 20 above the tile height of 30. The pool's bank
        // is lifted by 18, lower than the 19.45 of a flowing piece.
        EXPECT_EQ(pool[0].CueTransform.location, (platform::Vector3{10.08, 0.0, 50.0}));
        EXPECT_EQ(pool[0].BankTransform.location, (platform::Vector3{10.08, 0.0, 48.0}));
        EXPECT_TRUE(pool[0].CueTransform.rotation.nearlyEquals(platform::Quaternion::identity(), 0.0));
    }
}

TEST(RiverSegmentsTest, PiecesCarryTheTilesSizeClassWidthAndVisibilityWeight) {
    struct Case {
        std::uint8_t size;
        std::uint8_t visibility;
        std::int32_t sizeClass;
        double width;
        float weight;
    };
    // Size classes count from 0, one below the river size. A remembered tile is weighted 0.56
    // instead of 1, while its width stays that of its size.
    const std::vector<Case> cases = {
        {1, presentation_v6::kTileInSight, 0, 7.0, 1.0f},
        {2, presentation_v6::kTileDiscovered, 1, 10.0, 0.56f},
        {3, presentation_v6::kTileInSight, 2, 14.0, 1.0f},
    };
    for (const Case& c : cases) {
        const auto pieces =
            BuildRiverSegments(snapshotOf({riverTile({0, 0}, 0, c.size, c.visibility)}), 100.0, flat);
        ASSERT_EQ(pieces.size(), 16u);
        for (const auto& piece : pieces) {
            EXPECT_EQ(piece.SizeClass, c.sizeClass);
            EXPECT_EQ(piece.VisibilityWeight, c.weight);
            EXPECT_DOUBLE_EQ(piece.CueTransform.scale.y, c.width);
            EXPECT_DOUBLE_EQ(piece.BankTransform.scale.y, c.width + 7.0);
            // The bank is also longer, by the same amount for pieces of any size here.
            EXPECT_DOUBLE_EQ(piece.BankTransform.scale.x - piece.CueTransform.scale.x, 0.375);
        }
    }
}

TEST(RiverSegmentsTest, EachPieceLiesAlongItsOwnDirection) {
    // A straight run east: every piece turns the ribbon's long axis toward the downstream river point.
    const auto pieces =
        BuildRiverSegments(snapshotOf({riverTile({0, 0}, 0, 1), dryTile({1, 0}, kTerrainLand)}), 100.0, flat);
    ASSERT_EQ(pieces.size(), 16u);
    // The way from the river point of (0, 0) to that of (1, 0). With no river flowing in, the
    // pieces follow this line.
    const double dx = 187.4080345635471 - 10.08;
    const double dy = -10.905523008063179;
    const double length = std::hypot(dx, dy);
    for (const auto& piece : pieces) {
        const platform::Vector3 axis = piece.CueTransform.transformDirection({1.0, 0.0, 0.0});
        EXPECT_NEAR(axis.x, dx / length, 1e-9);
        EXPECT_NEAR(axis.y, dy / length, 1e-9);
        EXPECT_TRUE(piece.BankTransform.rotation.nearlyEquals(piece.CueTransform.rotation, 1e-12));
    }
    // The first of sixteen pieces is centred half a piece along, at 1/32 of the way: 10.08 + 5.54
    // = 15.62.
    EXPECT_NEAR(pieces.front().CueTransform.location.x, 10.08 + dx / 32.0, 1e-9);
    EXPECT_NEAR(pieces.front().CueTransform.location.y, dy / 32.0, 1e-9);
}

} // namespace
} // namespace tavro::saga
