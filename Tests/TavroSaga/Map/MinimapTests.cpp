/*
 * Checks the minimap in three layers: the geometry that maps hexes to points and back, the cache
 * built from a snapshot, and the widget that paints and takes presses. Geometry and cache run on
 * plain values and hand-built snapshots. The widget tests paint through a PaintFixture and read
 * the drawn shapes back. Those over a campaign run a real session, where a paint has to follow a
 * change before the cache is looked at.
 */
#include "Support/InterfaceTestSupport.h"

#include "Map/MinimapOverController.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Map/TavroMinimap.h"
#include "TavroSaga/Map/TavroMinimapCache.h"
#include "TavroSaga/Map/TavroMinimapGeometry.h"
#include "TavroSaga/Session/TavroCampaignSession.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace tavro::saga {
namespace {

using platform::UiVec2;

// The expected points below follow from this size: a margin of 9 leaves 202 by 146 units inside,
// with the centre at (110, 82).
constexpr UiVec2 kSize{220, 164};
constexpr tavro::EntityId kPlayer = 3;
constexpr tavro::EntityId kRival = 4;

// Counts steps from the origin in axial coordinates, where the third axis is -(q + r): (2, -1) is
// 2 steps out and (2, 1) is 3.
std::int32_t FromCentre(HexCoord Hex) {
    return std::max({std::abs(Hex.q), std::abs(Hex.r), std::abs(Hex.q + Hex.r)});
}

TEST(MinimapGeometry, TheWorldFillsTheAreaInsideTheMarginAndEveryHexIsFoundWhereItIsDrawn) {
    EXPECT_EQ(MinimapPointOfHex({0, 0}, 14, kSize), (UiVec2{110, 82}));
    const FTavroMinimapExtents Unit = MinimapHalfExtents(0);
    EXPECT_NEAR(Unit.Right, 1.7254598313256415 * 0.75, 1e-12);
    EXPECT_NEAR(Unit.Forward, 1.5697711344427914 * 0.75, 1e-12);
    EXPECT_EQ(MinimapHalfExtents(-3).Right, Unit.Right) << "a negative radius counts as 0";
    for (const std::int32_t Radius : {1, 14, 48}) {
        for (std::int32_t Q = -Radius; Q <= Radius; ++Q) {
            for (std::int32_t R = -Radius; R <= Radius; ++R) {
                const HexCoord Hex{Q, R};
                // The square loop over Q and R also meets pairs outside the hexagon, which are
                // skipped here: at radius 1, (1, 1) and (-1, -1) drop out and 7 of the 9 pairs
                // stay.
                if (FromCentre(Hex) > Radius)
                    continue;
                const UiVec2 Point = MinimapPointOfHex(Hex, Radius, kSize);
                ASSERT_GE(Point.x, 9.0f);
                ASSERT_LE(Point.x, 211.0f);
                ASSERT_EQ(MinimapHexAtPoint(Point, Radius, kSize), Hex) << "radius " << Radius;
            }
        }
    }
}

TEST(MinimapGeometry, PointsOffTheWorldLandOnItsRimAndRadiusZeroAnswersTheCentre) {
    for (const UiVec2 Point :
         {UiVec2{0, 0}, UiVec2{220, 0}, UiVec2{220, 164}, UiVec2{0, 164}, UiVec2{-50, 300}}) {
        const HexCoord Rim = MinimapHexAtPoint(Point, 14, kSize);
        EXPECT_EQ(FromCentre(Rim), 14) << Point.x << ", " << Point.y;
        // The rim hex lies toward the centre from the corner: nearer the centre than the corner's own point.
        const UiVec2 Drawn = MinimapPointOfHex(Rim, 14, kSize);
        // The clamp first brings the point to the inner edge: x = -50 counts as 9, so the hex may
        // be drawn at most 101 units from the middle. The small addend absorbs float rounding.
        EXPECT_LT(std::abs(Drawn.x - 110), std::abs(std::clamp(Point.x, 9.0f, 211.0f) - 110) + 1e-3f);
        for (const std::int32_t Radius : {0, -2})
            EXPECT_EQ(MinimapHexAtPoint(Point, Radius, kSize), (HexCoord{0, 0}));
    }
}

// Terrain 17 reaches the cache as land and 16 as water, which the expected rows of the cache test
// rely on.
presentation_v9::PresentationTile Tile(HexCoord Hex, std::uint8_t Visibility, std::uint8_t Terrain = 17) {
    presentation_v9::PresentationTile Made;
    Made.hex = Hex;
    Made.visibility = Visibility;
    Made.terrainClass = Terrain;
    return Made;
}

presentation_v9::PresentationSettlement Settlement(tavro::EntityId Id, tavro::EntityId Owner, HexCoord At) {
    presentation_v9::PresentationSettlement Made;
    Made.id = Id;
    Made.owner = Owner;
    Made.location = At;
    return Made;
}

presentation_v9::PresentationUnit Unit(tavro::EntityId Owner, HexCoord At) {
    presentation_v9::PresentationUnit Made;
    Made.id = 90 + Owner;
    Made.owner = Owner;
    Made.location = At;
    return Made;
}

// A row of five hexes from (-2, 0) to (2, 0), all in view except (2, 0), explored and out of view, and
// one unexplored hex, (0, 1).
presentation_v9::PresentationSnapshot RowSnapshot() {
    presentation_v9::PresentationSnapshot Snapshot;
    Snapshot.mapRadius = 2;
    for (std::int32_t Q = -2; Q <= 1; ++Q)
        Snapshot.tiles.push_back(Tile({Q, 0}, 2));
    Snapshot.tiles.push_back(Tile({2, 0}, 1, 16));
    Snapshot.tiles.push_back(Tile({0, 1}, 0));
    return Snapshot;
}

// Hex must be one of the cached tiles, since the search result is dereferenced as it is. The
// reference points into Cache and holds only until its tiles are rebuilt.
const FTavroMinimapTile& TileAt(const FTavroMinimapCache& Cache, HexCoord Hex) {
    return *std::find_if(Cache.Tiles.begin(), Cache.Tiles.end(),
                         [Hex](const FTavroMinimapTile& Tile) { return Tile.Hex == Hex; });
}

TEST(MinimapCache, TerritoryGoesToTheLowestIdAndMarkersToWhatCanBeSeen) {
    presentation_v9::PresentationSnapshot Snapshot = RowSnapshot();
    // The player's city 12 at (-1, 0) and the rival's city 7 at (1, 0) both claim (0, 0); a third
    // people's town at (2, 0) counts as nobody's, and its claim on (1, 0) loses to the rival's lower id.
    Snapshot.settlements = {Settlement(12, kPlayer, {-1, 0}), Settlement(7, kRival, {1, 0}),
                            Settlement(30, 99, {2, 0})};
    // The first two units stand in view and get markers; the one on (2, 0) is out of view and the
    // one on (0, 1) is on unexplored ground, so neither may show.
    Snapshot.units = {Unit(kPlayer, {-1, 0}), Unit(kRival, {-2, 0}), Unit(kPlayer, {2, 0}),
                      Unit(kPlayer, {0, 1})};
    FTavroMinimapCache Cache;
    BuildMinimapCache(Snapshot, kPlayer, kRival, {0, 0, 1, 1}, {1, 0, 0, 1}, Cache);
    ASSERT_EQ(Cache.Tiles.size(), Snapshot.tiles.size());
    EXPECT_EQ(Cache.Radius, 2);

    // Territory, Settlement and Units hold owner ids, with 0 for none, so the row of city 12
    // expects kPlayer and not 12.
    struct Expected {
        HexCoord Hex;
        std::uint8_t Knowledge;
        std::uint8_t bLand;
        tavro::EntityId Territory;
        tavro::EntityId Settlement;
        tavro::EntityId Units;
    };
    // City 7 at (1, 0) also adjoins (0, 1), so the last row shows that unexplored ground stays
    // unclaimed even beside a city.
    const Expected Rows[] = {
        {{-2, 0}, 2, 1, kPlayer, 0, kRival},
        {{-1, 0}, 2, 1, kPlayer, kPlayer, kPlayer},
        {{0, 0}, 2, 1, kRival, 0, 0},
        {{1, 0}, 2, 1, kRival, kRival, 0},
        // Explored water out of view, the rival's by its lower id: the player's unit there has no marker
        // and the third people's town none either.
        {{2, 0}, 1, 0, kRival, 0, 0},
        // Unexplored: nobody claims it and nothing shows on it.
        {{0, 1}, 0, 0, 0, 0, 0},
    };
    for (const Expected& Row : Rows) {
        const FTavroMinimapTile& Found = TileAt(Cache, Row.Hex);
        const std::string Where = std::to_string(Row.Hex.q) + "," + std::to_string(Row.Hex.r);
        EXPECT_EQ(Found.Knowledge, Row.Knowledge) << Where;
        EXPECT_EQ(Found.bLand, Row.bLand) << Where;
        EXPECT_EQ(Found.TerritoryOwner, Row.Territory) << Where;
        EXPECT_EQ(Found.SettlementOwner, Row.Settlement) << Where;
        EXPECT_EQ(Found.UnitOwner, Row.Units) << Where;
    }
}

TEST(Minimap, WithoutAnOwnerOnlyTheDarkBackgroundShowsAndClicksDoNothing) {
    auto Minimap = platform::makeWidget<STavroMinimap>(STavroMinimap::FArguments());
    testing::PaintFixture Fixture(Minimap, kSize);
    const platform::DrawList& List = Fixture.paint();
    ASSERT_EQ(List.elements().size(), 1u);
    const auto Boxes = testing::shapesOf<platform::BoxShape>(List);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].rect, (platform::UiRect{0, 0, 220, 164}));
    EXPECT_EQ(Boxes[0].colour, TavroUiTheme::Night);
    // The press is still taken and starts a drag though there is no camera to move, and the
    // release has to give the capture back.
    EXPECT_TRUE(Fixture.host.pointerPressed(testing::PointerAt(110, 82, platform::Key::MouseLeft)));
    EXPECT_TRUE(Minimap->IsDragging());
    EXPECT_EQ(Fixture.host.capturedWidget(), Minimap);
    EXPECT_TRUE(Fixture.host.pointerReleased(testing::PointerAt(110, 82, platform::Key::MouseLeft)));
    EXPECT_FALSE(Minimap->IsDragging());
    EXPECT_EQ(Fixture.host.capturedWidget(), nullptr);
    Fixture.host.pointerPressed(testing::PointerAt(110, 82, platform::Key::MouseRight));
    EXPECT_FALSE(Minimap->IsDragging()) << "the right button is not the minimap's";
    EXPECT_EQ(Fixture.host.capturedWidget(), nullptr);
}

