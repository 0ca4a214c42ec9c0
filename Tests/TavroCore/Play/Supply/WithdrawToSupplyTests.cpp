/*
 * Places one unit on a prepared supply board, calls withdrawToSupply and checks both the returned
 * flag and the state left behind. The case table varies the rule revision, the hex, the health and
 * whether the capital still belongs to the player. A refusal must leave the unit in place with no
 * event, while an accepted withdrawal must bring it closer to (0, 0) and record one
 * UnitMovedEvent. Two more tests cover an archer without ammunition and a polity that knows only
 * the ground next to its unit.
 */
#include "Play/Supply/SupplyBoard.h"

#include "State/EntityLookups.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace tavro::test {
namespace {

struct WithdrawCase {
    const char* name;
    GameplayRevision revision;
    HexCoord standing;
    std::int32_t health;
    bool townless;
    bool moves;
};

class WithdrawToSupply : public ::testing::TestWithParam<WithdrawCase> {};

TEST_P(WithdrawToSupply, PullsANeedyOrCutOffUnitTowardItsNearestTown) {
    const WithdrawCase& c = GetParam();
    SimulationState state = supplyBoard(c.revision);
    if (c.townless) {
        // With the capital in rival hands, the unit at {8, 0} that moves in the CutOff case has to
        // stay.
        findSettlement(state.settlements(), kCapital)->ownerPolity = kRival;
    }
    const EntityId unit = placeUnit(state, kPlayer, UnitKind::Warband, c.standing, kPostureNone, c.health);

    const bool moved = state.withdrawToSupply(kPlayer, unit, nullptr);

    EXPECT_EQ(moved, c.moves);
    const Unit* after = findUnit(state.units(), unit);
    ASSERT_NE(after, nullptr);
    if (!c.moves) {
        EXPECT_EQ(after->location, c.standing);
        EXPECT_TRUE(state.domainEvents().empty());
        return;
    }
    // A whole turn's movement toward the capital at (0, 0), along its own move order.
    EXPECT_LT(hexDistance(after->location, {0, 0}), hexDistance(c.standing, {0, 0}));
    EXPECT_LT(after->currentMovement, unitKindMovement(after->kind));
    ASSERT_EQ(state.domainEvents().size(), 1u);
    const auto* event = std::get_if<UnitMovedEvent>(&state.domainEvents().front());
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->to, after->location);
}

// At {5, 0} health decides: 80 stays and 40 withdraws. At {8, 0} even full health of 100
// withdraws, but under revision 10 health 40 does not.
INSTANTIATE_TEST_SUITE_P(SupplyRecovery, WithdrawToSupply,
                         ::testing::Values(WithdrawCase{"Supplied", 22, {3, 0}, 20, false, false},
                                           WithdrawCase{"StrainedAndHealthy", 22, {5, 0}, 80, false, false},
                                           WithdrawCase{"StrainedAndHurt", 22, {5, 0}, 40, false, true},
                                           WithdrawCase{"CutOff", 22, {8, 0}, 100, false, true},
                                           WithdrawCase{"NoTownToFallBackOn", 22, {8, 0}, 100, true, false},
                                           WithdrawCase{"BeforeSupplyRules", 10, {8, 0}, 40, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SupplyRecovery, AStrainedArcherOutOfShotWithdraws) {
    SimulationState state = supplyBoard(22);
    const EntityId archer = placeUnit(state, kPlayer, UnitKind::Archer, {5, 0});
    findUnit(state.units(), archer)->ammunition = 0;

    EXPECT_TRUE(state.withdrawToSupply(kPlayer, archer, nullptr));
}

TEST(SupplyRecovery, AWithdrawalStopsAtTheEdgeOfWhatThePolityKnows) {
    SimulationState state = supplyBoard(22);
    const EntityId unit = placeUnit(state, kPlayer, UnitKind::Warband, {8, 0});
    // Known ground ends one step out.
    std::vector<HexCoord> known{{8, 0}};
    for (const HexCoord neighbour : hexNeighbours({8, 0})) {
        known.push_back(neighbour);
    }
    knowOnly(state, kPlayer, known);

    EXPECT_TRUE(state.withdrawToSupply(kPlayer, unit, nullptr));

    // The known hexes are the unit's own and its neighbours, so distance 1 is as far as it can
    // get.
    EXPECT_EQ(hexDistance(findUnit(state.units(), unit)->location, {8, 0}), 1u);
}

} // namespace
} // namespace tavro::test
