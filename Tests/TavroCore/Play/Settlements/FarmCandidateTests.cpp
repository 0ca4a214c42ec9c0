#include "Support/StateFixtures.h"

#include "Play/Settlements/CoastalSettlement.h"
#include "Play/Settlements/FarmCandidates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace tavro::test {
namespace {

// Land within two hexes of the origin, Ocean on the third ring, which is the map's edge.
const TestWorld& islandWorld() {
    static const TestWorld world = makeTestWorld(3, 2);
    return world;
}

Settlement settlementAt(EntityId id, HexCoord location, std::vector<HexCoord> farms) {
    Settlement settlement;
    settlement.id = id;
    settlement.location = location;
    settlement.farms = std::move(farms);
    return settlement;
}

// The town at (1, 0) farms the origin; a neighbour at (-1, -1) farms (1, -1).
std::vector<Settlement> twoTowns(std::vector<HexCoord> townFarms = {{0, 0}}) {
    return {settlementAt(1, {1, 0}, std::move(townFarms)), settlementAt(2, {-1, -1}, {{1, -1}})};
}

TEST(FarmCandidates, TheFirstRingsFreeLandInRowOrder) {
    const std::vector<Settlement> towns = twoTowns();
    const std::vector<HexCoord> expected{{2, -1}, {2, 0}, {0, 1}, {1, 1}};
    EXPECT_EQ(farmCandidateTiles(islandWorld().map, towns, towns[0], false), expected);
}

TEST(FarmCandidates, FarmReachAddsTheSecondRingAwayFromOtherTowns) {
    const std::vector<Settlement> towns = twoTowns();
    // (0, -1) and (-1, 0) lie beside the other town; (3, *), (1, 2) and (2, 1) are sea.
    const std::vector<HexCoord> expected{{1, -2}, {2, -2}, {2, -1}, {2, 0}, {-1, 1},
                                         {0, 1},  {1, 1},  {-1, 2}, {0, 2}};
    EXPECT_EQ(farmCandidateTiles(islandWorld().map, towns, towns[0], true), expected);
    // The index built once gives the same answer.
    EXPECT_EQ(farmCandidateTiles(islandWorld().map, FarmCandidateIndex(towns), towns[0], true), expected);
}

struct FarmLimit {
    std::size_t farms;
    bool reach;
    bool offered;
};

TEST(FarmCandidates, NoneOnceTheTownHasItsMostFarms) {
    const std::vector<HexCoord> ring{{1, -1}, {2, -1}, {0, 0}, {2, 0}, {0, 1}, {1, 1}, {1, -2}, {2, -2}};
    const FarmLimit cases[] = {
        {5, false, true}, {6, false, false}, {6, true, true}, {7, true, true}, {8, true, false}};
    for (const FarmLimit& c : cases) {
        std::vector<HexCoord> farms(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(c.farms));
        std::sort(farms.begin(), farms.end(), farmOrderBefore);
        const std::vector<Settlement> towns{settlementAt(1, {1, 0}, farms)};
        EXPECT_EQ(!farmCandidateTiles(islandWorld().map, towns, towns[0], c.reach).empty(), c.offered)
            << c.farms << " " << c.reach;
    }
}

struct Coast {
    HexCoord location;
    bool coastal;
};

TEST(CoastalSettlement, NeedsAnOceanNeighbourOnTheMap) {
    const Coast cases[] = {
        {{2, 0}, true},    // (3, 0) is sea
        {{1, 0}, false},   // every neighbour is Land
        {{3, -3}, true},   // a corner of the map, half of its neighbours off it
        {{100, 0}, false}, // nothing around it is on the map
        {{std::numeric_limits<std::int32_t>::min(), 0}, false}, // neighbours at the 32-bit edge
    };
    for (const Coast& c : cases) {
        EXPECT_EQ(isCoastalHex(islandWorld().map, settlementAt(1, c.location, {})), c.coastal)
            << formatHexCoord(c.location);
    }
}

} // namespace
} // namespace tavro::test
