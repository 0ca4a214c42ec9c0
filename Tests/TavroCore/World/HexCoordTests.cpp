/*
 * Checks the distance, neighbour order, text form and packing of HexCoord, including coordinates
 * at the ends of the 32-bit range.
 */
#include "World/HexCoord.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace tavro::test {
namespace {

constexpr std::int32_t kMinI32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMaxI32 = std::numeric_limits<std::int32_t>::max();

TEST(HexCoord, Distance) {
    struct Case {
        HexCoord a, b;
        std::uint32_t distance;
    };
    // The distance is the largest of |dq|, |dr| and |dq + dr|. From (-25, -11) to (22, 11) that is
    // max(47, 22, 69) = 69. In the last case the sum is 2 * (2^32 - 1), too large for the result
    // type, so it saturates.
    const std::vector<Case> cases = {
        {{0, 0}, {2, -1}, 2},
        {{0, 0}, {3, -3}, 3},
        {{-25, -11}, {22, 11}, 69},
        {{5, 5}, {5, 5}, 0},
        // Hostile coordinates: computed in 64 bits, saturated where the distance leaves u32.
        {{kMaxI32, 0}, {kMinI32, 0}, std::numeric_limits<std::uint32_t>::max()},
        {{kMaxI32, kMinI32}, {0, 0}, 2147483648u},
        {{kMinI32, kMinI32}, {kMaxI32, kMaxI32}, std::numeric_limits<std::uint32_t>::max()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hexDistance(c.a, c.b), c.distance) << formatHexCoord(c.a) << " " << formatHexCoord(c.b);
        EXPECT_EQ(hexDistance(c.b, c.a), c.distance);
    }
}

TEST(HexCoord, NeighboursInDirectionOrder) {
    // The order is a contract: a tile's drainage direction indexes this list, and direction (d +
    // 3) % 6 points back.
    const auto n = hexNeighbours({0, 0});
    EXPECT_EQ(std::vector<HexCoord>(n.begin(), n.end()),
              (std::vector<HexCoord>{{1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}, {0, 1}}));
    for (const HexCoord h : hexNeighbours({7, -3})) {
        EXPECT_EQ(hexDistance(h, {7, -3}), 1u);
    }
}

TEST(HexCoord, FormatsAndPacks) {
    EXPECT_EQ(formatHexCoord({-3, 12}), "(-3, 12)");
    EXPECT_EQ(formatHexCoord({kMinI32, kMaxI32}), "(-2147483648, 2147483647)");
    const HexCoord h{-2, 5};
    // q fills the low half and r the high one: -2 becomes FFFFFFFE without spreading its sign into
    // r.
    EXPECT_EQ(h.packed(), 0x00000005FFFFFFFEull);
    EXPECT_EQ(HexCoord::unpack(h.packed()), h);
}

} // namespace
} // namespace tavro::test
