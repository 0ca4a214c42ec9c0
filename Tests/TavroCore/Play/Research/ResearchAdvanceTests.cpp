/*
 * Checks how many research points a polity earns per turn, and how those points turn into progress
 * and a mastered art. The income tests change one thing in a mid-game campaign, such as the
 * capital's focus, its farms or an occupation, and compare researchPerTurn before and after. The
 * advance tests then run whole turns, or the research step alone, and follow progress up to the
 * art's cost. Many tests run on both sides of a rules revision, because the bonuses, the contest
 * over farmed tiles and the wider sight each start at one.
 */
#include "Support/PlayStates.h"
#include "Support/ScriptedGameChecks.h"

#include "Commands/Command.h"
#include "Rules/Arts.h"
#include "Rules/ResearchPacing.h"
#include "State/EntityLookups.h"
#include "World/TileYield.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

constexpr EntityId kPlayer = 1; // one settlement, researching art 2
constexpr EntityId kCapital = 3;

// Returns a reference into the state, so callers can write through it. The polity must have a
// research record, since the lookup result is dereferenced directly.
ResearchState& researchOf(SimulationState& state, EntityId polity) {
    return *findResearchState(state.researchStates(), polity);
}

// ASSERT macros need a function returning void, and a failed one leaves this helper but not the
// test that called it.
void endTurn(SimulationState& state) {
    ASSERT_FALSE(state.applyCommand(Command{kPlayer, EndTurnPayload{}}).rejection);
    expectDecodesToSameBytes(state);
}

// An empty result means the art is mastered. At cost 40, three turns of 15 give 15, 30 and then
// 45, which passes the cost; 39 plus 1 shows that reaching it exactly is enough.
TEST(ResearchProgress, MarathonFlintknappingAtFifteenPointsIsMasteredOnTheThirdTurn) {
    const std::uint32_t cost =
        paceArtCost(kFlintknappingArt, static_cast<std::uint8_t>(ResearchPacing::Marathon));
    ASSERT_EQ(cost, 40u);
    EXPECT_EQ(progressAfterPoints(0, 15, cost), 15u);
    EXPECT_EQ(progressAfterPoints(15, 15, cost), 30u);
    EXPECT_EQ(progressAfterPoints(30, 15, cost), std::nullopt);
    EXPECT_EQ(progressAfterPoints(39, 0, cost), 39u);
    EXPECT_EQ(progressAfterPoints(39, 1, cost), std::nullopt);
}

// The single point belongs to the polity itself and not to a settlement; later tests use it as the
// floor that remains when the capital gives nothing.
TEST(ResearchPerTurn, APolityWithoutSettlementsEarnsOneAndAStrangerNothing) {
    const SimulationState state = freshTwoPolityCampaign(6, 11);
    ASSERT_TRUE(state.settlements().empty());
    for (const Polity& polity : state.polities()) {
        EXPECT_EQ(state.researchPerTurn(polity.id), 1u);
    }
    EXPECT_EQ(state.researchPerTurn(99), 0u);
}

// What a bonus adds to the capital's research, with everything else as it was.
std::uint32_t bonusUnder(GameplayRevision revision, bool learning, bool starReckoning) {
    SimulationState state = midGameCampaign(revision);
    Settlement& capital = *findSettlement(state.settlements(), kCapital);
    const std::uint32_t before = state.researchPerTurn(kPlayer);
    if (learning) {
        capital.focus = static_cast<std::uint8_t>(SettlementFocus::Learning);
    }
    if (starReckoning) {
        researchOf(state, kPlayer).masteredArts |= artBit(kStarReckoningArt);
    }
    // The subtraction is unsigned, so a change that lowered the income would show as a huge number
    // and not as a negative one.
    return state.researchPerTurn(kPlayer) - before;
}

