/*
 * Checks how a snapshot of tiles is grouped into mountain ranges: which tiles join, in what order
 * hexes and ridges come out, and which shape numbers the hash gives a range. The tests edit a
 * lowland disc from the shared fixtures and send it through rangesOf, which fixes the hex size at
 * 100. The shape numbers are compared with values worked from the hash, so a change to the hash or
 * to its scaling fails here.
 */
#include "TavroSaga/Map/MountainRanges.h"

#include "ReliefFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace tavro::saga {
namespace {

using namespace relief_fixtures;

constexpr std::uint8_t kRemembered = presentation_v6::kTileDiscovered;
constexpr std::uint8_t kUnknown = presentation_v6::kTileUnknown;

std::vector<MountainRange> rangesOf(const std::vector<MadeTile>& made) {
    // The base height depends on the hex asked for: 10 at q 0, 11 at q 1.
    return BuildMountainRanges(snapshotOf(made), 100.0, [](HexCoord hex) { return 10.0f + hex.q; });
}

TEST(MountainRangeTest, ALoneMountainIsARangeOfOneWithItsHashedShape) {
    std::vector<MadeTile> made = lowlandDisc(2);
    setTiles(made, {{0, 0}}, 0.9);
    const std::vector<MountainRange> ranges = rangesOf(made);
    ASSERT_EQ(ranges.size(), 1u);
    const MountainRange& range = ranges[0];
    EXPECT_EQ(range.Hexes, (std::vector<HexCoord>{{0, 0}}));
    EXPECT_TRUE(range.Ridges.empty());
    // FNV of (0, 0) times 0xC25491A3 is 2968086607: fields 15, 33, 22, 58, 48.
    EXPECT_FLOAT_EQ(range.RidgeHeightScale, 15 * 0.0034920636f + 0.3f);
    // The fields are six-bit groups of the hash, lowest first: 2968086607 mod 64 is 15, the
    // quotient 46376353 mod 64 is 33, and so on. A field runs from 0 to 63, so this amplitude lies
    // between 0.1 and 0.22.
    EXPECT_FLOAT_EQ(range.BroadNoiseAmplitude, 33 * 0.001904762f + 0.1f);
    EXPECT_FLOAT_EQ(range.FineNoiseAmplitude, 22 * 0.0012698413f + 0.05f);
    EXPECT_FLOAT_EQ(range.SnowLine, 58 * 0.0022222223f + 0.48f);
    EXPECT_FLOAT_EQ(range.PeakJitter, 48 * 0.011111111f + 0.7f);
    // Fields 33 and 22 serve twice, here and for the two noise amplitudes, so these values move
    // together.
    EXPECT_FLOAT_EQ(range.SpurLengthScale, 33 * 0.0055555557f + 0.8f);
    EXPECT_FLOAT_EQ(range.GullyDepthScale, 22 * 0.00079365086f + 0.055f);
    // The hex hashes to angle 69 degrees and reach 0.20823530 of the size.
    EXPECT_NEAR(range.PeakCentres.at({0, 0}).x, 9.2037322, 1e-4);
    // The reach is also multiplied by the peak jitter: 0.2082353 x 100 x 1.23333 is 25.68, whose
    // cosine and sine parts at 69 degrees are 9.20 and 23.98.
    EXPECT_NEAR(range.PeakCentres.at({0, 0}).y, 23.976542, 1e-4);
    // 0.81 is the elevation 0.9 squared, which makes the peak 239.1 high.
    EXPECT_NEAR(range.PeakHeights.at({0, 0}), 150.0 + 110.0 * 0.81, 1e-3);
    EXPECT_FLOAT_EQ(range.BaseHeights.at({0, 0}), 10.0f);
    // No ridge: the axis is the hashed angle 0.45198749 x pi.
    const double angle = 0.45198749 * std::numbers::pi;
    EXPECT_NEAR(range.RidgeAxes.at({0, 0}).x, std::cos(angle), 1e-6);
    EXPECT_NEAR(range.RidgeAxes.at({0, 0}).y, std::sin(angle), 1e-6);
}

TEST(MountainRangeTest, TwoChainsTouchingAtOneHexFormOneRangeWithSortedRidges) {
    std::vector<MadeTile> made = lowlandDisc(3);
    // Two chains that meet at (0, 0), and an apart hex that is a range of its own.
    setTiles(made, {{-2, 0}, {-1, 0}, {0, 0}, {0, 1}, {0, 2}, {3, -3}}, 0.85);
    const std::vector<MountainRange> ranges = rangesOf(made);
    // The lone hex has the smallest r and comes early in the disc, yet its range is expected
    // second, so ranges do not simply follow tile order.
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].Hexes, (std::vector<HexCoord>{{-2, 0}, {-1, 0}, {0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(ranges[0].Ridges,
              (std::vector<MountainRidge>{
                  {{-2, 0}, {-1, 0}}, {{-1, 0}, {0, 0}}, {{0, 0}, {0, 1}}, {{0, 1}, {0, 2}}}));
    EXPECT_EQ(ranges[1].Hexes, (std::vector<HexCoord>{{3, -3}}));
    // A hex in the middle of a straight chain lies along it.
    const MapPlaneVector axis = ranges[0].RidgeAxes.at({-1, 0});
    EXPECT_GT(std::abs(axis.x), 0.7);
}

TEST(MountainRangeTest, RememberedMountainsBelongAndUnknownTilesDoNot) {
    std::vector<MadeTile> made = lowlandDisc(2);
    setTiles(made, {{0, 0}}, 0.9);
    setTiles(made, {{1, 0}}, 0.9, kRemembered);
    // snapshotOf leaves out the elevation of an unknown tile, so the builder never sees this 0.9.
    setTiles(made, {{-1, 0}}, 0.9, kUnknown);
    const std::vector<MountainRange> ranges = rangesOf(made);
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].Hexes, (std::vector<HexCoord>{{0, 0}, {1, 0}}));
}

TEST(MountainRangeTest, HillsAndWaterMakeNoRange) {
    std::vector<MadeTile> made = lowlandDisc(2);
    // Just below the 0.75 from which land counts as mountain.
    setTiles(made, {{0, 0}}, 0.74);
    // The first tile of the disc, (0, -2), is high enough for a mountain, so only its ocean class
    // keeps it out. It is set directly because setTiles does not touch the terrain class.
    made[0].terrainClass = kTerrainOcean;
    made[0].elevation = 0.9;
    EXPECT_TRUE(rangesOf(made).empty());
}

TEST(MountainRangeTest, TheSameTilesGiveTheSameRangesInAnyTileOrder) {
    std::vector<MadeTile> made = lowlandDisc(3);
    // Two ranges: a triangle of three hexes that all touch, and a separate pair.
    setTiles(made, {{1, 0}, {1, 1}, {2, 0}, {-2, 2}, {-1, 2}}, 0.95);
    const std::vector<MountainRange> first = rangesOf(made);
    std::vector<MadeTile> reversed(made.rbegin(), made.rend());
    const std::vector<MountainRange> second = rangesOf(reversed);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].Hexes, second[i].Hexes);
        EXPECT_EQ(first[i].Ridges, second[i].Ridges);
        // Compared exactly, without a tolerance, so even the rounding may not depend on tile
        // order.
        EXPECT_EQ(first[i].SnowLine, second[i].SnowLine);
        for (const HexCoord hex : first[i].Hexes) {
            EXPECT_EQ(first[i].PeakCentres.at(hex), second[i].PeakCentres.at(hex));
            EXPECT_EQ(first[i].RidgeAxes.at(hex), second[i].RidgeAxes.at(hex));
        }
    }
}

} // namespace
} // namespace tavro::saga
