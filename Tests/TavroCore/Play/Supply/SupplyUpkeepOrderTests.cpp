/*
 * Plays one whole end-of-turn command and infers the order of its steps from the state left
 * behind: caravan delivery, then supply, then recovery of an occupied town.
 */
#include "Play/Supply/SupplyBoard.h"

#include "Rules/Arts.h"
#include "State/EntityLookups.h"

#include <gtest/gtest.h>

namespace tavro::test {
namespace {

// One end of turn: the caravan unloads before units draw on its camp, and the occupation step counts the
// garrison that stands in the town after the upkeep.
TEST(SupplyUpkeep, TheCaravanStepRunsBeforeTheSupplyStepAndRecoveryAfterBoth) {
    SimulationState state = supplyBoard(22);
    masterArt(state, kPlayer, kWeavingArt);
    const HexCoord camp{0, -9};
    // The caravan's explorer takes the next free id, so that id is read before the spawn and used
    // to find the explorer afterwards.
    const EntityId caravanId = state.nextEntityId();
    state.spawnSupplyCaravan(kCapital);
    // One step short of the camp, so the delivery falls within this turn.
    findExplorer(state.explorers(), caravanId)->location = {0, -8};
    SupplyCaravan& caravan = state.supplyCaravans().back();
    caravan.sourceSettlement = kCapital;
    caravan.destination = camp;
    caravan.cargo = 10;
    caravan.phase = static_cast<std::uint8_t>(CaravanPhase::Outbound);
    state.supplyCamps() = {SupplyCamp{.ownerPolity = kPlayer, .location = camp, .stock = 0}};
    const EntityId forward = placeUnit(state, kPlayer, UnitKind::Warband, camp);
    // The unit is 9 steps from the capital and its camp is empty, so without the delivery it would
    // be isolated.
    ASSERT_EQ(state.unitSupplyRecord(forward).status, static_cast<std::uint8_t>(SupplyStatus::CutOff));

    findSettlement(state.settlements(), kRivalTown)->ownerPolity = kPlayer;
    state.occupations() = {OccupationRecord{
        .settlement = kRivalTown, .previousOwner = kRival, .capturedTurn = 12, .recoveryTurns = 1}};
    placeUnit(state, kPlayer, UnitKind::Warband, {4, -2});

    const CommandOutcome outcome = state.applyCommand(Command{kPlayer, EndTurnPayload{}});

    ASSERT_FALSE(outcome.rejection) << outcome.rejection->message;
    ASSERT_EQ(state.supplyCamps().size(), 1u);
    // With supply first, the stock would be 10 and the unit would have an isolation record.
    EXPECT_EQ(state.supplyCamps().front().stock, 9) << "delivered 10, then one drawn";
    EXPECT_TRUE(state.isolations().empty());
    EXPECT_TRUE(state.occupations().empty());
}

} // namespace
} // namespace tavro::test