// A minimap over a controller that runs a campaign of its own, with no world, camera or viewport.
class MinimapOverCampaign : public ::testing::Test {
protected:
    // Passes on the session's result, which callers assert before painting. The batch test calls
    // it twice, so one minimap has to follow from a world of radius 14 to one of radius 64.
    bool Start(std::int32_t Radius) {
        return Controller.GetCampaignSession()->CreateCampaign(909, Radius, 2, 1, 2, 1,
                                                               kDefaultCampaignRules);
    }
    std::shared_ptr<STavroMinimap> Minimap = testing::MakeMinimapOver(Controller);
    ATavroPlayerController Controller;
};

TEST_F(MinimapOverCampaign, TilesGoInBatchesOfQuadsCentredOnTheirHexes) {
    struct Case {
        std::int32_t Radius;
        std::vector<std::size_t> Batches;
    };
    // A world of radius R has 3R(R + 1) + 1 hexes: 631 for 14, and 12481 for 64, which splits into
    // a batch of 12000 quads and a rest of 481.
    for (const Case& C : {Case{14, {631}}, Case{64, {12000, 481}}}) {
        ASSERT_TRUE(Start(C.Radius));
        testing::PaintFixture Fixture(Minimap, kSize);
        const auto Batches = testing::shapesOf<platform::VertexShape>(Fixture.paint());
        ASSERT_EQ(Batches.size(), C.Batches.size()) << "radius " << C.Radius;
        const FTavroMinimapCache& Cache = Minimap->GetCache();
        EXPECT_EQ(Minimap->GetCachedRevision(), Controller.GetCampaignSession()->GetRevision());
        // The inner 202 by 146 units are divided by 2R + 2. At radius 14 that makes 6.73 across,
        // and the quad reaches 0.58 of it, about 3.91, to each side of its centre.
        const float HalfWidth = 0.58f * (202.0f / (2 * C.Radius + 2));
        const float HalfHeight = 0.58f * (146.0f / (2 * C.Radius + 2));
        // Quads follow the order of the cached tiles across batches, so First counts the quads of
        // earlier batches: quad 0 of the second batch at radius 64 is tile 12000.
        std::size_t First = 0;
        for (std::size_t Batch = 0; Batch < Batches.size(); ++Batch) {
            const platform::VertexShape& Shape = Batches[Batch];
            ASSERT_EQ(Shape.vertices.size(), 4 * C.Batches[Batch]);
            ASSERT_EQ(Shape.indices.size(), 6 * C.Batches[Batch]);
            // In the second batch at radius 64 the highest index is 4 * 481 - 1 = 1923; numbering
            // that ran on from the first batch would reach 49923.
            EXPECT_EQ(*std::max_element(Shape.indices.begin(), Shape.indices.end()),
                      Shape.vertices.size() - 1)
                << "indices count from the batch's own first vertex";
            for (std::size_t Quad = 0; Quad < C.Batches[Batch]; Quad += 97) {
                const UiVec2 Centre = MinimapPointOfHex(Cache.Tiles[First + Quad].Hex, Cache.Radius, kSize);
                const platform::UiVertex& TopLeft = Shape.vertices[4 * Quad];
                const platform::UiVertex& BottomRight = Shape.vertices[4 * Quad + 2];
                EXPECT_NEAR(TopLeft.position.x, Centre.x - HalfWidth, 1e-3);
                EXPECT_NEAR(BottomRight.position.y, Centre.y + HalfHeight, 1e-3);
                EXPECT_EQ(BottomRight.uv, (UiVec2{1, 1}));
            }
            First += C.Batches[Batch];
        }
    }
}

