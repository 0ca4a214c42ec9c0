/*
 * Checks the snapshot, the full picture of the game as one polity may see it. A build goes over
 * the state and writes one tile record per map hex, plus the settlements, groups, explorers and
 * units the viewer may know of. Tiles and settlements are shown by discovery, while foreign units
 * need current sight, so tests change knowledge or move a unit and build again. Building
 * generation 9 passes through generations 6 to 8, and a failure in any of them must leave the
 * caller's snapshot as it was.
 */
#include "Presentation/BuildFailureInjection.h"
#include "Presentation/PresentationSnapshotV9.h"
#include "Rules/RuleFeatures.h"
#include "Rules/SettlementProjects.h"
#include "State/SimulationState.h"
#include "Support/PlayStates.h"
#include "Support/StateFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavro {
namespace {

using presentation_v9::PresentationSnapshot;

constexpr EntityId kPlayer = 1;
constexpr EntityId kRival = 2;

PresentationSnapshot built(const SimulationState& state, EntityId polity) {
    PresentationSnapshot snapshot;
    EXPECT_EQ(presentation_v9::buildPresentationSnapshot(state, polity, snapshot),
              PresentationBuildStatus::Built);
    return snapshot;
}

// Tiles are stored in the map's own index order, so the map translates the hex. The hex must be on
// the map, since the index is dereferenced unchecked, and the snapshot must outlive the returned
// reference.
const presentation_v9::PresentationTile& tileAt(const PresentationSnapshot& snapshot,
                                                const SimulationState& state, HexCoord hex) {
    return snapshot.tiles.at(static_cast<std::size_t>(*state.worldMap().tileIndex(hex)));
}

// Returns a pointer into the snapshot, or null if the settlement is not listed, so keep the
// snapshot in a named variable while using it.
const presentation_v9::PresentationSettlement* settlementOf(const PresentationSnapshot& snapshot,
                                                            EntityId id) {
    const auto at = std::find_if(snapshot.settlements.begin(), snapshot.settlements.end(),
                                 [id](const auto& s) { return s.id == id; });
    return at == snapshot.settlements.end() ? nullptr : &*at;
}

bool listsUnit(const PresentationSnapshot& snapshot, EntityId id) {
    return std::any_of(snapshot.units.begin(), snapshot.units.end(),
                       [id](const auto& u) { return u.id == id; });
}

// An unknown tile is a default record apart from its hex, so any value that leaks through breaks
// the equality. The drainage of 6 is also what tiles that are not rivers show.
void expectUnknown(const presentation_v9::PresentationTile& tile) {
    presentation_v9::PresentationTile unknown;
    unknown.hex = tile.hex;
    EXPECT_EQ(tile, unknown);
    EXPECT_EQ(tile.drainage, 6);
}

// Both a state straight from its constructor and a generated world must give this result, so
// neither missing data nor existing data shows through. A map of radius 14 has 3 * 14 * 15 + 1 =
// 631 tiles. The requested id is not echoed either: playerPolity stays 0 even for 99.
TEST(PresentationSnapshot, APolityThatIsNotInTheStateSeesOnlyUnknownTiles) {
    const SimulationState fresh(5, 14);
    const SimulationState world = test::generatedWorldState(14, 909);
    for (const SimulationState* state : {&fresh, &world}) {
        for (const EntityId polity : {EntityId{0}, EntityId{99}}) {
            const PresentationSnapshot snapshot = built(*state, polity);
            EXPECT_EQ(snapshot.mapRadius, 14);
            ASSERT_EQ(snapshot.tiles.size(), 631u);
            for (const auto& tile : snapshot.tiles) {
                expectUnknown(tile);
            }
            EXPECT_EQ(snapshot.tiles.front().hex, (HexCoord{0, -14}));
            EXPECT_EQ(snapshot.tiles.back().hex, (HexCoord{0, 14}));
            EXPECT_TRUE(snapshot.settlements.empty());
            EXPECT_TRUE(snapshot.populationGroups.empty());
            EXPECT_TRUE(snapshot.explorers.empty());
            EXPECT_TRUE(snapshot.units.empty());
            EXPECT_EQ(snapshot.playerPolity, 0u);
            EXPECT_EQ(snapshot.populationsSeeded, 0);
        }
    }
}

// For radius 512 the count is 3 * 512 * 513 + 1 = 787969.
TEST(PresentationSnapshot, TheLargestMapHasOneRecordPerTile) {
    const SimulationState largest(5, 512);
    EXPECT_EQ(built(largest, 0).tiles.size(), 787969u);
}

TEST(PresentationSnapshot, DiscoveredTilesCarryTheirValuesAndSightOnlyChangesVisibility) {
    SimulationState state = test::midGameCampaign(22);
    const HexCoord far{-4, -3}; // discovered, beyond every seer of the player
    const PresentationSnapshot before = built(state, kPlayer);
    const auto& outOfSight = tileAt(before, state, far);
    EXPECT_EQ(outOfSight.visibility, 1);
    EXPECT_EQ(outOfSight.terrainClass, state.worldMap().surfaceAt(far)->terrainClass);
    EXPECT_EQ(outOfSight.elevation, state.worldMap().surfaceAt(far)->elevation);
    EXPECT_EQ(outOfSight.temperature, state.climate().climateAt(state.worldMap(), far)->temperature);
    EXPECT_EQ(tileAt(before, state, HexCoord{0, 0}).visibility, 2);

    // One step from the tested hex, which brings it into sight without touching its terrain or
    // climate.
    state.units().front().location = HexCoord{-4, -2};
    const PresentationSnapshot after = built(state, kPlayer);
    const auto& inSight = tileAt(after, state, far);
    EXPECT_EQ(inSight.visibility, 2);
    // Visibility is 2 in sight and 1 when merely discovered. Setting it back to 1 in a copy shows
    // that no other field changed.
    auto sameValues = inSight;
    sameValues.visibility = 1;
    EXPECT_EQ(sameValues, outOfSight);
}

// River size applies to freshwater class 1 only and steps up at 4096 and 8192, each tested on both
// sides. The other classes get size 0 and drainage 6, even with a runoff of 9000 and a stored
// direction of 2.
TEST(PresentationSnapshot, RiverSizeFollowsTheAccumulatedRunoff) {
    struct Case {
        std::uint8_t freshwaterClass;
        std::uint64_t runoff;
        std::uint8_t riverSize;
        std::uint8_t drainage;
    };
    const Case cases[] = {{1, 4095, 1, 2}, {1, 4096, 2, 2}, {1, 8191, 2, 2},
                          {1, 8192, 3, 2}, {2, 9000, 0, 6}, {0, 9000, 0, 6}};
    for (const Case& c : cases) {
        SimulationState state = test::midGameCampaign(22);
        const HexCoord hex{-1, 2};
        // The climate is rebuilt from an edited copy of its tiles, which follow the same index
        // order as the map.
        std::vector<ClimateTile> tiles = state.climate().tiles();
        ClimateTile& tile = tiles[static_cast<std::size_t>(*state.worldMap().tileIndex(hex))];
        tile.freshwaterClass = c.freshwaterClass;
        tile.accumulatedRunoff = c.runoff;
        tile.drainageDirection = 2;
        state.climate() = WorldClimate(tiles);
        const PresentationSnapshot snapshot = built(state, kPlayer);
        const auto& presented = tileAt(snapshot, state, hex);
        EXPECT_EQ(presented.riverSize, c.riverSize) << c.runoff;
        EXPECT_EQ(presented.drainage, c.drainage) << c.runoff;
        EXPECT_EQ(presented.freshwaterClass, c.freshwaterClass);
    }
}

TEST(PresentationSnapshot, ARivalSettlementIsShownByDiscoveryWithItsPublicFieldsOnly) {
    const SimulationState state = test::midGameCampaign(22);
    const PresentationSnapshot snapshot = built(state, kPlayer);
    const auto* rival = settlementOf(snapshot, 4);
    ASSERT_NE(rival, nullptr);
    // Fields not set here must keep their defaults, which is how the test proves that nothing
    // private is shown. The band of 1 and baseline of 55 checked below are such defaults, not the
    // rival's figures. Maximum defense is 160 / 40 + 80 = 84.
    presentation_v9::PresentationSettlement expected;
    expected.id = 4;
    expected.location = HexCoord{4, -2};
    expected.population = 160;
    expected.owner = kRival;
    expected.defense = 84;
    expected.maximumDefense = 160 / 40 + 80;
    EXPECT_EQ(*rival, expected);
    EXPECT_EQ(rival->happinessBand, 1);
    EXPECT_EQ(rival->baseline, 55);
    // Confirms the premise: the town is listed although it is out of sight.
    EXPECT_FALSE(state.isHexVisible(kPlayer, rival->location));

    const auto* own = settlementOf(snapshot, 3);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->owned, 1);
    EXPECT_EQ(own->happinessKnown, 1);
    EXPECT_EQ(own->projectCost, projectProductionCost(1));
    EXPECT_EQ(own->currentProduction,
              static_cast<std::int32_t>(state.settlementProduction(state.settlements()[0])));
}

