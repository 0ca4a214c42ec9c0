/*
 * Checks the height field of a mountain range, from its small profile and blending functions up to
 * whole ranges. SampleMountainRelief is the plain reference; MountainReliefSampler must return
 * exactly the same heights while looking at less of the range. The tests sweep points over ranges
 * built from hand-made tiles and compare the two without a tolerance.
 */
#include "TavroSaga/Map/MountainRelief.h"

#include "ReliefFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tavro::saga {
namespace {

using namespace relief_fixtures;

TEST(MountainReliefTest, ProfilesAndTheRiseAboveTheBase) {
    EXPECT_FLOAT_EQ(RidgeProfile(0.0f), 1.0f);
    // Below zero the profile stays at its top value instead of rising past 1.
    EXPECT_FLOAT_EQ(RidgeProfile(-0.5f), 1.0f);
    EXPECT_FLOAT_EQ(RidgeProfile(1.0f), 0.0f);
    EXPECT_GT(RidgeProfile(0.5f), 0.0f);
    EXPECT_LT(RidgeProfile(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(Smooth5(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Smooth5(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Smooth5(1.0f), 1.0f);

    // No relief stays on the base; relief of the full width stands on the floor.
    EXPECT_FLOAT_EQ(RaiseAboveBase(0.0f, 40.0f, 30.0f, 48.0f), 30.0f);
    // The arguments are relief, floor, base and full width. Relief 100 exceeds the width 48, so
    // the result is floor plus relief, 40 + 100.
    EXPECT_FLOAT_EQ(RaiseAboveBase(100.0f, 40.0f, 30.0f, 48.0f), 140.0f);
    // Floor plus relief would be -400 here; the result never sinks below the base of 30.
    EXPECT_FLOAT_EQ(RaiseAboveBase(100.0f, -500.0f, 30.0f, 48.0f), 30.0f);
    // A relief that is not a number falls back to the base, so it cannot spread into the mesh.
    EXPECT_FLOAT_EQ(RaiseAboveBase(std::numeric_limits<float>::quiet_NaN(), 40.0f, 30.0f, 48.0f), 30.0f);
}

TEST(MountainReliefTest, BaseHeightsBlendInOneOrderAndDropInvalidSamples) {
    // Only the first two samples count. The third has an infinite height, which would make the
    // average infinite, and the fourth is marked invalid although it lies only 20 from the point.
    const std::vector<BaseHeightSample> samples = {
        {{1, 0}, 100.0, 0.0, 30.0f, true},
        {{0, 0}, 0.0, 0.0, 10.0f, true},
        {{0, 1}, 0.0, 50.0, std::numeric_limits<float>::infinity(), true},
        {{2, 0}, 20.0, 0.0, 500.0f, false},
    };
    const std::optional<BlendedBaseHeight> blend = BlendBaseHeight(samples, 0.0, 0.0, 200.0);
    ASSERT_TRUE(blend);
    // Weights (1 - l)^4 (4l + 1): 1 at the point, 0.1875 at half the radius.
    EXPECT_NEAR(blend->Average, (10.0 + 30.0 * 0.1875) / 1.1875, 1e-5);
    // The weights of the two valid samples: 1 at distance 0 and 0.5^4 x 3 = 0.1875 at distance 100
    // of 200. The average is then 15.625 / 1.1875, about 13.16.
    EXPECT_NEAR(blend->TotalWeight, 1.1875, 1e-6);
    EXPECT_DOUBLE_EQ(blend->Nearest, 0.0);
    const std::vector<BaseHeightSample> reversed(samples.rbegin(), samples.rend());
    // Floating-point sums depend on their order, so exact equality needs the function to fix the
    // order itself.
    EXPECT_EQ(BlendBaseHeight(reversed, 0.0, 0.0, 200.0)->Average, blend->Average);
    // The samples are at least 900 away, beyond the radius of 200, so there is nothing to blend.
    EXPECT_FALSE(BlendBaseHeight(samples, 1000.0, 0.0, 200.0));
}

TEST(MountainReliefTest, TheCulledSamplerGivesExactlyTheHeightsOfTheFullOne) {
    std::vector<MadeTile> made = lowlandDisc(5);
    // The last two hexes touch none of the others and form a second range.
    setTiles(made, {{0, 0}, {1, 0}, {1, -1}, {2, -1}, {-1, 1}, {-2, 2}, {-2, 3}, {3, -3}, {4, -3}}, 0.97);
    const std::vector<MountainRange> ranges =
        BuildMountainRanges(snapshotOf(made), 100.0, [](HexCoord) { return 20.0f; });
    ASSERT_GE(ranges.size(), 1u);
    int raised = 0;
    for (const MountainRange& range : ranges) {
        const MountainReliefSampler sampler(range, 100.0);
        // The grid reaches well past the hexes, so points where the relief is zero are compared as
        // well.
        for (double x = -700.0; x <= 900.0; x += 17.0) {
            for (double y = -600.0; y <= 600.0; y += 23.0) {
                const float full = SampleMountainRelief(range, x, y, 100.0).Height;
                ASSERT_EQ(sampler.Sample(x, y).Height, full) << x << "," << y;
                raised += full > 0.0f ? 1 : 0;
            }
        }
    }
    // Without enough raised points the comparison could pass on zeros alone.
    EXPECT_GT(raised, 100);
}

TEST(MountainReliefTest, AVastRangeIsSampledAlikeWithCoarserBuckets) {
    // A range far wider than the sampler's finest buckets allow.
    std::vector<MadeTile> made = lowlandDisc(45);
    // All 6211 tiles of the disc become mountains, which join into one range.
    for (MadeTile& one : made) {
        one.elevation = 0.9;
    }
    const std::vector<MountainRange> ranges = BuildMountainRanges(snapshotOf(made), 100.0, {});
    ASSERT_EQ(ranges.size(), 1u);
    const MountainRange& range = ranges.front();
    const MountainReliefSampler sampler(range, 100.0);
    for (int k = -12; k <= 12; ++k) {
        // The 25 points lie on one slanted line across the disc, from about (-7315, 5501) to
        // (7397, -5467).
        const double x = k * 613.0 + 41.0;
        const double y = k * -457.0 + 17.0;
        EXPECT_EQ(sampler.Sample(x, y).Height, SampleMountainRelief(range, x, y, 100.0).Height) << k;
    }
    // Each hex's axis is the one measured over all the range's ridges.
    for (const HexCoord hex : {HexCoord{0, 0}, HexCoord{45, -45}, HexCoord{-3, 7}}) {
        EXPECT_EQ(range.RidgeAxes.at(hex), ComputeRidgeAxis(range, hex));
    }
}

TEST(MountainReliefTest, ReliefFadesToNothingAwayFromTheRange) {
    std::vector<MadeTile> made = lowlandDisc(3);
    setTiles(made, {{0, 0}}, 1.0);
    const MountainRange range = BuildMountainRanges(snapshotOf(made), 100.0, {}).front();
    const MountainReliefSample peak =
        SampleMountainRelief(range, range.PeakCentres.at({0, 0}).x, range.PeakCentres.at({0, 0}).y, 100.0);
    // At elevation 1 the peak height is 150 + 110 = 260; the upper bound below leaves 12 percent
    // above that, 291.2.
    EXPECT_GT(peak.Height, 150.0f);
    EXPECT_LE(peak.Height, 1.12f * 260.0f);
    const MountainReliefSample far = SampleMountainRelief(range, 131.0, 0.0, 100.0);
    EXPECT_EQ(far.Height, 0.0f);
    // The distance is taken from the hex centre at the origin, not from the shifted peak centre,
    // so it is exactly 131.
    EXPECT_DOUBLE_EQ(far.NearestCentre, 131.0);
}

} // namespace
} // namespace tavro::saga
