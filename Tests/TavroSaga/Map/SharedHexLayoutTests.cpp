/*
 * Checks how markers sharing a hex are spread out and shrunk so that they do not cover one
 * another. LayoutSharedHexMarkers takes the town hexes, the markers, a hex size and two view
 * directions, and returns offsets and scales keyed by id, in separate maps for explorers and
 * units. The tests list markers out of id order to show that placement follows kind and id, and
 * expectPlacements compares the maps with a table.
 */
#include "TavroSaga/Map/SharedHexLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavro::saga {
namespace {

// Back and side chosen off unit length and off square, so the layout must normalise and straighten them:
// toward the viewer is -X, across the view is +Y.
constexpr MapPlaneVector kBack{-2.0, 0.0};
constexpr MapPlaneVector kSide{0.5, 3.0};

constexpr auto kParty = SharedHexMarkerKind::ExplorerParty;
constexpr auto kUnit = SharedHexMarkerKind::MilitaryUnit;

// Offsets are in the same length unit as the hex size, while scale is a factor where 1 means full
// size.
struct Expected {
    std::uint64_t id;
    SharedHexMarkerKind kind;
    double dx, dy;
    float scale;
};

void expectPlacements(const SharedHexLayout& layout, const std::vector<Expected>& expected) {
    for (const Expected& e : expected) {
        const auto& offsets = e.kind == kParty ? layout.ExplorerOffsets : layout.UnitOffsets;
        const auto& scales = e.kind == kParty ? layout.ExplorerScales : layout.UnitScales;
        // A fatal failure leaves only this helper, not the calling test; here it keeps at() from
        // throwing on an absent id.
        ASSERT_TRUE(offsets.contains(e.id) && scales.contains(e.id)) << e.id;
        EXPECT_NEAR(offsets.at(e.id).x, e.dx, 1e-9) << e.id;
        EXPECT_NEAR(offsets.at(e.id).y, e.dy, 1e-9) << e.id;
        EXPECT_NEAR(scales.at(e.id), e.scale, 1e-6) << e.id;
    }
    // The loop finds missing or misplaced markers; the total catches additional ones that the
    // table does not list.
    EXPECT_EQ(layout.ExplorerOffsets.size() + layout.UnitOffsets.size(), expected.size());
}

// With size 100, a pair stands 40 either side of the centre, the party first. Three units lie on a
// circle of radius 45 in id order, starting toward the viewer. Their scale is half the gap between
// neighbours over the size: 2 * 45 * sin 60 = 77.94, halved and divided by 100, is 0.3897.
TEST(SharedHexLayout, OffTownsPairsStandSideBySideAndLargerGroupsFormARing) {
    const std::vector<SharedHexMarkerEntry> markers = {
        {{0, 0}, 9, kUnit},   {{0, 0}, 4, kParty},                     // a pair
        {{3, 1}, 7, kUnit},   {{3, 1}, 2, kUnit},  {{3, 1}, 5, kUnit}, // a ring of three
        {{-2, 2}, 11, kUnit},                                          // alone
    };
    const SharedHexLayout layout = LayoutSharedHexMarkers({}, markers, 100.0, kBack, kSide);
    expectPlacements(layout, {
                                 {4, kParty, 0.0, -40.0, 0.4f},
                                 {9, kUnit, 0.0, 40.0, 0.4f},
                                 {2, kUnit, -45.0, 0.0, 0.3897114f},
                                 {5, kUnit, 22.5, 38.97114317029974, 0.3897114f},
                                 {7, kUnit, 22.5, -38.97114317029974, 0.3897114f},
                                 {11, kUnit, 0.0, 0.0, 1.0f},
                             });
}

// A shared town hex moves its row 30 toward the viewer; a lone marker moves 52 and keeps scale
// 0.58.
TEST(SharedHexLayout, OnATownMarkersStandInFrontInARowAcrossTheView) {
    const HexSet towns = {{0, 0}, {1, 1}, {5, 5}};
    std::vector<SharedHexMarkerEntry> markers = {{{0, 0}, 3, kUnit}, {{0, 0}, 8, kParty}, {{1, 1}, 6, kUnit}};
    for (std::uint64_t id = 20; id < 26; ++id) {
        markers.push_back({{5, 5}, id, kUnit});
    }
    const SharedHexLayout layout = LayoutSharedHexMarkers(towns, markers, 100.0, kBack, kSide);
    std::vector<Expected> expected = {
        {8, kParty, -30.0, -40.0, 0.4f},
        {3, kUnit, -30.0, 40.0, 0.4f},
        {6, kUnit, -52.0, 0.0, 0.58f},
    };
    // Six in a row: spacing 0.9 s / 5 = 18, scale 0.09.
    for (std::uint64_t j = 0; j < 6; ++j) {
        // Centres the row on zero: j = 0 lands at -45 and j = 5 at 45.
        expected.push_back({20 + j, kUnit, -30.0, (double(j) - 2.5) * 18.0, 0.09f});
    }
    expectPlacements(layout, expected);
}

TEST(SharedHexLayout, DegenerateDirectionsFallBackAndATinySizeLaysOutNothing) {
    const std::vector<SharedHexMarkerEntry> pair = {{{0, 0}, 1, kUnit}, {{0, 0}, 2, kUnit}};
    // No back direction: toward the viewer is -X; a side along it: across is the back turned left.
    const SharedHexLayout fallback = LayoutSharedHexMarkers({{0, 0}}, pair, 100.0, {0.0, 0.0}, {3.0, 0.0});
    expectPlacements(fallback, {{1, kUnit, -30.0, 40.0, 0.4f}, {2, kUnit, -30.0, -40.0, 0.4f}});

    // Zero, nearly zero and negative sizes share one result: empty maps, not zero offsets.
    for (const double size : {0.0, 1e-8, -100.0}) {
        const SharedHexLayout none = LayoutSharedHexMarkers({}, pair, size, kBack, kSide);
        EXPECT_TRUE(none.UnitOffsets.empty() && none.UnitScales.empty()) << size;
    }
}

} // namespace
} // namespace tavro::saga