// The rival's focus is set first and must leave the player's explorer at 4 moves; the same focus
// in the player's own settlement then raises it to 5.
TEST(PresentationSnapshot, UnitsNeedSightAndExplorersShowTheirOwnersWayfaringLimit) {
    SimulationState state = test::midGameCampaign(22);
    state.settlements()[1].focus = static_cast<std::uint8_t>(SettlementFocus::Wayfaring); // the rival's
    PresentationSnapshot snapshot = built(state, kPlayer);
    EXPECT_TRUE(listsUnit(snapshot, 9));
    EXPECT_FALSE(listsUnit(snapshot, 10));
    ASSERT_EQ(snapshot.explorers.size(), 1u);
    EXPECT_EQ(snapshot.explorers[0].maximumMovement, 4u);
    // The capital's founding group and the party's band are the player's; the rival's founding group is
    // out of sight.
    const auto lists = [&](EntityId group) {
        return std::any_of(snapshot.populationGroups.begin(), snapshot.populationGroups.end(),
                           [group](const auto& g) { return g.id == group; });
    };
    EXPECT_TRUE(lists(5));
    EXPECT_TRUE(lists(7));
    EXPECT_FALSE(lists(6));

    // This brings the rival's unit into view. It is then listed with its health and posture but
    // marked as not owned.
    state.units()[0].location = HexCoord{3, -1};
    state.settlements()[0].focus = static_cast<std::uint8_t>(SettlementFocus::Wayfaring);
    snapshot = built(state, kPlayer);
    ASSERT_TRUE(listsUnit(snapshot, 10));
    const auto& rivalUnit = snapshot.units[1];
    EXPECT_EQ(rivalUnit.owned, 0);
    EXPECT_EQ(rivalUnit.health, 73u);
    EXPECT_EQ(rivalUnit.maximumHealth, 100u);
    EXPECT_EQ(rivalUnit.posture, 2);
    EXPECT_EQ(snapshot.explorers[0].maximumMovement, 5u);
}

