/*
 * Checks the food turn inside a running campaign, from the hexes a town works to the events
 * written at the end. Most tests alter the campaign and read previewSettlementFood, which works
 * out the harvest, the food step and the forecasts. The upkeep test then takes the previews of all
 * towns before calling settlementFoodTurn and requires the real result to match them. The last
 * test breaks the link between a town and its founding group, which the upkeep depends on.
 */
#include "Support/PlayStates.h"
#include "Support/ScriptedGameChecks.h"

#include "Rules/MatchDifficulty.h"
#include "Rules/SettlementLimits.h"
#include "State/EntityLookups.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <variant>

namespace tavro::test {
namespace {

// In the running campaign polity 1's capital 3 stands at (0, 0) with farms at (1, -1) and (-1, 1); the
// rival's town 4 stands at (4, -2).
constexpr EntityId kCapital = 3;
// Settlements are kept in id order, so the capital is entry 0 and this town entry 1 in the
// campaign's list.
constexpr EntityId kRivalTown = 4;

// Returns the campaign's own settlement, so changes made through it take effect in the state. The
// pointer is not checked: the campaign must contain the capital.
Settlement& capitalOf(SimulationState& state) {
    return *findSettlement(state.settlements(), kCapital);
}

// The order is the town's hex, its six neighbours in a fixed sequence, then farms beyond them. A
// farm on a neighbour is marked where it stands and not listed again, so three farms add just one
// entry to the usual seven.
TEST(SettlementFood, WorksItsHexTheNeighboursThenTheFarmsFartherOut) {
    SimulationState state = midGameCampaign(22);
    // Sorted by row, the second-ring farm comes first in the list.
    capitalOf(state).farms = {{1, -2}, {1, -1}, {-1, 1}};
    const std::optional<SettlementFoodPreview> preview = state.previewSettlementFood(kCapital);
    ASSERT_TRUE(preview.has_value());
    const std::pair<HexCoord, std::uint8_t> expected[] = {
        {{0, 0}, 0},  {{1, 0}, 0},  {{1, -1}, 1}, {{0, -1}, 0},
        {{-1, 0}, 0}, {{-1, 1}, 1}, {{0, 1}, 0},  {{1, -2}, 1},
    };
    // The loop indexes both lists by the expected length, so a shorter result has to stop the test
    // here.
    ASSERT_EQ(preview->workedTiles.size(), std::size(expected));
    std::uint32_t food = 0;
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const WorkedTile& tile = preview->workedTiles[i];
        EXPECT_EQ(tile.hex, expected[i].first) << i;
        EXPECT_EQ(tile.farm, expected[i].second) << i;
        EXPECT_EQ(tile.yield, *state.tileYield(tile.hex, tile.farm == 1, 1)) << i;
        food += tile.yield.totalFood;
    }
    EXPECT_GT(preview->workedTiles[2].yield.farmFood, 0u);
    EXPECT_EQ(preview->focusBonus, 0u);
    // The focus bonus is 0 here, so the total must equal the sum of the tile yields alone.
    EXPECT_EQ(preview->foodProduced, food);
    EXPECT_EQ(preview->settlement, kCapital);
    // An unknown id gives an empty preview rather than an exception.
    EXPECT_FALSE(state.previewSettlementFood(99).has_value());
}

// The rival's farm is placed on (1, 0), next to the capital. Under revision 17 the capital works
// all 7 of its hexes anyway; from 18 on it skips that one and works 6.
TEST(SettlementFood, AHexAnotherTownFarmsIsLeftToItOnceArtsTakeEffect) {
    for (const GameplayRevision revision : {GameplayRevision{17}, GameplayRevision{18}}) {
        SimulationState state = midGameCampaign(revision);
        findSettlement(state.settlements(), kRivalTown)->farms = {{1, 0}};
        const std::optional<SettlementFoodPreview> preview = state.previewSettlementFood(kCapital);
        ASSERT_TRUE(preview.has_value());
        const bool worked =
            std::any_of(preview->workedTiles.begin(), preview->workedTiles.end(), [](const WorkedTile& tile) {
                return tile.hex == HexCoord{1, 0};
            });
        EXPECT_EQ(worked, revision < 18) << int{revision};
        EXPECT_EQ(preview->workedTiles.size(), revision < 18 ? 7u : 6u);
    }
}

// The capital's own hex and ring turned to water, so that it harvests only what its focus gives.
SimulationState capitalOnWater(std::uint8_t focus) {
    SimulationState state = midGameCampaign(22);
    Settlement& capital = capitalOf(state);
    // Farms are removed as well as the land, so that no farm food is mixed into the focus harvest.
    capital.farms.clear();
    capital.focus = focus;
    state.worldMap().setSurface(capital.location, SurfaceTile{Fixed::fromRatio(-1, 2), kTerrainOcean});
    for (const HexCoord h : hexNeighbours(capital.location)) {
        state.worldMap().setSurface(h, SurfaceTile{Fixed::fromRatio(-1, 2), kTerrainOcean});
    }
    return state;
}

// With no food from the land, produced food equals the focus bonus. Focus 1 gives 2, a net of 1:
// 12 becomes 13 and reaches 20 in 8 turns. Focuses 0 and 2 give nothing, a net of -1: 12 lasts 12
// turns and the 13th starves.
TEST(SettlementFood, TheFocusHarvestAndTheTurnsAhead) {
    struct Case {
        std::uint8_t focus;
        std::uint32_t produced;
        FoodOutcome outcome;
        std::uint32_t storedAfter;
        std::optional<std::uint32_t> turnsToGrowth;
        std::optional<std::uint32_t> turnsToStarvation;
    };
    // 150 people eat 1 and the store holds 12.
    const Case cases[] = {
        {1, 2, FoodOutcome::StoredSurplus, 13, 8, std::nullopt},
        {0, 0, FoodOutcome::DrewFromStorage, 11, std::nullopt, 13},
        {2, 0, FoodOutcome::DrewFromStorage, 11, std::nullopt, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "focus " << int{c.focus});
        const SimulationState state = capitalOnWater(c.focus);
        const std::optional<SettlementFoodPreview> preview = state.previewSettlementFood(kCapital);
        ASSERT_TRUE(preview.has_value());
        // Water hexes are still listed as worked; they just yield no food.
        EXPECT_EQ(preview->workedTiles.size(), 7u);
        EXPECT_EQ(preview->focusBonus, c.produced);
        EXPECT_EQ(preview->foodProduced, c.produced);
        EXPECT_EQ(preview->foodStep.foodProduced, c.produced);
        EXPECT_EQ(preview->foodStep.outcome, static_cast<std::uint8_t>(c.outcome));
        EXPECT_EQ(preview->foodStep.storedAfter, c.storedAfter);
        EXPECT_EQ(preview->foodStep.populationAfter, 150u);
        EXPECT_EQ(preview->turnsToGrowth, c.turnsToGrowth);
        EXPECT_EQ(preview->turnsToStarvation, c.turnsToStarvation);
    }
}

// At the cap a full store doesn't trigger growth. The surplus fills the store from 19 to its
// capacity of 20 and stays there, and no growth turn is forecast.
TEST(SettlementFood, ATownAtTheCapKeepsItsPeopleAndTheFoodGrowthWouldSpend) {
    SimulationState state = midGameCampaign(22);
    Settlement& capital = capitalOf(state);
    capital.population = kMaxSettlementPopulation;
    capital.storedFood = 19;
    std::optional<SettlementFoodPreview> preview = state.previewSettlementFood(kCapital);
    ASSERT_TRUE(preview.has_value());
    // The rest of the test needs a surplus, and this depends on the campaign's map, so it is
    // asserted first with a message that names the cause.
    ASSERT_GT(preview->foodStep.netFood, 0) << "the capital's land must feed 3600 people";
    EXPECT_EQ(preview->foodStep.outcome, static_cast<std::uint8_t>(FoodOutcome::StoredSurplus));
    EXPECT_EQ(preview->foodStep.populationAfter, kMaxSettlementPopulation);
    EXPECT_EQ(preview->foodStep.storedAfter, 20u);
    EXPECT_FALSE(preview->turnsToGrowth.has_value());

    // Ten short of the cap, the town grows only up to it.
    capital.population = kMaxSettlementPopulation - 10;
    // The 3590 people eat 12, as 3600 do, so the surplus is unchanged. Growth adds 10 people
    // instead of 25 yet still spends the full 20 food.
    preview = state.previewSettlementFood(kCapital);
    ASSERT_TRUE(preview.has_value());
    EXPECT_EQ(preview->foodStep.outcome, static_cast<std::uint8_t>(FoodOutcome::Grew));
    EXPECT_EQ(preview->foodStep.populationAfter, kMaxSettlementPopulation);
    EXPECT_EQ(preview->foodStep.storedAfter, 0u);
    EXPECT_EQ(preview->turnsToGrowth, 1u);
}

// Ties the preview to the real upkeep: store, population, founding group and event must all carry
// the numbers promised beforehand. It also checks that the upkeep lowers a defense above the
// difficulty limit.
TEST(SettlementFood, TheUpkeepResolvesEveryTownAsItsPreviewSaid) {
    SimulationState state = midGameCampaign(22);
    // On Easy the rival's town of 160 may hold only (160 / 40 + 80) x 3 / 4 = 63.
    state.matchDifficulty() = static_cast<std::uint8_t>(MatchDifficulty::Easy);
    std::vector<SettlementFoodPreview> previews;
    std::vector<std::uint32_t> defenses;
    // All previews are taken before the upkeep runs, because it changes the stores and populations
    // they are based on.
    for (const Settlement& settlement : state.settlements()) {
        previews.push_back(*state.previewSettlementFood(settlement.id));
        defenses.push_back(settlement.defense);
    }
    state.settlementFoodTurn();

    // The food events close the upkeep, one per town in id order.
    ASSERT_GE(state.domainEvents().size(), previews.size());
    // Counted back from the end, since other upkeep events may come before the food events. The
    // first expected sequence number is found the same way.
    const std::size_t first = state.domainEvents().size() - previews.size();
    const std::uint64_t sequence = state.nextDomainEventSequence() - previews.size();
    for (std::size_t i = 0; i < previews.size(); ++i) {
        const Settlement& settlement = state.settlements()[i];
        const FoodStepResult& step = previews[i].foodStep;
        SCOPED_TRACE(testing::Message() << "settlement " << settlement.id);
        EXPECT_EQ(settlement.storedFood, step.storedAfter);
        EXPECT_EQ(settlement.population, step.populationAfter);
        EXPECT_EQ(findFoundingGroup(state.populationGroups(), settlement.id)->size, step.populationAfter);
        const auto* event = std::get_if<FoodResolvedEvent>(&state.domainEvents()[first + i]);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(*event, (FoodResolvedEvent{sequence + i, settlement.id, settlement.ownerPolity,
                                             previews[i].workedTiles, previews[i].focusBonus, step}));
    }
    // The capital's defense must be untouched, which shows that the Easy limit falls on the
    // rival's town alone.
    EXPECT_EQ(capitalOf(state).defense, defenses[0]);
    const Settlement& rival = *findSettlement(state.settlements(), kRivalTown);
    EXPECT_EQ(rival.defense, difficultyScaled(maxSettlementDefense(rival.population), 1));
    // Without this check the test would also pass if the rival had started at its limit and
    // nothing had been lowered.
    EXPECT_LT(rival.defense, defenses[1]);
    expectDecodesToSameBytes(state);
}

// The group now names settlement 103, so town 4 has no founding group whose size could follow its
// population. The upkeep must throw rather than let the two counts drift apart.
TEST(SettlementFood, ATownWithoutItsFoundingGroupBreaksTheUpkeep) {
    SimulationState state = midGameCampaign(22);
    findFoundingGroup(state.populationGroups(), kRivalTown)->associatedSettlement = kCapital + 100;
    try {
        state.settlementFoodTurn();
        // Reached only if nothing was thrown; without it a silent upkeep would let the test pass.
        ADD_FAILURE() << "the upkeep went on";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "settlement food upkeep lacks associated population");
    }
}

} // namespace
} // namespace tavro::test
