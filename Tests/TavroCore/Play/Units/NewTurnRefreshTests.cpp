/*
 * Calls refreshMoversForNewTurn directly on edited mid-game states, without playing a whole turn,
 * and checks what explorers and units get back. Spent movers are set to zero beforehand, so a
 * value found afterwards was put there by the refresh. The explorer test depends on the towns'
 * focus, the unit test on the revision.
 */
#include "Support/PlayStates.h"
#include "Support/ScriptedGameChecks.h"

#include "Rules/UnitKinds.h"
#include "State/EntityLookups.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

constexpr std::uint8_t kWayfaring = static_cast<std::uint8_t>(SettlementFocus::Wayfaring);

TEST(NewTurnRefresh, ExplorersMoveFourAndOneMorePerWayfaringTownOfTheirOwner) {
    SimulationState state = midGameCampaign(22);
    // Polity 1's band 7 founds a second town three hexes from its capital.
    findPopulationGroup(state.populationGroups(), 7)->location = {-3, 0};
    findExplorer(state.explorers(), 8)->location = {-3, 0};
    const CommandOutcome founded = state.applyCommand(Command{1, FoundSettlementPayload{{-3, 0}}});
    // The message is streamed only when the assertion fails, so the empty rejection of a
    // successful founding is not dereferenced.
    ASSERT_FALSE(founded.rejection.has_value()) << founded.rejection->message;
    findSettlement(state.settlements(), 3)->focus = kWayfaring;
    findSettlement(state.settlements(), founded.createdEntity)->focus = kWayfaring;
    // Polity 2 gets one such town against two for polity 1, which shows that towns are counted per
    // owner and not over the whole map.
    findSettlement(state.settlements(), 4)->focus = kWayfaring;

    const EntityId scout = state.nextEntityId();
    state.explorers().push_back(Explorer{scout, 1, {0, 0}, 0, 0});
    state.explorers().push_back(Explorer{scout + 1, 1, {0, 0}, 3, 0});
    state.explorers().push_back(Explorer{scout + 2, 2, {4, -2}, 0, 0});
    // The record names the second explorer by its id, and that link is what makes it a caravan.
    state.supplyCaravans().push_back(
        SupplyCaravan{.caravan = scout + 1, .ownerPolity = 1, .destination = {}});
    // Three ids were handed out by hand, so the counter must move past them to keep later ids
    // unique.
    state.nextEntityId() = scout + 3;

    state.refreshMoversForNewTurn();
    // Polity 1 has two Wayfaring towns, 4 + 2 = 6; polity 2 has one, 4 + 1 = 5.
    EXPECT_EQ(findExplorer(state.explorers(), scout)->currentMovement, 6u);
    EXPECT_EQ(findExplorer(state.explorers(), scout + 1)->currentMovement, 0u)
        << "a caravan keeps its own pace";
    EXPECT_EQ(findExplorer(state.explorers(), scout + 2)->currentMovement, 5u);
}

// Expected values after one refresh. The first four fields after the revision belong to the
// archer, except that the moved marker is checked on both units.
struct UnitCase {
    GameplayRevision revision;
    std::uint8_t ammunition;
    std::uint8_t reactions;
    std::uint8_t attacks;
    bool moved;
    std::int32_t restingHealth;
    std::int32_t fortifiedHealth;
};

TEST(NewTurnRefresh, UnitsRegainMovementAndBudgetsAndHealOnlyBeforeTheSupplyRules) {
    // A resting archer at 90 with nothing left, and a fortified warband at 73.
    const UnitCase cases[] = {
        // Before budgets: movement and healing only.
        {6, 0, 0, 0, true, 100, 78},
        // Budgets, ammunition for the resting and healing in the upkeep.
        {10, 3, 2, 1, false, 100, 78},
        // The supply rules heal and resupply instead.
        {11, 0, 2, 1, false, 90, 73},
        {22, 0, 2, 1, false, 90, 73},
    };
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "revision " << int{c.revision});
        SimulationState state = midGameCampaign(c.revision);
        Unit& archer = *findUnit(state.units(), 9);
        archer.kind = static_cast<std::uint8_t>(UnitKind::Archer);
        archer.posture = kPostureResting;
        archer.health = 90;
        // Emptied so that each budget found later must come from the refresh.
        archer.ammunition = 0;
        archer.reactions = 0;
        archer.attacks = 0;
        archer.currentMovement = 0;
        archer.movedMarker = true;
        Unit& warband = *findUnit(state.units(), 10);
        warband.movedMarker = true;
        // The expected 78 and 73 rest on these starting values, so the test stops if the mid game
        // changes them.
        ASSERT_EQ(warband.posture, kPostureFortified);
        ASSERT_EQ(warband.health, 73);

        state.refreshMoversForNewTurn();
        // Both units are looked up again, so the checks do not rely on references taken before the
        // refresh.
        const Unit& a = *findUnit(state.units(), 9);
        EXPECT_EQ(a.currentMovement, unitKindMovement(a.kind));
        EXPECT_EQ(a.ammunition, c.ammunition);
        EXPECT_EQ(a.reactions, c.reactions);
        EXPECT_EQ(a.attacks, c.attacks);
        EXPECT_EQ(a.movedMarker, c.moved);
        EXPECT_EQ(a.health, c.restingHealth);
        // Resting lasts across the turn; the refresh must not end it.
        EXPECT_EQ(a.posture, kPostureResting);
        const Unit& w = *findUnit(state.units(), 10);
        EXPECT_EQ(w.currentMovement, unitKindMovement(w.kind));
        EXPECT_EQ(w.health, c.fortifiedHealth);
        EXPECT_EQ(w.movedMarker, c.moved);
    }
}

} // namespace
} // namespace tavro::test
