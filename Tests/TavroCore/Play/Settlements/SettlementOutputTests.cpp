/*
 * Pins down what a settlement produces and which conditions around it count: occupation, garrison
 * and the right to deploy over the slot limit. The tests edit a mid-game campaign directly, then
 * ask the state, which looks up occupations by settlement id and judges a garrison by the units it
 * holds.
 */
#include "Support/PlayStates.h"

#include "Play/Settlements/SettlementProduction.h"
#include "Rules/UnitKinds.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

// A row's inputs and the output before and after occupation. The rows fit one point per 300
// people, plus 2, plus mood (-1 below 40, 0 from 40, 1 from 70, 2 from 90), plus 2 for Craft. So
// 900 people at 90 with Craft make 3 + 2 + 2 + 2 = 9.
struct ProductionCase {
    std::uint32_t population;
    std::uint8_t happiness;
    std::uint8_t focus;
    GameplayRevision revision;
    bool occupied;
    std::uint32_t unhalved;
    std::uint32_t production;
};

TEST(SettlementProduction, PeopleMoodFocusAndOccupationDecideIt) {
    constexpr std::uint8_t craft = static_cast<std::uint8_t>(SettlementFocus::Craft);
    const ProductionCase cases[] = {
        {0, 0, 0, 22, false, 1, 1}, // 0 + 2 - 1
        {299, 39, 0, 22, false, 1, 1},     {300, 40, 0, 22, false, 3, 3},    {900, 69, 0, 22, false, 5, 5},
        {900, 70, 0, 22, false, 6, 6},     {900, 89, 0, 22, false, 6, 6},    {900, 90, 0, 22, false, 7, 7},
        {900, 90, craft, 22, false, 9, 9}, {900, 90, craft, 8, false, 7, 7}, // Craft counts from revision 9
        {900, 90, craft, 9, false, 9, 9},  {900, 90, 0, 22, true, 7, 3},     // halved
        {0, 0, 0, 22, true, 1, 1},                                           // never below one point
    };
    for (const ProductionCase& c : cases) {
        SimulationState state = midGameCampaign(c.revision);
        // A copy, so the edits below leave the campaign's own town alone. It keeps its id, which
        // is how the occupation added to the state still applies to it.
        Settlement settlement = state.settlements().front();
        settlement.population = c.population;
        settlement.happiness = c.happiness;
        settlement.focus = c.focus;
        if (c.occupied) {
            state.occupations().push_back(OccupationRecord{settlement.id, 2, 18, 4});
        }
        EXPECT_EQ(unhalvedSettlementProduction(settlement, c.revision), c.unhalved) << c.population;
        EXPECT_EQ(state.settlementProduction(settlement), c.production)
            << c.population << " " << int{c.happiness} << " " << int{c.focus} << " " << int{c.revision};
    }
}

TEST(SettlementProduction, OnlyTheLastRevisionDeploysBeyondTheSlotLimitAndThenNotForTheRival) {
    SimulationState state = midGameCampaign(22);
    EXPECT_TRUE(state.deploysOverLimit(state.settlements().front()));
    EXPECT_FALSE(state.deploysOverLimit(state.settlements().back()));
    state.skirmish() = false;
    EXPECT_TRUE(state.deploysOverLimit(state.settlements().back()));
    // The town comes from a second, identical campaign; both temporaries live until the end of
    // this statement.
    EXPECT_FALSE(midGameCampaign(21).deploysOverLimit(midGameCampaign(21).settlements().front()));
}

TEST(SettlementOccupation, OccupationIsFoundBySettlement) {
    SimulationState state = midGameCampaign(22);
    EXPECT_FALSE(state.occupationOf(3).has_value());
    state.occupations().push_back(OccupationRecord{4, 2, 18, 6});
    EXPECT_EQ(state.occupationOf(4), (OccupationRecord{4, 2, 18, 6}));
    EXPECT_FALSE(state.occupationOf(3).has_value());
}

TEST(SettlementOccupation, OnlyALandUnitOfTheOwnerOnTheTownsHexGarrisonsIt) {
    SimulationState state = midGameCampaign(22);
    Unit& warband = state.units().front(); // polity 1's, next to its capital 3
    EXPECT_FALSE(state.isSettlementGarrisoned(3));
    // The warband is a reference into the state, so each edit changes the next answer. The edits
    // build up: the last owner change is made while the unit still counts as land on the town's
    // hex.
    warband.location = state.settlements().front().location;
    EXPECT_TRUE(state.isSettlementGarrisoned(3));
    warband.kind = static_cast<std::uint8_t>(UnitKind::WarGalley);
    EXPECT_FALSE(state.isSettlementGarrisoned(3));
    warband.kind = 200; // a kind the table lacks counts as land
    EXPECT_TRUE(state.isSettlementGarrisoned(3));
    warband.ownerPolity = 2;
    EXPECT_FALSE(state.isSettlementGarrisoned(3));
    EXPECT_FALSE(state.isSettlementGarrisoned(99));
}

} // namespace
} // namespace tavro::test
