#include "Play/Setup/SetupWorlds.h"

#include "Rules/SettlementLimits.h"
#include "Rules/TreasuryLimits.h"
#include "World/WorldMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tavro::test {
namespace {

std::uint32_t goldOf(const SimulationState& state, HexCoord hex) {
    const std::optional<TileYield> yield = state.tileYield(hex, false, 0);
    return yield ? yield->gold : 0;
}

bool isLand(const SimulationState& state, HexCoord hex) {
    const std::optional<SurfaceTile> surface = state.worldMap().surfaceAt(hex);
    return surface && surface->terrainClass == kTerrainLand;
}

// The richest town the hex could hold: its farms on the far Land tiles with the most gold.
Settlement richestTownAt(const SimulationState& state, HexCoord hex) {
    std::vector<HexCoord> far;
    state.worldMap().forEachTile([&](HexCoord h) {
        if (hexDistance(h, hex) == kFarthestFarmWithFarmReach && isLand(state, h)) {
            far.push_back(h);
        }
    });
    std::stable_sort(far.begin(), far.end(),
                     [&](HexCoord a, HexCoord b) { return goldOf(state, a) > goldOf(state, b); });
    far.resize(std::min<std::size_t>(far.size(), kMostFarmsWithFarmReach));
    std::sort(far.begin(), far.end(),
              [](HexCoord a, HexCoord b) { return a.r != b.r ? a.r < b.r : a.q < b.q; });
    Settlement town;
    town.location = hex;
    town.farms = far;
    return town;
}

// The reader bounds a treasury's local commerce by a settlement-turn's most gold; no town of any
// generated world may trade more in a turn.
TEST(LocalCommerceBound, NoTownOfAGeneratedWorldTradesMoreInATurnThanTheReaderAllows) {
    struct World {
        std::int32_t radius;
        std::uint64_t seed;
    };
    for (const World world :
         {World{14, 909}, World{14, 1}, World{14, 2}, World{14, 77}, World{10, 5}, World{8, 123}}) {
        SCOPED_TRACE("radius " + std::to_string(world.radius) + " seed " + std::to_string(world.seed));
        SimulationState state = stateWithGeneratedWorld(world.radius, world.seed);
        const CommandOutcome setup = state.applyCommand(Command{1, setupPayload(2)});
        ASSERT_FALSE(setup.rejection.has_value());
        std::uint64_t richest = 0;
        state.worldMap().forEachTile([&](HexCoord hex) {
            if (isLand(state, hex)) {
                const std::uint64_t gold = state.settlementLocalCommerce(richestTownAt(state, hex));
                EXPECT_LE(gold, kMostGoldOfOneKindPerSettlementTurn) << formatHexCoord(hex);
                richest = std::max(richest, gold);
            }
        });
        // Every town trades something of its own under the living-world rules.
        EXPECT_GE(richest, 1u);
    }
}

} // namespace
} // namespace tavro::test