// The band stays listed because the player's explorer names it in its band field. Once that link
// is cleared, its hidden position decides and it drops out.
TEST(PresentationSnapshot, ACarriedBandIsListedOutOfSight) {
    SimulationState state = test::midGameCampaign(22);
    const HexCoord away{6, -6};
    state.populationGroups()[2].location = away; // the band the settler party carries
    ASSERT_FALSE(state.isHexVisible(kPlayer, away));
    const auto listsBand = [&](const PresentationSnapshot& snapshot) {
        return std::any_of(snapshot.populationGroups.begin(), snapshot.populationGroups.end(),
                           [](const auto& g) { return g.id == 7; });
    };
    EXPECT_TRUE(listsBand(built(state, kPlayer)));
    state.explorers()[0].band = 0;
    EXPECT_FALSE(listsBand(built(state, kPlayer)));
}

// Turns are the remaining cost divided by production, rounded up: (30 - 10) / 6 gives 4.
// Production is population / 300 + 2, so 900 people give 5, and the Craft focus adds 2 from
// revision 9 on.
TEST(PresentationSnapshot, FirstFormatProductionCountsCraftFromRevisionNineAndRoundsTurnsUp) {
    EXPECT_EQ(presentation_v6::firstFormatTurnsRemaining(30, 10, 6), 4u);
    EXPECT_EQ(presentation_v6::firstFormatTurnsRemaining(30, 30, 6), 0u);
    EXPECT_EQ(presentation_v6::firstFormatTurnsRemaining(0, 0, 2), 0u);
    const std::uint8_t craft = static_cast<std::uint8_t>(SettlementFocus::Craft);
    EXPECT_EQ(presentation_v6::firstFormatProduction(900, craft, 8), 5u);
    EXPECT_EQ(presentation_v6::firstFormatProduction(900, craft, 9), 7u);
    EXPECT_EQ(presentation_v6::firstFormatProduction(900, 0, 9), 5u);

    SimulationState state = test::midGameCampaign(9);
    state.settlements()[0].focus = craft;
    state.settlements()[0].project = 0;
    state.settlements()[0].projectProgress = 0;
    const PresentationSnapshot snapshot = built(state, kPlayer);
    const auto* own = settlementOf(snapshot, 3);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->projectCost, 0u);
    EXPECT_EQ(own->turnsRemaining, 0u);
    // Integer division makes 150 / 300 zero, so the capital produces 4.
    EXPECT_EQ(own->production, 150u / 300 + 2 + 2);
}

