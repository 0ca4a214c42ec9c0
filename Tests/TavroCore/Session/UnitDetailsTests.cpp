#include "Session/RealmQueryBuild.h"
#include "Support/CombatFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavro {
namespace {

using test::kCombatPlayer;
using enum UnitKind;

constexpr EntityId kFormation = 9;
constexpr HexCoord kHex{1, 0};

struct UnitCase {
    const char* name;
    GameplayRevision revision;
    UnitKind kind;
    std::function<void(Unit&)> wear;
    // Expected: action rules, can attack, out of ammunition, must deploy, stacking rules, retreat rules.
    std::uint8_t actionRules, canAttack, outOfAmmunition, mustDeploy, stackingRules, retreatRules;
};

TEST(UnitDetails, EachRuleSwitchesItsFieldsAndTheBudgetsComeFromTheKindTable) {
    const auto fresh = [](Unit&) {};
    const UnitCase cases[] = {
        {"fresh archers", 22, Archer, fresh, 1, 1, 0, 0, 1, 1},
        {"archers out of arrows", 22, Archer, [](Unit& u) { u.ammunition = 0; }, 1, 0, 1, 0, 1, 1},
        {"warband that has attacked", 22, Warband, [](Unit& u) { u.attacks = 0; }, 1, 0, 0, 0, 1, 1},
        {"warband without movement", 22, Warband, [](Unit& u) { u.currentMovement = 0; }, 1, 0, 0, 0, 1, 1},
        {"catapult that moved", 22, Catapult, [](Unit& u) { u.movedMarker = true; }, 1, 0, 0, 1, 1, 1},
        {"warband before unit actions", 6, Warband, [](Unit& u) { u.attacks = 0; }, 0, 1, 0, 0, 0, 0},
        {"archers before stacking", 12, Archer, fresh, 1, 1, 0, 0, 0, 0},
        {"archers before retreats", 14, Archer, fresh, 1, 1, 0, 0, 1, 0},
    };
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimulationState state = test::combatCampaign(c.revision);
        Unit& unit = test::placeUnit(state, kFormation, kCombatPlayer, c.kind, kHex);
        c.wear(unit);
        const std::vector<UnitDetails> details = unitDetailsOf(state, kCombatPlayer);
        ASSERT_EQ(details.size(), 1u);
        const UnitDetails& d = details[0];
        const auto kind = static_cast<std::uint8_t>(c.kind);
        EXPECT_EQ(d.unit, kFormation);
        EXPECT_EQ(d.kind, kind);
        EXPECT_EQ(d.location, kHex.packed());
        EXPECT_EQ(d.actionRules, c.actionRules);
        EXPECT_EQ(d.canAttack, c.canAttack);
        EXPECT_EQ(d.outOfAmmunition, c.outOfAmmunition);
        EXPECT_EQ(d.mustDeploy, c.mustDeploy);
        EXPECT_EQ(d.stackingRules, c.stackingRules);
        EXPECT_EQ(d.retreatRules, c.retreatRules);
        const bool ammunition = c.actionRules == 1 && unitKindAmmunition(kind) != 0;
        EXPECT_EQ(d.usesAmmunition, ammunition ? 1 : 0);
        EXPECT_EQ(d.ammunitionCapacity, ammunition ? unitKindAmmunition(kind) : 0);
        EXPECT_EQ(d.ammunition, ammunition ? unit.ammunition : 0);
        EXPECT_EQ(d.attackBudget, c.actionRules == 1 ? unitKindActionBudget(kind) : 0);
        EXPECT_EQ(d.reactionBudget, c.actionRules == 1 ? unitKindReactionBudget(kind) : 0);
        EXPECT_EQ(d.attacksLeft, c.actionRules == 1 ? unit.attacks : 0);
        EXPECT_EQ(d.moved, c.actionRules == 1 && unit.movedMarker ? 1 : 0);
        const bool frontline = c.kind == Warband;
        EXPECT_EQ(d.roleClass, c.stackingRules == 1 ? (frontline ? 1 : 2) : 0);
        EXPECT_EQ(d.slotCapacity, c.stackingRules == 1 ? (frontline ? 3 : 2) : 0);
        EXPECT_EQ(d.stackCount, c.stackingRules);
        EXPECT_EQ(d.hasRetreatOrder, 0);
        EXPECT_EQ(d.retreatOrder.threshold, 50u);
    }
}

TEST(UnitDetails, StacksCountTheSameRoleAndDomainOnTheHexOnly) {
    SimulationState state = test::combatCampaign(22);
    test::placeUnit(state, 9, kCombatPlayer, Warband, kHex);
    test::placeUnit(state, 10, kCombatPlayer, Spearline, kHex);
    test::placeUnit(state, 11, kCombatPlayer, Archer, kHex);
    test::placeUnit(state, 12, kCombatPlayer, Warband, {1, 1});
    const std::vector<UnitDetails> details = unitDetailsOf(state, kCombatPlayer);
    ASSERT_EQ(details.size(), 4u);
    EXPECT_EQ(details[0].stackCount, 2);
    EXPECT_EQ(details[1].stackCount, 2);
    EXPECT_EQ(details[2].stackCount, 1);
    EXPECT_EQ(details[3].stackCount, 1);
}

TEST(UnitDetails, ARetreatOrderIsShownAsTheStateHoldsIt) {
    SimulationState state = test::combatCampaign(22);
    test::placeUnit(state, kFormation, kCombatPlayer, Warband, kHex);
    ASSERT_FALSE(
        state.applyCommand(Command{kCombatPlayer, PlanRetreatPayload{kFormation, {1, 1}, 40}}).rejection);
    ASSERT_EQ(state.retreatOrders().size(), 1u);
    const std::vector<UnitDetails> details = unitDetailsOf(state, kCombatPlayer);
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].hasRetreatOrder, 1);
    EXPECT_EQ(details[0].retreatOrder, state.retreatOrders().front());
    EXPECT_EQ(details[0].retreatOrder.threshold, 40u);
}

} // namespace
} // namespace tavro