TEST(ResearchPerTurn, LearningCountsFromCitySpecializationAndStarReckoningFromArtYields) {
    struct Case {
        GameplayRevision revision;
        std::uint32_t learning;
        std::uint32_t starReckoning;
    };
    // The pairs 8 and 9, and 16 and 17, stand on either side of the revision where a bonus begins.
    // With both bonuses at revision 17 the gain is 2 + 2 = 4, so neither replaces the other.
    const Case cases[] = {{8, 0, 0}, {9, 2, 0}, {16, 2, 0}, {17, 2, 2}, {22, 2, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(bonusUnder(c.revision, true, false), c.learning) << int(c.revision);
        EXPECT_EQ(bonusUnder(c.revision, false, true), c.starReckoning) << int(c.revision);
        EXPECT_EQ(bonusUnder(c.revision, true, true), c.learning + c.starReckoning) << int(c.revision);
    }
}

TEST(ResearchPerTurn, AnOccupiedSettlementContributesNothingNotEvenItsLearning) {
    SimulationState state = midGameCampaign(22);
    Settlement& capital = *findSettlement(state.settlements(), kCapital);
    capital.focus = static_cast<std::uint8_t>(SettlementFocus::Learning);
    researchOf(state, kPlayer).masteredArts |= artBit(kStarReckoningArt);
    // Makes sure the capital gives something before it is occupied; otherwise the drop to the
    // polity's own point would prove nothing.
    ASSERT_GT(state.researchPerTurn(kPlayer), 1u);
    state.occupations().push_back(
        OccupationRecord{.settlement = kCapital, .previousOwner = 2, .capturedTurn = 18, .recoveryTurns = 3});
    EXPECT_EQ(state.researchPerTurn(kPlayer), 1u);
}

// A hex without a yield counts as having no science.
bool hasScience(const SimulationState& state, HexCoord hex) {
    const std::optional<TileYield> yield = state.tileYield(hex, false, 0);
    return yield && yield->science != 0;
}

// A Land hex with a science tile beside it and another two hexes away, for the capital to stand on.
struct ScienceSite {
    HexCoord centre;
    HexCoord neighbour;
    HexCoord farAway;
};
// forEachTile has no early exit, so the filled optionals act as the stop: once a site is found the
// remaining centres return at once, and the first match in tile order is kept. The result is empty
// if no Land hex has science at both distances.
std::optional<ScienceSite> findScienceSite(const SimulationState& state) {
    std::optional<ScienceSite> site;
    state.worldMap().forEachTile([&](HexCoord centre) {
        if (site || state.worldMap().surfaceAt(centre)->terrainClass != kTerrainLand) {
            return;
        }
        std::optional<HexCoord> neighbour;
        std::optional<HexCoord> farAway;
        state.worldMap().forEachTile([&](HexCoord h) {
            const std::uint32_t distance = hexDistance(h, centre);
            if (distance == 1 && !neighbour && hasScience(state, h)) {
                neighbour = h;
            }
            if (distance == 2 && !farAway && hasScience(state, h)) {
                farAway = h;
            }
        });
        if (neighbour && farAway) {
            site = ScienceSite{centre, *neighbour, *farAway};
        }
    });
    return site;
}

TEST(ResearchPerTurn, WorkedTilesGiveTheirScienceUnlessAnotherSettlementFarmsThem) {
    for (const GameplayRevision revision : {GameplayRevision{17}, GameplayRevision{22}}) {
        SimulationState state = midGameCampaign(revision);
        const std::optional<ScienceSite> site = findScienceSite(state);
        ASSERT_TRUE(site.has_value());
        Settlement& capital = *findSettlement(state.settlements(), kCapital);
        capital.location = site->centre;
        capital.farms.clear();
        // Measured after the move and with no farms, so it already includes the neighbour's
        // science. That is why a farm there later adds nothing, while the one two hexes away adds
        // its single point.
        const std::uint32_t base = state.researchPerTurn(kPlayer);
        ASSERT_GT(base, 1u);

        // A farm beyond the first ring is worked too; one in the first ring is not counted twice.
        capital.farms = {site->farAway};
        EXPECT_EQ(state.researchPerTurn(kPlayer), base + 1) << int(revision);
        capital.farms = {site->neighbour};
        EXPECT_EQ(state.researchPerTurn(kPlayer), base) << int(revision);

        // Once art effects hold, a tile the rival farms is the rival's.
        capital.farms.clear();
        // The rival's farm lies in the capital's first ring. From revision 18 the capital loses
        // that tile's point, giving base - 1; at 17 it still works the tile and stays at base.
        findSettlement(state.settlements(), 4)->farms = {site->neighbour};
        EXPECT_EQ(state.researchPerTurn(kPlayer), revision >= 18 ? base - 1 : base) << int(revision);
    }
}

TEST(ResearchAdvance, ProgressGainsThePolitysPointsUntilTheArtIsMasteredAndStartsOver) {
    SimulationState state = midGameCampaign(22);
    state.matchRules().eraPacing = static_cast<std::uint8_t>(ResearchPacing::Marathon);
    const std::uint32_t cost = paceArtCost(kFlintknappingArt, state.matchRules().eraPacing);
    const std::uint32_t points = state.researchPerTurn(kPlayer);
    // Without points the loop below would make no headway and would not end by itself.
    ASSERT_GT(points, 0u);
    std::uint32_t expected = researchOf(state, kPlayer).progress;
    // Runs while one more turn still leaves the art short of its cost, which also keeps the
    // subtraction from wrapping. From nothing, with 15 points against a cost of 40, it would run
    // twice (15 < 40, 15 < 25) and stop at 15 < 10, leaving the mastering turn to the call after
    // the loop.
    while (points < cost - expected) {
        endTurn(state);
        expected += points;
        ASSERT_EQ(researchOf(state, kPlayer).currentArt, kFlintknappingArt);
        EXPECT_EQ(researchOf(state, kPlayer).progress, expected);
    }
    endTurn(state);
    const ResearchState& mastered = researchOf(state, kPlayer);
    EXPECT_TRUE(mastered.hasMastered(kFlintknappingArt));
    EXPECT_EQ(mastered.currentArt, 0u);
    EXPECT_EQ(mastered.progress, 0u);
    // An idle polity gains nothing. The rival, idle when the turn ends, gains nothing in the research
    // step and only then chooses its next art in its own turn.
    findResearchState(state.researchStates(), 2)->currentArt = 0;
    findResearchState(state.researchStates(), 2)->progress = 0;
    const ResearchState idle = researchOf(state, 2);
    endTurn(state);
    EXPECT_EQ(researchOf(state, 2).progress, 0u);
    EXPECT_EQ(researchOf(state, 2).masteredArts, idle.masteredArts);
    EXPECT_EQ(researchOf(state, kPlayer), mastered);
}

// The player with the watch cairns one point from mastered, knowing only what its capital, units and
// explorers see without them.
SimulationState oneTurnFromWatchCairns(GameplayRevision revision) {
    SimulationState state = midGameCampaign(revision);
    ResearchState& research = researchOf(state, kPlayer);
    research.currentArt = kWatchCairnsArt;
    // One point short, so even the smallest income finishes the art in the next research step.
    research.progress = paceArtCost(kWatchCairnsArt, state.matchRules().eraPacing) - 1;
    KnownTileSet& known = state.polityKnowledge()[0];
    // Starts again from an empty set, because knowledge gathered earlier in the campaign could
    // already cover the ring that the art is meant to reveal.
    known = KnownTileSet(kPlayer, state.worldMap());
    known.revealRadius(state.worldMap(), findSettlement(state.settlements(), kCapital)->location, 3);
    for (const Unit& unit : state.units()) {
        known.revealRadius(state.worldMap(), unit.location, 3);
    }
    for (const Explorer& explorer : state.explorers()) {
        known.revealRadius(state.worldMap(), explorer.location, 3);
    }
    return state;
}

TEST(ResearchAdvance, MasteringTheWatchCairnsRevealsTheWiderSettlementSightOnlyWithArtEffects) {
    for (const GameplayRevision revision : {GameplayRevision{22}, GameplayRevision{17}}) {
        SimulationState state = oneTurnFromWatchCairns(revision);
        const KnownTileSet before = state.polityKnowledge()[0];
        // Runs the research step alone, so no movement in the rest of the end of turn can add to
        // the player's knowledge.
        state.researchAdvanceTurn();
        ASSERT_TRUE(researchOf(state, kPlayer).hasMastered(kWatchCairnsArt)) << int(revision);
        const HexCoord capital = findSettlement(state.settlements(), kCapital)->location;
        const KnownTileSet& after = state.polityKnowledge()[0];
        std::size_t ringFour = 0;
        std::size_t knownBefore = 0;
        std::size_t knownAfter = 0;
        state.worldMap().forEachTile([&](HexCoord h) {
            if (hexDistance(h, capital) == 4) {
                ++ringFour;
                knownBefore += before.contains(state.worldMap(), h) ? 1 : 0;
                knownAfter += after.contains(state.worldMap(), h) ? 1 : 0;
            }
        });
        // Some of the ring four hexes out must still be unknown, or revision 22 would have nothing
        // to reveal. The counts cover tiles on the map, so a capital near the edge works too.
        ASSERT_LT(knownBefore, ringFour);
        if (revision == 22) {
            EXPECT_EQ(knownAfter, ringFour);
        } else {
            // The art is mastered at revision 17 as well, but the known tiles stay the same bit
            // for bit.
            EXPECT_EQ(after.words, before.words);
        }
    }
}

} // namespace
} // namespace tavro::test
