#include "World/HexDisc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace tavro::test {
namespace {

// The row runs cover exactly the tiles the offset walk visits, each once and in ascending index order:
// discs inside the map, over its edge and corner, off it, and at the 32-bit edge.
TEST(HexDisc, RowRunsCoverTheSameTilesAsTheOffsetWalk) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const std::vector<HexCoord> centres = {{0, 0},  {5, 0},   {-5, 5},   {2, -4},   {3, 3},
                                           {9, -2}, {-7, -1}, {kMax, 0}, {0, kMin}, {kMax, kMin}};
    for (const std::int32_t mapRadius : {0, 1, 5}) {
        const WorldMap map(mapRadius);
        for (const HexCoord centre : centres) {
            for (const std::int32_t radius : {-1, 0, 1, 2, 3, 7}) {
                std::vector<std::uint64_t> walked;
                forEachTileIndexInDisc(map, centre, radius, [&](std::uint64_t index) {
                    walked.push_back(index);
                    return true;
                });
                std::sort(walked.begin(), walked.end());
                std::vector<std::uint64_t> runs;
                forEachTileIndexRunInDisc(map, centre, radius, [&](std::uint64_t first, std::uint64_t count) {
                    for (std::uint64_t i = 0; i < count; ++i) {
                        runs.push_back(first + i);
                    }
                });
                EXPECT_TRUE(std::is_sorted(runs.begin(), runs.end()));
                EXPECT_EQ(runs, walked)
                    << "map " << mapRadius << " centre " << formatHexCoord(centre) << " radius " << radius;
            }
        }
    }
}

} // namespace
} // namespace tavro::test
