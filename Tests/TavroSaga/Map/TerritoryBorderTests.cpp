/*
 * Checks how recorded settlement claims become border segments on the hex map, and how those
 * records are kept up to date from snapshots. Small builders make visibility maps, records and
 * settlements. The border tests pass them to BuildTerritoryBorders and look at which settlement
 * claims a hex, how many segments of a style come out and where they lie. The last test feeds one
 * record map through successive calls of UpdateTerritoryClaimRecords, so its steps depend on their
 * order.
 */
#include "TavroSaga/Map/TerritoryBorders.h"

#include "TavroSaga/Geometry/HexLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace tavro::saga {
namespace {

using Snapshot = presentation_v9::PresentationSnapshot;
using Settlement = presentation_v9::PresentationSettlement;

// BuildTerritoryBorders is given no player id; the builders below turn this value into the own
// flag instead.
constexpr std::uint64_t kPlayer = 3;
constexpr std::uint64_t kRival = 4;
constexpr std::uint8_t kInView = static_cast<std::uint8_t>(TileSight::InView);
constexpr std::uint8_t kRemembered = static_cast<std::uint8_t>(TileSight::Remembered);

// Every hex within the radius of the origin, with that knowledge.
TileVisibilityMap visibleWithin(int radius, std::uint8_t sight) {
    TileVisibilityMap visibility;
    for (int q = -radius; q <= radius; ++q) {
        for (int r = -radius; r <= radius; ++r) {
            // The sum is twice the hex distance from the origin, hence 2 * radius. (1, 1) gives 4,
            // so distance 2, while (1, -1) gives 2, so distance 1. A hex that fails gets no entry,
            // which is how the tests express unexplored.
            if (std::abs(q) + std::abs(r) + std::abs(q + r) <= 2 * radius) {
                visibility[{q, r}] = sight;
            }
        }
    }
    return visibility;
}

FTavroTerritoryClaimRecord record(std::uint64_t id, std::uint64_t owner, HexCoord hex) {
    // The last member is the own flag that separates own from rival styles. It follows the same
    // rule as settlement(), so a record taken from a settlement can be compared whole with one
    // built here.
    return {id, owner, hex, static_cast<std::uint8_t>(owner == kPlayer ? 1 : 0)};
}

TerritoryClaimRecordMap recordsOf(std::vector<FTavroTerritoryClaimRecord> list) {
    TerritoryClaimRecordMap records;
    for (const auto& entry : list) {
        // Keyed by settlement id, so a repeated id would replace the earlier entry.
        records[entry.SettlementId] = entry;
    }
    return records;
}

std::array<std::size_t, kBorderStyleCount> countByStyle(const FTavroTerritoryBorders& borders) {
    std::array<std::size_t, kBorderStyleCount> counts{};
    for (const auto& segment : borders.Segments) {
        // The style's numeric value is the index, so the expected arrays depend on the order of
        // the enum's values.
        ++counts[static_cast<std::size_t>(segment.Style)];
    }
    return counts;
}

Settlement settlement(std::uint64_t id, std::uint64_t owner, HexCoord hex) {
    Settlement shown;
    shown.id = id;
    shown.owner = owner;
    shown.owned = owner == kPlayer ? 1 : 0;
    shown.location = hex;
    return shown;
}

TEST(TerritoryBordersTest, SegmentsRunAlongEverySideThatDoesNotFaceTheSameOwner) {
    struct Case {
        const char* name;
        std::vector<FTavroTerritoryClaimRecord> records;
        TileVisibilityMap visibility;
        std::size_t claimed;
        std::array<std::size_t, kBorderStyleCount> segments; // own, remembered own, rival, remembered rival
    };
    TileVisibilityMap twoHexes = {{{0, 0}, kInView}, {{1, 0}, kInView}};
    // A settlement claims its hex and the six around it; the ring hexes have three outer sides
    // apiece, 6 x 3 = 18. Two hexes apart, two settlements share (1, 0): 7 + 7 - 1 = 13 hexes with
    // 78 sides, less 26 inner borders counted from both hexes, leaves 26. With two owners the
    // shared hex goes to id 1, and the rival's six hexes keep 36 - 2 x 9 = 18. Two known hexes
    // leave 12 - 2 = 10.
    const std::vector<Case> cases = {
        {"one own settlement", {record(1, kPlayer, {0, 0})}, visibleWithin(3, kInView), 7, {18, 0, 0, 0}},
        {"one rival settlement, remembered",
         {record(1, kRival, {0, 0})},
         visibleWithin(3, kRemembered),
         7,
         {0, 0, 0, 18}},
        {"same owner two hexes apart",
         {record(1, kPlayer, {0, 0}), record(2, kPlayer, {2, 0})},
         visibleWithin(3, kInView),
         13,
         {26, 0, 0, 0}},
        {"different owners side by side",
         {record(1, kPlayer, {0, 0}), record(2, kRival, {2, 0})},
         visibleWithin(3, kInView),
         13,
         {18, 0, 18, 0}},
        {"the explored edge", {record(1, kPlayer, {0, 0})}, twoHexes, 2, {10, 0, 0, 0}},
        {"an unexplored settlement hex",
         {record(1, kPlayer, {5, 5})},
         visibleWithin(3, kInView),
         0,
         {0, 0, 0, 0}},
        {"nothing recorded", {}, visibleWithin(3, kInView), 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const FTavroTerritoryBorders borders = BuildTerritoryBorders(recordsOf(c.records), c.visibility, {});
        EXPECT_EQ(borders.Claims.size(), c.claimed) << c.name;
        EXPECT_EQ(countByStyle(borders), c.segments) << c.name;
    }
}

TEST(TerritoryBordersTest, TheLowerSettlementIdOwnsTheHexesTwoSettlementsCouldClaim) {
    // (1, 0) neighbours both settlements, whichever of them has the lower id.
    for (const auto& [first, second] : {std::pair{1u, 2u}, std::pair{2u, 1u}}) {
        const auto borders = BuildTerritoryBorders(
            recordsOf({record(first, kPlayer, {0, 0}), record(second, kPlayer, {2, 0})}),
            visibleWithin(3, kInView), {});
        // Claims maps a hex to the id of the settlement holding it. In the second pass id 2 stands
        // at the origin and (1, 0) still goes to id 1, so position does not decide.
        EXPECT_EQ(borders.Claims.at({1, 0}), 1u);
        EXPECT_EQ(borders.Claims.at({0, 0}), first);
        EXPECT_EQ(borders.Claims.at({2, 0}), second);
    }
}

TEST(TerritoryBordersTest, ARememberedHexOfTheTerritoryUsesTheRememberedStyle) {
    TileVisibilityMap visibility = visibleWithin(3, kInView);
    // (1, 0) is a ring hex with three outer sides, so 3 of the 18 segments change style and 15
    // keep theirs. The hexes across those sides are in view, so the style comes from the claimed
    // hex.
    visibility[{1, 0}] = kRemembered;
    const auto own =
        countByStyle(BuildTerritoryBorders(recordsOf({record(1, kPlayer, {0, 0})}), visibility, {}));
    EXPECT_EQ(own, (std::array<std::size_t, 4>{15, 3, 0, 0}));
    const auto rival =
        countByStyle(BuildTerritoryBorders(recordsOf({record(1, kRival, {0, 0})}), visibility, {}));
    EXPECT_EQ(rival, (std::array<std::size_t, 4>{0, 0, 15, 3}));
}

TEST(TerritoryBordersTest, ASegmentLiesAlongTheSharedSideAboveBothTiles) {
    // With a single known hex no neighbour can be claimed, so all six sides are drawn and the
    // indices 0 and 2 used below are direction numbers.
    const TileVisibilityMap visibility = {{{0, 0}, kInView}};
    const TileHeightMap heights = {{{0, 0}, 40.0f}, {{1, 0}, 20.0f}};
    const auto borders = BuildTerritoryBorders(recordsOf({record(1, kPlayer, {0, 0})}), visibility, heights);
    ASSERT_EQ(borders.Segments.size(), 6u);
    // Direction 0 first: the side facing +X; unclaimed (0, -1) has no height and counts 0.
    const platform::Transform& east = borders.Segments[0].Transform;
    // A side's middle lies halfway between the two centres: half of 173.2 here, and half of
    // (-86.6, -150) for the side checked as north.
    EXPECT_NEAR(east.location.x, 86.60254037844386, 1e-9);
    EXPECT_NEAR(east.location.y, 0.0, 1e-9);
    // The height is the mean of the two tiles plus 32: (40 + 20) / 2 + 32 = 62 here, (40 + 0) / 2
    // + 32 = 52 to the north.
    EXPECT_DOUBLE_EQ(east.location.z, 62.0);
    // Keep the f suffixes: 0.98f widened to double is not the same number as 0.98.
    EXPECT_EQ(east.scale, (platform::Vector3{0.98f, 0.075f, 1.0}));
    // Local X runs along the side. The result has length 1 although the x scale is 0.98, so the
    // direction is turned but not scaled.
    const platform::Vector3 along = east.transformDirection({1.0, 0.0, 0.0});
    EXPECT_NEAR(along.x, 0.0, 1e-12);
    EXPECT_NEAR(along.y, 1.0, 1e-12);
    const platform::Transform& north = borders.Segments[2].Transform; // toward (0, -1)
    EXPECT_NEAR(north.location.x, -43.30127018922193, 1e-9);
    EXPECT_NEAR(north.location.y, -75.0, 1e-9);
    EXPECT_DOUBLE_EQ(north.location.z, 52.0);
    const platform::Vector3 side = north.transformDirection({1.0, 0.0, 0.0});
    // Along the shared side: square to the step between the two centres.
    EXPECT_NEAR(side.x * -86.60254037844386 + side.y * -150.0, 0.0, 1e-9);
}

TEST(TerritoryBordersTest, SegmentsComeInTheCanonicalOrderOfTheirHexes) {
    const auto borders =
        BuildTerritoryBorders(recordsOf({record(1, kPlayer, {0, 0})}), visibleWithin(3, kInView), {});
    // The seven hexes in rows r ascending, then q: (0,-1) (1,-1) (-1,0) (0,0) (1,0) (-1,1) (0,1); each draws
    // its outer sides only.
    const std::vector<HexCoord> order = {{0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}};
    ASSERT_EQ(borders.Segments.size(), 18u);
    // The origin is absent from the list because its six neighbours have the same owner. Segments
    // 3i to 3i + 2 belong to order[i]: the middle of an outer side is this far from just two
    // centres, and the other one is unclaimed, so the distance identifies the hex.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const MapPlaneVector centre = HexCentreOnPlane(order[i]);
        for (std::size_t k = 0; k < 3; ++k) {
            const auto& at = borders.Segments[3 * i + k].Transform.location;
            EXPECT_NEAR(std::hypot(at.x - centre.x, at.y - centre.y), kHexHalfColumnStep, 1e-9) << i;
        }
    }
}

TEST(TerritoryClaimRecordsTest, RecordsFollowSettlementsInViewAndThePlayersOwn) {
    const Snapshot first = [] {
        Snapshot snapshot;
        snapshot.settlements = {settlement(1, kPlayer, {0, 0}), settlement(2, kRival, {3, 0}),
                                settlement(3, kRival, {-3, 0})};
        return snapshot;
    }();
    TileVisibilityMap visibility = {{{0, 0}, kRemembered}, {{3, 0}, kInView}, {{-3, 0}, kRemembered}};
    TerritoryClaimRecordMap records;
    // The player's settlement is recorded though its hex is merely remembered. Settlement 3 gets
    // no record, being a rival's that has not been in view.
    UpdateTerritoryClaimRecords(records, first, visibility, {});
    EXPECT_EQ(records, recordsOf({record(1, kPlayer, {0, 0}), record(2, kRival, {3, 0})}));

    // Out of view the rival keeps the owner it was seen with; the player's own always follows.
    Snapshot later = first;
    // (1, 0) has no visibility entry at all, yet the player's record moves there.
    later.settlements[0].location = {1, 0};
    later.settlements[1].owner = 9;
    visibility[{3, 0}] = kRemembered;
    UpdateTerritoryClaimRecords(records, later, visibility, {});
    EXPECT_EQ(records, recordsOf({record(1, kPlayer, {1, 0}), record(2, kRival, {3, 0})}));

    // A capture still being shown keeps the former owner even in view.
    visibility[{3, 0}] = kInView;
    // The entry for settlement 2 holds back the new owner 9. The record stays at kRival rather
    // than taking 77, and once the entry is gone the next call writes 9.
    UpdateTerritoryClaimRecords(records, later, visibility, {{2, 77}});
    EXPECT_EQ(records.at(2).OwnerPolity, kRival);
    UpdateTerritoryClaimRecords(records, later, visibility, {});
    EXPECT_EQ(records.at(2).OwnerPolity, 9u);

    // A settlement gone from the snapshot keeps its record.
    UpdateTerritoryClaimRecords(records, Snapshot{}, visibility, {});
    EXPECT_EQ(records.size(), 2u);
}

} // namespace
} // namespace tavro::saga
