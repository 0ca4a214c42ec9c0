#include "TavroSaga/Geometry/HexLayout.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace tavro::saga {
namespace {

TEST(HexLayout, EveryHexCentreOfTheLargestMapMapsBackToItsHex) {
    constexpr int kRadius = 512;
    int mismatches = 0;
    for (int r = -kRadius; r <= kRadius; ++r) {
        for (int q = -kRadius; q <= kRadius; ++q) {
            const MapPlaneVector centre = HexCentreOnPlane({q, r});
            EXPECT_EQ(centre.x, q * 173.20508075688772 + r * 86.60254037844386);
            EXPECT_EQ(centre.y, r * 150.0);
            if (WorldToHex(centre.x, centre.y, 100.0f) != HexCoord{q, r} && ++mismatches <= 5) {
                ADD_FAILURE() << "(" << q << ", " << r << ")";
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(HexLayout, BoundaryPointsFollowHalfUpRoundingAndTheStrictTieRules) {
    struct Case {
        double x, y;
        float size;
        HexCoord hex;
    };
    const std::vector<Case> cases = {
        // r rounds up but is the farthest off, so it is recomputed.
        {0.0, 75.0, 100.0f, {0, 0}},
        {86.60254037844386, 75.0, 100.0f, {0, 1}},
        // q and r equally far off, s nearer: r is recomputed, not q.
        {69.282032302755098, -60.0, 100.0f, {1, -1}},
        // q and s equally far off, r nearer: nothing is recomputed.
        {0.0, 120.0, 100.0f, {0, 1}},
        // The minimap's unit layout.
        {1.7320508075688772 * 3 + 0.8660254037844386 * -2, 1.5 * -2, 1.0f, {3, -2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WorldToHex(c.x, c.y, c.size), c.hex) << c.x << ", " << c.y;
    }
}

TEST(HexLayout, ASizeOfZeroOrLessAndPointsFarOffTheMapStayFinite) {
    // Size 0 is the smallest size, so (1e-6, 0) lies about 58 hexes out along +q.
    EXPECT_EQ(WorldToHex(0.0, 0.0, 0.0f), (HexCoord{0, 0}));
    EXPECT_EQ(WorldToHex(1e-6, 0.0, 0.0f), WorldToHex(1e-6, 0.0, -5.0f));
    EXPECT_EQ(WorldToHex(1e-6, 0.0, 0.0f), (HexCoord{58, 0}));
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(WorldToHex(1e300, 0.0, 100.0f).q, kMax);
    EXPECT_EQ(WorldToHex(0.0, -1e300, 100.0f).r, kMin);
    EXPECT_EQ(WorldToHex(std::nan(""), 0.0, 100.0f), (HexCoord{0, 0}));
}

TEST(HexLayout, NeighbourDirectionsAndSharedSides) {
    const std::vector<MapPlaneVector> directions = {{173.20508075688772, 0.0},    {86.60254037844386, -150.0},
                                                    {-86.60254037844386, -150.0}, {-173.20508075688772, 0.0},
                                                    {-86.60254037844386, 150.0},  {86.60254037844386, 150.0}};
    for (std::size_t i = 0; i < HexNeighbourOffsets.size(); ++i) {
        const MapPlaneVector step = HexCentreOnPlane(HexNeighbourOffsets[i]);
        EXPECT_DOUBLE_EQ(step.x, directions[i].x) << i;
        EXPECT_DOUBLE_EQ(step.y, directions[i].y) << i;
    }
    // The presentation walks the neighbours in the core's direction order.
    const HexCoord origin{7, -3};
    const std::array<HexCoord, 6> core = hexNeighbours(origin);
    for (std::size_t i = 0; i < HexNeighbourOffsets.size(); ++i) {
        EXPECT_EQ((HexCoord{origin.q + HexNeighbourOffsets[i].q, origin.r + HexNeighbourOffsets[i].r}),
                  core[i])
            << i;
    }
    EXPECT_EQ(SharedSideMidpoint({0, 0}, {1, 0}), (MapPlaneVector{86.60254037844386, 0.0}));
    EXPECT_EQ(SharedSideMidpoint({2, -1}, {2, 0}),
              (MapPlaneVector{4 * 86.60254037844386 - 43.30127018922193, -75.0}));
}

} // namespace
} // namespace tavro::saga