// The hex farmed by both settlements must show a flag of 1, not a count of 2. The rival's own farm
// at {5, -2} stays hidden until a unit stands next to it, although its town is already listed.
TEST(PresentationSnapshot, FarmsShowForTheOwnerAndWhereTheHexIsInSightOnce) {
    SimulationState state = test::midGameCampaign(22);
    state.settlements()[1].farms = {HexCoord{1, -1}, HexCoord{5, -2}}; // shares one with the capital
    PresentationSnapshot snapshot = built(state, kPlayer);
    EXPECT_EQ(tileAt(snapshot, state, HexCoord{1, -1}).farm, 1);
    EXPECT_EQ(tileAt(snapshot, state, HexCoord{-1, 1}).farm, 1);
    EXPECT_EQ(tileAt(snapshot, state, HexCoord{5, -2}).farm, 0);
    const auto& farmed = tileAt(snapshot, state, HexCoord{1, -1});
    // The displayed food is the yield asked for on the player's behalf, so bonuses from the
    // player's arts are included.
    EXPECT_EQ(farmed.food, state.tileYield(HexCoord{1, -1}, true, kPlayer)->totalFood);

    state.units()[0].location = HexCoord{4, -2};
    snapshot = built(state, kPlayer);
    EXPECT_EQ(tileAt(snapshot, state, HexCoord{5, -2}).farm, 1);
}

TEST(PresentationSnapshot, UnknownTilesGetNoYieldsEvenUnderTheirOwnFarm) {
    SimulationState state = test::midGameCampaign(22);
    KnownTileSet known(kPlayer, state.worldMap());
    // Radius 0 leaves just the capital's hex known. The farm next to it belongs to the player, but
    // ownership does not lift the rule that unknown tiles stay blank.
    known.revealRadius(state.worldMap(), HexCoord{0, 0}, 0);
    state.polityKnowledge()[0] = known;
    const PresentationSnapshot snapshot = built(state, kPlayer);
    expectUnknown(tileAt(snapshot, state, HexCoord{1, -1}));
}

TEST(PresentationSnapshot, AFailureAtAnyGenerationLeavesTheOutputUntouched) {
    const SimulationState state = test::midGameCampaign(22);
    PresentationSnapshot previous = built(state, kPlayer);
    // An unlikely turn number marks the old snapshot. It shows that a failed build changed nothing
    // and, in the last check, that a successful one overwrote it.
    previous.turn = 12345;
    for (int generation = 6; generation <= 9; ++generation) {
        PresentationSnapshot out = previous;
        presentation_detail::armBuildFailureForTesting(presentation_detail::BuildKind::Snapshot, generation);
        EXPECT_EQ(presentation_v9::buildPresentationSnapshot(state, kPlayer, out),
                  PresentationBuildStatus::Failed)
            << generation;
        EXPECT_EQ(out, previous);
    }
    // No failure is armed for this build. It succeeds, so the one armed in the last pass was used
    // up there.
    PresentationSnapshot out = previous;
    EXPECT_EQ(presentation_v9::buildPresentationSnapshot(state, kPlayer, out),
              PresentationBuildStatus::Built);
    EXPECT_NE(out, previous);
}

// Dropping the last climate tile leaves a discovered hex without data. The build must report a
// failure instead of showing a blank tile, and it must not leave a half-filled snapshot behind.
TEST(PresentationSnapshot, ADiscoveredHexWithoutClimateFailsTheBuild) {
    SimulationState state = test::midGameCampaign(22);
    std::vector<ClimateTile> tiles = state.climate().tiles();
    tiles.pop_back();
    state.climate() = WorldClimate(tiles);
    PresentationSnapshot out;
    out.turn = 7;
    EXPECT_EQ(presentation_v9::buildPresentationSnapshot(state, kPlayer, out),
              PresentationBuildStatus::Failed);
    EXPECT_EQ(out.turn, 7u);
    EXPECT_TRUE(out.tiles.empty());
}

} // namespace
} // namespace tavro
