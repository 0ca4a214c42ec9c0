/*
 * Checks what a town earns from local commerce by rewriting the capital of a decoded mid-game
 * state and reading the income of polity 1. Where a test needs certain gold around the town,
 * findSpot searches the map for a fitting Land hex, and the test then moves the town there and
 * sets its farms. Expected incomes from revision 2 on are one base gold plus the gold of the hexes
 * that count for the town.
 */
#include "Support/StateFixtures.h"

#include "State/EntityLookups.h"
#include "World/HexCoord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace tavro::test {
namespace {

// The mid game on a wider island, so that gold turns up around some of its hexes.
SimulationState campaignUnder(GameplayRevision revision) {
    return decode(midGameState(kNewestStateVersion, revision, 12, 10));
}

std::uint32_t goldAt(const SimulationState& state, HexCoord hex) {
    const std::optional<TileYield> yield = state.tileYield(hex, false, 0);
    return yield ? yield->gold : 0;
}

bool isLand(const SimulationState& state, HexCoord hex) {
    const std::optional<SurfaceTile> surface = state.worldMap().surfaceAt(hex);
    return surface && surface->terrainClass == kTerrainLand;
}

// The centre is part of the sum, so a wanted ring gold of 1 with 1 gold on the town means that the
// neighbours hold none.
std::uint32_t ringGold(const SimulationState& state, HexCoord centre) {
    std::uint32_t gold = goldAt(state, centre);
    for (const HexCoord n : hexNeighbours(centre)) {
        gold += goldAt(state, n);
    }
    return gold;
}

// A Land hex with exactly the wanted gold on it and its neighbours, and a gold hex two steps away whose
// own ring lies on Land, for a farm beyond the first ring.
struct GoldSpot {
    HexCoord town;
    // Set whenever some neighbour has gold. With ring gold 1 and none on the town it must be set,
    // which is why tests dereference it directly.
    std::optional<HexCoord> goldNeighbour;
    std::optional<HexCoord> goldTwoAway;
};

std::optional<GoldSpot> findSpot(const SimulationState& state, std::uint32_t wantedRingGold,
                                 bool needsGoldTwoAway, std::uint32_t goldOnTown = 0) {
    std::optional<GoldSpot> found;
    state.worldMap().forEachTile([&](HexCoord h) {
        // The scan visits the remaining tiles after a match, so this check keeps the first fitting
        // hex.
        if (found || !isLand(state, h) || goldAt(state, h) != goldOnTown ||
            ringGold(state, h) != wantedRingGold) {
            return;
        }
        GoldSpot spot{h, std::nullopt, std::nullopt};
        for (const HexCoord n : hexNeighbours(h)) {
            if (goldAt(state, n) != 0) {
                spot.goldNeighbour = n;
            }
        }
        state.worldMap().forEachTile([&](HexCoord far) {
            if (hexDistance(far, h) == 2 && goldAt(state, far) != 0) {
                // A later match replaces an earlier one, so the last gold hex at distance 2 is
                // kept.
                spot.goldTwoAway = far;
            }
        });
        if (!needsGoldTwoAway || spot.goldTwoAway) {
            found = spot;
        }
    });
    return found;
}

Settlement& capitalOf(SimulationState& state) {
    // The state must hold a settlement with id 3, because the lookup result is dereferenced
    // directly. The reference lets tests edit the town in place.
    return *findSettlement(state.settlements(), 3);
}

struct RevisionIncome {
    GameplayRevision revision;
    std::uint64_t income;
};

TEST(LocalCommerce, ATownWithNoGoldAroundItTradesOneGoldUnderTheLivingWorldRules) {
    // Revision 1 pays nothing here, and the base gold appears from revision 2 on.
    const RevisionIncome cases[] = {{1, 0}, {2, 1}, {17, 1}, {18, 1}, {22, 1}};
    for (const RevisionIncome& c : cases) {
        SimulationState state = campaignUnder(c.revision);
        const std::optional<GoldSpot> spot = findSpot(state, 0, false);
        ASSERT_TRUE(spot.has_value());
        capitalOf(state).location = spot->town;
        capitalOf(state).farms.clear();
        EXPECT_EQ(state.settlementLocalCommerce(capitalOf(state)), c.income) << int{c.revision};
        EXPECT_EQ(state.localCommerceIncome(1), c.income) << int{c.revision};
    }
}

TEST(LocalCommerce, GoldAroundTheTownAndOnItsFarFarmsAddsButNearFarmsCountOnce) {
    SimulationState state = campaignUnder(22);
    const std::optional<GoldSpot> spot = findSpot(state, 1, true);
    ASSERT_TRUE(spot.has_value());
    Settlement& capital = capitalOf(state);
    capital.location = spot->town;
    capital.farms = {*spot->goldNeighbour};
    // One base gold plus one on the ring gives 2; the farm lies on that same ring hex and adds
    // nothing. The farm two steps away then brings the third gold.
    EXPECT_EQ(state.localCommerceIncome(1), 2u);
    capital.farms = {*spot->goldNeighbour, *spot->goldTwoAway};
    EXPECT_EQ(state.localCommerceIncome(1), 3u);
}

TEST(LocalCommerce, GoldUnderTheTownItselfCounts) {
    SimulationState state = campaignUnder(22);
    const std::optional<GoldSpot> spot = findSpot(state, 1, false, 1);
    ASSERT_TRUE(spot.has_value());
    capitalOf(state).location = spot->town;
    capitalOf(state).farms.clear();
    EXPECT_EQ(state.localCommerceIncome(1), 2u);
}

TEST(LocalCommerce, AnOccupiedTownTradesNothingForItsOwner) {
    SimulationState state = campaignUnder(22);
    ASSERT_EQ(state.localCommerceIncome(1), state.settlementLocalCommerce(capitalOf(state)));
    ASSERT_GT(state.localCommerceIncome(1), 0u);
    // The first field names town 3, the capital. Occupation cuts the polity's income but not the
    // town's own share.
    state.occupations().push_back(OccupationRecord{3, 2, 18, 5});
    EXPECT_EQ(state.localCommerceIncome(1), 0u);
    // The share itself stays, for the preflight that sees the occupation end this turn.
    EXPECT_GT(state.settlementLocalCommerce(capitalOf(state)), 0u);
}

TEST(LocalCommerce, AHexAnotherTownFarmsTradesForThatTownOnceArtEffectsHold) {
    // Under revision 17 the neighbour's gold still counts, 1 + 1 = 2. From revision 18 the farm of
    // town 4 claims that hex and only the base gold remains.
    const RevisionIncome cases[] = {{17, 2}, {18, 1}, {22, 1}};
    for (const RevisionIncome& c : cases) {
        SimulationState state = campaignUnder(c.revision);
        const std::optional<GoldSpot> spot = findSpot(state, 1, false);
        ASSERT_TRUE(spot.has_value());
        capitalOf(state).location = spot->town;
        capitalOf(state).farms.clear();
        findSettlement(state.settlements(), 4)->farms = {*spot->goldNeighbour};
        EXPECT_EQ(state.localCommerceIncome(1), c.income) << int{c.revision};
    }
}

} // namespace
} // namespace tavro::test
