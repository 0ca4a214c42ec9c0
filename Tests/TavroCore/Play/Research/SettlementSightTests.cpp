/*
 * Empties what each polity knows, refreshes the settlements' sight and compares the result with
 * the map tile by tile. At revision 18 a tile must be known exactly when a settlement of the same
 * owner lies within that owner's sight radius, so both missing and surplus tiles fail. At revision
 * 17 the refresh must reveal nothing.
 */
#include "Support/PlayStates.h"

#include "World/HexCoord.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

// Forgets every tile, then lets the settlements reveal their sight again.
SimulationState refreshedFromNothing(GameplayRevision revision) {
    SimulationState state = midGameCampaign(revision);
    for (KnownTileSet& knowledge : state.polityKnowledge()) {
        // The new set keeps its owner, which the test needs to look up the radius and match the
        // settlements.
        knowledge = KnownTileSet(knowledge.owner, state.worldMap());
    }
    state.refreshSettlementSight();
    return state;
}

TEST(SettlementSight, RevealsEachOwnersSightAroundItsSettlementsOnlyWhileArtEffectsHold) {
    const SimulationState withEffects = refreshedFromNothing(18);
    ASSERT_FALSE(withEffects.settlements().empty());
    for (const KnownTileSet& knowledge : withEffects.polityKnowledge()) {
        const std::int32_t radius = withEffects.settlementSightRadius(knowledge.owner);
        withEffects.worldMap().forEachTile([&](HexCoord h) {
            bool inSight = false;
            for (const Settlement& s : withEffects.settlements()) {
                // Distances are unsigned, so the signed radius is cast before the comparison.
                inSight = inSight || (s.ownerPolity == knowledge.owner &&
                                      hexDistance(h, s.location) <= static_cast<std::uint32_t>(radius));
            }
            EXPECT_EQ(knowledge.contains(withEffects.worldMap(), h), inSight)
                << "polity " << knowledge.owner << " hex " << h.q << "," << h.r;
        });
    }

    const SimulationState withoutEffects = refreshedFromNothing(17);
    for (const KnownTileSet& knowledge : withoutEffects.polityKnowledge()) {
        withoutEffects.worldMap().forEachTile(
            [&](HexCoord h) { EXPECT_FALSE(knowledge.contains(withoutEffects.worldMap(), h)); });
    }
}

} // namespace
} // namespace tavro::test
