#include "SessionFixtures.h"

#include "Session/CampaignSessionState.h"
#include "State/SimulationState.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavro {
namespace {

using test::commit;
using test::kSessionPlayer;

using test::heldState;

// A campaign of the rules in which the player has founded a city where its settlers stand.
CampaignSession foundedSession(const MatchRules& rules) {
    CampaignSession session;
    EXPECT_EQ(session.create(test::kSessionSeed, kMostEventWindow), kSessionDone);
    EXPECT_EQ(commit(session, test::generateWorld(14)).rejected, 0);
    EXPECT_EQ(
        commit(session, Command{kSessionPlayer, SetupMatchPayload{12, CivilizationKind::Greece, 2, rules}})
            .rejected,
        0);
    const HexCoord site = heldState(session).explorers().front().location;
    EXPECT_EQ(commit(session, Command{kSessionPlayer, FoundSettlementPayload{site}}).text(), "");
    return session;
}

constexpr MatchRules kRevision8{3, 150, 1, 1, 3, 8};

TEST(SettlementQueries, FocusOptionsFollowTheRevisionAndEachOrdersVerdict) {
    struct Case {
        MatchRules rules;
        std::size_t options;
        bool specialized;
    };
    for (const Case c : {Case{test::kSessionRules, 5, true}, Case{kRevision8, 3, false}}) {
        SCOPED_TRACE(int(c.rules.gameplayRevision));
        CampaignSession session = foundedSession(c.rules);
        const SimulationState state = heldState(session);
        ASSERT_EQ(state.settlements().size(), 2u);
        std::vector<SettlementFocusOptions> details;
        ASSERT_EQ(session.settlementDetails(details), kSessionDone);
        ASSERT_EQ(details.size(), 1u);
        const Settlement& city =
            *std::ranges::find(state.settlements(), kSessionPlayer, &Settlement::ownerPolity);
        EXPECT_EQ(details[0].settlement, city.id);
        ASSERT_EQ(details[0].options.size(), c.options);
        for (std::size_t i = 0; i < c.options; ++i) {
            const FocusOption& option = details[0].options[i];
            const std::uint8_t focus = static_cast<std::uint8_t>(i + 1);
            EXPECT_EQ(option.focus, focus);
            EXPECT_EQ(option.current, city.focus == focus ? 1 : 0);
            EXPECT_EQ(option.switchCost, c.specialized && city.focus != 0 && city.focus != focus ? 5u : 0u);
            EXPECT_EQ(option.foodPerTurn, focus == 1 ? 2u : 0u);
            EXPECT_EQ(option.productionPerTurn, c.specialized && focus == 4 ? 2u : 0u);
            EXPECT_EQ(option.researchPerTurn, c.specialized && focus == 5 ? 2u : 0u);
            EXPECT_EQ(option.explorerMovement, focus == 3 ? 1u : 0u);
            EXPECT_EQ(option.expansionPeople, focus == 2 ? 200u : 0u);
            EXPECT_EQ(option.expansionTurns, focus == 2 ? 3u : 0u);
            EXPECT_EQ(option.expansionProgressAbandoned, focus == 2 ? 0u : city.expansionProgress);
            EXPECT_EQ(option.productionReserve, city.productionReserve);
            CommandVerdict verdict;
            ASSERT_EQ(
                session.validateOrder(Command{kSessionPlayer, SetFocusPayload{city.id, focus}}, verdict),
                kSessionDone);
            EXPECT_EQ(option.verdict.rejected, verdict.rejected);
            EXPECT_EQ(option.verdict.code, verdict.code);
            EXPECT_EQ(option.verdict.text(), verdict.text());
        }
    }
}

TEST(SettlementQueries, ACraftCityChargesForEveryOtherFocus) {
    CampaignSession session = foundedSession(test::kSessionRules);
    const SimulationState state = heldState(session);
    const EntityId city =
        std::ranges::find(state.settlements(), kSessionPlayer, &Settlement::ownerPolity)->id;
    ASSERT_EQ(commit(session, Command{kSessionPlayer, SetFocusPayload{city, 4}}).text(), "");
    std::vector<SettlementFocusOptions> details;
    ASSERT_EQ(session.settlementDetails(details), kSessionDone);
    ASSERT_EQ(details.size(), 1u);
    for (const FocusOption& option : details[0].options) {
        EXPECT_EQ(option.current, option.focus == 4 ? 1 : 0);
        EXPECT_EQ(option.switchCost, option.focus == 4 ? 0u : 5u) << int(option.focus);
    }
}

TEST(SettlementQueries, AnUnoccupiedCityWorksAtFullRateWithNothingPaused) {
    for (const MatchRules& rules : {test::kSessionRules, kRevision8}) {
        CampaignSession session = foundedSession(rules);
        const SimulationState state = heldState(session);
        const Settlement& city =
            *std::ranges::find(state.settlements(), kSessionPlayer, &Settlement::ownerPolity);
        std::vector<SettlementOccupation> occupation;
        ASSERT_EQ(session.occupationInfo(occupation), kSessionDone);
        ASSERT_EQ(occupation.size(), 1u);
        SettlementOccupation expected;
        expected.settlement = city.id;
        expected.occupationRules = rules.gameplayRevision >= 11 ? 1 : 0;
        expected.recoveryTotal = rules.gameplayRevision >= 11 ? 8 : 0;
        expected.productionPercent = 100;
        expected.production = state.settlementProduction(city);
        EXPECT_EQ(occupation[0], expected);
    }
}

TEST(SettlementQueries, ArtEffectsFollowTheOwnersMasteredArts) {
    for (const std::uint8_t era : {std::uint8_t{1}, std::uint8_t{3}}) {
        CampaignSession session = foundedSession(MatchRules{3, 150, 1, era, 3, 22});
        const SimulationState state = heldState(session);
        std::vector<SettlementArtEffects> effects;
        ASSERT_EQ(session.settlementArtEffects(effects), kSessionDone);
        ASSERT_EQ(effects.size(), 1u);
        const auto active = [&](std::uint32_t art) { return state.artEffectActive(kSessionPlayer, art); };
        EXPECT_EQ(effects[0].extraFoodStorage, active(8) ? 40u : 0u);
        EXPECT_EQ(effects[0].farmLimit, active(9) ? 8u : 6u);
        EXPECT_EQ(effects[0].farmReach, active(9) ? 2u : 1u);
        EXPECT_EQ(effects[0].sightRadius, active(3) ? 4u : 3u);
        EXPECT_EQ(effects[0].happinessBonus, active(13) ? 10u : 0u);
        if (era == 1) {
            EXPECT_EQ(effects[0], (SettlementArtEffects{effects[0].settlement, 0, 6, 1, 3, 0}));
        }
    }
}

} // namespace
} // namespace tavro