TEST_F(MinimapOverCampaign, TheStartShowsThePlayersPartyAndTheCacheFollowsTheRevision) {
    ASSERT_TRUE(Start(14));
    testing::PaintFixture Fixture(Minimap, kSize);
    const FTavroCampaignSession& Session = *Controller.GetCampaignSession();
    const platform::UiColour Own = CivilizationColor(Session.GetPlayerCivilization().Civilization);
    // Each call paints anew, which also lets the minimap bring its cache up to the session's
    // revision. Markers are told apart by width alone: 7 for a unit, 15 for a settlement's outer
    // square and 11 for the capital's inner one.
    auto Squares = [&Fixture](float Side) {
        std::vector<platform::BoxShape> Found;
        for (const platform::BoxShape& Box : testing::shapesOf<platform::BoxShape>(Fixture.paint()))
            if (Box.rect.width == Side)
                Found.push_back(Box);
        return Found;
    };
    ASSERT_FALSE(Squares(7).empty()) << "the settler party in view";
    EXPECT_EQ(Squares(7)[0].colour, Own);
    EXPECT_TRUE(Squares(15).empty()) << "no settlement yet";

    const std::uint64_t Before = Minimap->GetCachedRevision();
    ASSERT_TRUE(Controller.GetCampaignSession()->Submit(
        tavro::FoundSettlementPayload{Session.GetFirstSettlerPartyHex()}));
    // Without a new revision the comparison further down would hold for a stale cache too, so the
    // change is asserted first.
    ASSERT_NE(Session.GetRevision(), Before);
    const auto Towns = Squares(11);
    ASSERT_FALSE(Squares(15).empty()) << "the capital";
    EXPECT_EQ(Minimap->GetCachedRevision(), Session.GetRevision());
    EXPECT_EQ(Towns.back().colour, Own) << "the capital's inner square";
}

} // namespace
} // namespace tavro::saga
