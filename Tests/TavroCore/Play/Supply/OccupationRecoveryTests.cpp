/*
 * Steps a captured town through its recovery, one recoverOccupations call per upkeep, and checks
 * which upkeeps count. Each test starts from occupiedTown, where the player owns the rival's town
 * and the record still has all its recovery turns. A garrisoned upkeep takes one turn off; when
 * the last is gone, the record is removed and one OccupationEvent is emitted. Upkeeps without a
 * garrison pause the count and do not reset it.
 */
#include "Play/Supply/SupplyBoard.h"

#include "Support/ScriptedGameChecks.h"

#include "State/EntityLookups.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace tavro::test {
namespace {

constexpr HexCoord kRivalTownHex{4, -2};

// The player holds the rival's town, captured on turn 10, with the whole recovery ahead.
SimulationState occupiedTown(GameplayRevision revision) {
    SimulationState state = supplyBoard(revision);
    // Owner and record are set together: the garrison is judged by the present owner, while the
    // record keeps the previous one for the closing event.
    findSettlement(state.settlements(), kRivalTown)->ownerPolity = kPlayer;
    state.occupations() = {OccupationRecord{.settlement = kRivalTown,
                                            .previousOwner = kRival,
                                            .capturedTurn = 10,
                                            .recoveryTurns = kRecoveryTurnsAfterCapture}};
    return state;
}

std::vector<OccupationEvent> occupationEvents(const SimulationState& state) {
    std::vector<OccupationEvent> events;
    for (const DomainEvent& event : state.domainEvents()) {
        if (const auto* occupation = std::get_if<OccupationEvent>(&event)) {
            events.push_back(*occupation);
        }
    }
    return events;
}

struct RecoveryCase {
    const char* name;
    // True where the garrison stands in the town. The list has to end on the upkeep that completes
    // the recovery, or the test fails.
    std::vector<bool> garrisoned; // per upkeep
};

class OccupationRecovery : public ::testing::TestWithParam<RecoveryCase> {};

TEST_P(OccupationRecovery, EndsAtTheEighthGarrisonedUpkeep) {
    const RecoveryCase& c = GetParam();
    SimulationState state = occupiedTown(22);
    const EntityId garrison = placeUnit(state, kPlayer, UnitKind::Warband, kRivalTownHex);
    expectDecodesToSameBytes(state);

    std::uint8_t held = 0;
    for (std::size_t upkeep = 0; upkeep < c.garrisoned.size(); ++upkeep) {
        findUnit(state.units(), garrison)->location = c.garrisoned[upkeep] ? kRivalTownHex : HexCoord{2, 0};
        // Read before the call, since the closing event takes the next free number.
        const std::uint64_t sequence = state.nextDomainEventSequence();
        state.recoverOccupations();
        held += c.garrisoned[upkeep] ? 1 : 0;
        expectDecodesToSameBytes(state);
        // Until the eighth garrisoned upkeep the record stays, with 8 less held turns to go: after
        // three it shows 5, and two upkeeps away leave it at 5.
        if (held < kRecoveryTurnsAfterCapture) {
            ASSERT_EQ(state.occupations().size(), 1u) << "upkeep " << upkeep + 1;
            EXPECT_EQ(state.occupations().front().recoveryTurns, kRecoveryTurnsAfterCapture - held);
            EXPECT_TRUE(occupationEvents(state).empty());
            continue;
        }
        EXPECT_EQ(upkeep + 1, c.garrisoned.size()) << "recovered early";
        EXPECT_TRUE(state.occupations().empty());
        ASSERT_EQ(occupationEvents(state).size(), 1u);
        EXPECT_EQ(occupationEvents(state).front(), (OccupationEvent{.sequence = sequence,
                                                                    .settlement = kRivalTown,
                                                                    .ownerPolity = kPlayer,
                                                                    .location = kRivalTownHex,
                                                                    .phase = 1,
                                                                    .previousOwner = kRival,
                                                                    .recoveryTurns = 0,
                                                                    .garrisoned = 1,
                                                                    .productionPercent = 100,
                                                                    .happinessPenalty = 0}));
    }
    // A list with too few garrisoned upkeeps would take the continue on each pass; this check
    // catches it.
    EXPECT_TRUE(state.occupations().empty());
}

// The parentheses make eight true entries, where braces would list the elements. In the second
// case three upkeeps, two away and five more bring the eighth garrisoned one at upkeep ten. The
// names go into the test names, which GoogleTest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(OccupationRecovery, OccupationRecovery,
                         ::testing::Values(RecoveryCase{"GarrisonedThroughout", std::vector<bool>(8, true)},
                                           RecoveryCase{"GarrisonAwayTwoUpkeeps",
                                                        {true, true, true, false, false, true, true, true,
                                                         true, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GarrisonCase {
    const char* name;
    EntityId owner;
    UnitKind kind;
    bool garrisons;
};

class Garrisons : public ::testing::TestWithParam<GarrisonCase> {};

TEST_P(Garrisons, AreTheOwnersLandForcesOnly) {
    const GarrisonCase& c = GetParam();
    SimulationState state = occupiedTown(22);
    // A coastal town, so that a ship can lie in it.
    findSettlement(state.settlements(), kRivalTown)->location = {10, 0};
    placeUnit(state, c.owner, c.kind, {10, 0});

    state.recoverOccupations();

    // The query and the countdown have to agree: the record drops to 7 for the player's warband
    // and stays at 8 for the galley and the foreign warband.
    EXPECT_EQ(state.isSettlementGarrisoned(kRivalTown), c.garrisons);
    ASSERT_EQ(state.occupations().size(), 1u);
    EXPECT_EQ(state.occupations().front().recoveryTurns, kRecoveryTurnsAfterCapture - (c.garrisons ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(OccupationRecovery, Garrisons,
                         ::testing::Values(GarrisonCase{"OwnWarband", kPlayer, UnitKind::Warband, true},
                                           GarrisonCase{"OwnGalley", kPlayer, UnitKind::WarGalley, false},
                                           GarrisonCase{"ForeignWarband", kRival, UnitKind::Warband, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OccupationRecovery, LeavesRecordsOfVanishedTownsAndActsOnlyUnderItsRevisions) {
    SimulationState state = occupiedTown(22);
    placeUnit(state, kPlayer, UnitKind::Warband, kRivalTownHex);
    // Settlement 2 plays the vanished town. Its record has 1 turn left, so a single counted upkeep
    // would end it, and it goes in front to show that passing over it does not keep the next
    // record from dropping to 7.
    state.occupations().insert(
        state.occupations().begin(),
        OccupationRecord{.settlement = 2, .previousOwner = kRival, .recoveryTurns = 1});
    state.recoverOccupations();
    ASSERT_EQ(state.occupations().size(), 2u);
    EXPECT_EQ(state.occupations()[0].recoveryTurns, 1);
    EXPECT_EQ(state.occupations()[1].recoveryTurns, kRecoveryTurnsAfterCapture - 1);

    // Under revision 10 even a garrisoned upkeep leaves the full count in place.
    SimulationState early = occupiedTown(10);
    placeUnit(early, kPlayer, UnitKind::Warband, kRivalTownHex);
    early.recoverOccupations();
    EXPECT_EQ(early.occupations().front().recoveryTurns, kRecoveryTurnsAfterCapture);
}

} // namespace
} // namespace tavro::test
