/*
 * Sends end-turn commands to prepared campaign states and checks both the preflight,
 * validateEndTurn, which refuses a turn that could not finish, and the turn itself, which logs
 * five phases and records a boundary hash. Several tests set a counter or balance so that the
 * turn's need just fits, ask the preflight, then go one step further and send the real command
 * through refusedEndTurn, which also compares the state's bytes. That pins a limit from both
 * sides. The needs are written out as sums, so a rule that appends one more event must change its
 * sum here. Broken invariants surface as exceptions, not as rejections.
 */
#include "Support/PlayStates.h"
#include "Support/ScriptedGameChecks.h"

#include "Play/TurnEnd/TurnEndPreflight.h"
#include "Rules/SettlementProjects.h"
#include "Rules/Treasury.h"
#include "State/EntityLookups.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

namespace tavro::test {
namespace {

// The counters under test are unsigned 64-bit, so a value of kMost - n leaves room for exactly n
// more steps; one step beyond kMost would wrap to 0.
constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();

// The first polity in the state issues the command, so the tests need not know its id.
CommandOutcome endTurn(SimulationState& state) {
    return state.applyCommand(Command{state.polities().front().id, EndTurnPayload{}});
}

// The refusal of an end turn, which must leave the state exactly as it was.
CommandRejection refusedEndTurn(SimulationState& state) {
    // Comparing canonical bytes catches a change in anything they encode, while the three logs are
    // checked separately for being empty. The caller must therefore pass a state whose logs are
    // still empty, as one that has already played a turn would fail here.
    const std::vector<std::uint8_t> before = state.writeCanonical();
    const CommandOutcome outcome = endTurn(state);
    EXPECT_EQ(state.writeCanonical(), before);
    EXPECT_TRUE(state.turnPhaseLog().empty());
    EXPECT_TRUE(state.turnBoundaries().empty());
    EXPECT_TRUE(state.domainEvents().empty());
    // An accepted turn has no rejection to dereference. The failure is recorded and a default
    // rejection returned, so the caller's own comparisons still run instead of reading an empty
    // optional.
    if (!outcome.rejection) {
        ADD_FAILURE() << "the end turn was accepted";
        return {};
    }
    return *outcome.rejection;
}

// Gives the first settlement of the owner by reference, so edits reach the state itself. A missing
// settlement throws, which ends the test at once instead of letting it go on with a wrong town.
Settlement& settlementOf(SimulationState& state, EntityId owner) {
    for (Settlement& settlement : state.settlements()) {
        if (settlement.ownerPolity == owner) {
            return settlement;
        }
    }
    throw std::logic_error("no settlement of the polity");
}

// Occupations that go on after this turn: their towns earn nothing, whatever the income rules.
void occupyEveryTownForFiveMoreTurns(SimulationState& state) {
    // The occupier is the other of the two polities: a town of polity 1 gets 2, and a town of
    // polity 2 gets 1. This holds for two-polity states, where no town ends up occupied by its
    // owner.
    for (const Settlement& settlement : state.settlements()) {
        state.occupations().push_back(
            OccupationRecord{settlement.id, settlement.ownerPolity == 1 ? 2u : 1u, 18, 5});
    }
}

// The phase log and the boundaries accumulate over turns. Turn 0 fills log entries 0 to 4, so turn
// 1 starts at index 5 and two turns give 10 entries.
TEST(EndTurn, TheFirstEndTurnLogsEveryPhaseAndRecordsTurnZero) {
    SimulationState state = freshTwoPolityCampaign(14, 909);
    expectDecodesToSameBytes(state);
    const CommandOutcome outcome = endTurn(state);
    EXPECT_FALSE(outcome.rejection.has_value());
    EXPECT_EQ(outcome.createdEntity, 0u);
    EXPECT_EQ(state.turnCounter(), 1u);
    const std::vector<TurnPhaseLogEntry> phases{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}};
    EXPECT_EQ(state.turnPhaseLog(), phases);
    ASSERT_EQ(state.turnBoundaries().size(), 1u);
    EXPECT_EQ(state.turnBoundaries().front().completedTurn, 0u);
    // The hash is compared with one taken after the command has returned, so nothing that enters
    // the hash may change once the boundary is recorded.
    EXPECT_EQ(state.turnBoundaries().front().stateHash, state.canonicalHash());
    expectDecodesToSameBytes(state);

    EXPECT_FALSE(endTurn(state).rejection.has_value());
    EXPECT_EQ(state.turnPhaseLog().size(), 10u);
    EXPECT_EQ(state.turnPhaseLog()[5], (TurnPhaseLogEntry{1, 0}));
    ASSERT_EQ(state.turnBoundaries().size(), 2u);
    EXPECT_EQ(state.turnBoundaries()[1].completedTurn, 1u);
    // Two completed turns must not share a hash, or the boundaries could not tell their states
    // apart.
    EXPECT_NE(state.turnBoundaries()[1].stateHash, state.turnBoundaries()[0].stateHash);
    expectDecodesToSameBytes(state);
}

class EndTurnUnderRevision : public testing::TestWithParam<GameplayRevision> {};

// The mid game stands at turn 20, so the completed turn in the log and the boundary is 20 while
// the counter moves on to 21.
TEST_P(EndTurnUnderRevision, EachSettlementGetsItsHappinessEventAndTheBoundaryHashesTheResult) {
    SimulationState state = midGameCampaign(GetParam());
    const std::uint64_t firstSequence = state.nextDomainEventSequence();
    EXPECT_FALSE(endTurn(state).rejection.has_value());
    EXPECT_EQ(state.turnCounter(), 21u);
    EXPECT_EQ(state.turnPhaseLog().size(), 5u);
    EXPECT_EQ(state.turnPhaseLog().front(), (TurnPhaseLogEntry{20, 0}));
    ASSERT_EQ(state.turnBoundaries().size(), 1u);
    EXPECT_EQ(state.turnBoundaries().front(), (TurnBoundary{20, state.canonicalHash()}));

    // The food upkeep resolves every settlement first; the happiness events follow it in one run.
    std::size_t foodEvents = 0;
    std::size_t happinessEvents = 0;
    for (const DomainEvent& event : state.domainEvents()) {
        if (std::holds_alternative<FoodResolvedEvent>(event)) {
            // A food event after the first happiness event would break the two separate runs, so
            // the happiness count must still be zero here.
            EXPECT_EQ(happinessEvents, 0u);
            ++foodEvents;
        }
        if (const auto* changed = std::get_if<HappinessChangedEvent>(&event)) {
            const Settlement* settlement = findSettlement(state.settlements(), changed->settlement);
            ASSERT_NE(settlement, nullptr);
            // Sequence numbers must run without gaps from the value read before the turn. With two
            // settlements the food events take first + 0 and first + 1, and the happiness events
            // first + 2 and first + 3. An event of another kind slipped in before them would shift
            // the numbers and fail this line.
            EXPECT_EQ(changed->sequence, firstSequence + foodEvents + happinessEvents);
            EXPECT_EQ(changed->ownerPolity, settlement->ownerPolity);
            // The preview carried by the event must agree with what was stored in the settlement,
            // since a reader of the event would otherwise show a different happiness from the
            // state.
            EXPECT_EQ(changed->preview.newHappiness, settlement->happiness);
            ++happinessEvents;
        }
    }
    EXPECT_EQ(happinessEvents, state.settlements().size());
    EXPECT_EQ(foodEvents, state.settlements().size());
    expectDecodesToSameBytes(state);
}

// The values include both sides of some rule changes: 9 and 10 for the first diplomatic decisions,
// 10 and 11 for the supply rules. 18 is the first revision with pair decisions and 20 the first
// that reserves ledger lines.
INSTANTIATE_TEST_SUITE_P(Revisions, EndTurnUnderRevision, testing::Values(1, 9, 10, 11, 18, 20, 22));

TEST(EndTurn, TheLastTurnCannotAdvance) {
    SimulationState state = midGameCampaign(22);
    // Completing this turn would need the counter to become kMost + 1, which wraps to 0.
    state.turnCounter() = kMost;
    const CommandRejection rejection = refusedEndTurn(state);
    EXPECT_EQ(rejection.reason, 2u);
    EXPECT_EQ(rejection.message, "turn counter is at its maximum of 18446744073709551615 and cannot advance");
}

TEST(EndTurn, AnEndedMatchRefusesTheEndTurn) {
    SimulationState state = midGameCampaign(22);
    state.matchOutcome() = kMatchPlayerLost;
    const CommandRejection rejection = refusedEndTurn(state);
    EXPECT_EQ(rejection.reason, 33u);
    EXPECT_EQ(rejection.message, "the skirmish has ended; start a new match to issue gameplay commands");
    // Asking the preflight directly must give the same rejection as sending the command, so
    // callers can test a turn before issuing it.
    EXPECT_EQ(state.validateEndTurn(), rejection);
}

// The mid game has two polities and no memory records: one pair decision, and one per polity.
struct DecisionRoom {
    GameplayRevision revision;
    std::uint64_t freeDecisions;
    bool refused;
};

TEST(EndTurn, TheDecisionSequenceNeedsRoomForTheRevisionsDecisions) {
    const DecisionRoom cases[] = {
        {9, 0, false},                                  // no decisions are recorded
        {10, 2, false},                                 // one per polity
        {10, 1, true},  {17, 2, false}, {18, 3, false}, // and one per pair
        {18, 2, true},  {22, 2, true},
    };
    for (const DecisionRoom& c : cases) {
        SimulationState state = midGameCampaign(c.revision);
        // The turn is allowed to bring the sequence up to kMost but not past it. Revision 18 needs
        // 1 + 2 = 3 decisions: from kMost - 3 it ends at kMost and is accepted, from kMost - 2 it
        // is refused.
        state.nextDiplomaticDecisionSequence() = kMost - c.freeDecisions;
        const std::optional<CommandRejection> rejection = state.validateEndTurn();
        EXPECT_EQ(rejection.has_value(), c.refused) << int{c.revision} << " " << c.freeDecisions;
        if (rejection) {
            EXPECT_EQ(rejection->reason, 9u);
            EXPECT_EQ(rejection->message, "diplomatic decision sequence cannot advance");
        }
    }
}

TEST(EndTurn, TheEventSequenceNeedsRoomForEveryEventTheTurnMayAppend) {
    // Revision 1: the match result of a skirmish, and each settlement's food and happiness events.
    SimulationState state = midGameCampaign(1);
    // With the two settlements of the mid game this is 1 + 2 * 2 = 5, so kMost - 5 is accepted and
    // kMost - 4 refused.
    const std::uint64_t events = 1 + 2 * state.settlements().size();
    state.nextDomainEventSequence() = kMost - events;
    // The fitting case asks the preflight alone. Playing the turn would advance the state, and the
    // refusal below needs it unplayed.
    EXPECT_EQ(state.validateEndTurn(), std::nullopt);
    state.nextDomainEventSequence() = kMost - events + 1;
    const CommandRejection rejection = refusedEndTurn(state);
    EXPECT_EQ(rejection.reason, 9u);
    EXPECT_EQ(rejection.message, "population upkeep would exhaust the domain event sequence");
}

TEST(EndTurn, TheLatestRulesReserveEventsForLedgerLinesUnitsAndDecisions) {
    SimulationState state = midGameCampaign(22);
    occupyEveryTownForFiveMoreTurns(state);
    const std::uint64_t polities = 2;
    const std::uint64_t settlements = 2;
    const std::uint64_t ledgerLines = polities + settlements;
    const std::uint64_t supplyEvents = state.units().size() + state.occupations().size();
    const std::uint64_t decisions = 1 + polities;
    // Apart from the supply events the sum is 1 + 4 + 4 + 3 = 12: the match result, the ledger
    // lines, food and happiness for two towns, and one pair decision with two polity decisions.
    // Each unit and each occupation adds one more.
    const std::uint64_t events = 1 + ledgerLines + supplyEvents + 2 * settlements + decisions;
    state.nextDomainEventSequence() = kMost - events;
    EXPECT_EQ(state.validateEndTurn(), std::nullopt);
    state.nextDomainEventSequence() = kMost - events + 1;
    EXPECT_EQ(refusedEndTurn(state).reason, 9u);
}

struct CompletingProject {
    std::uint8_t project;
    std::uint64_t entities; // that its completion creates
};

// Completion is what costs an entity id, and only for the caravan among these three. Its need is
// 1, so a next id of kMost - 1 passes and kMost is refused.
TEST(EndTurn, AProjectThatCompletesAndCreatesAnEntityNeedsRoomInTheEntitySequence) {
    const CompletingProject cases[] = {
        {static_cast<std::uint8_t>(SettlementProject::SupplyCaravan), 1},
        {static_cast<std::uint8_t>(SettlementProject::Storehouse), 0},
        {static_cast<std::uint8_t>(SettlementProject::Market), 0},
    };
    for (const CompletingProject& c : cases) {
        SimulationState state = midGameCampaign(22);
        Settlement& capital = settlementOf(state, 1);
        capital.project = c.project;
        // One point short of the cost, so that this turn's production finishes the project.
        capital.projectProgress = projectProductionCost(c.project) - 1;
        state.nextEntityId() = kMost - c.entities;
        EXPECT_EQ(state.validateEndTurn(), std::nullopt) << int{c.project};
        // With no entity to create, even a next id of kMost is accepted. There is no refusal to
        // try, because kMost - 0 + 1 would wrap to 0.
        if (c.entities == 0) {
            continue;
        }
        state.nextEntityId() = kMost - c.entities + 1;
        const CommandRejection rejection = refusedEndTurn(state);
        EXPECT_EQ(rejection.reason, 10u);
        EXPECT_EQ(rejection.message, "settlement expansion would exhaust the entity sequence");
    }
}

// Revision 1 needs 5 events without a completion and 6 with one. The refusal at kMost - 5
// therefore comes from the completion's event alone, as the same value is accepted when no project
// finishes.
TEST(EndTurn, ACompletionAlsoNeedsItsEvent) {
    SimulationState state = midGameCampaign(1);
    Settlement& capital = settlementOf(state, 1);
    capital.project = static_cast<std::uint8_t>(SettlementProject::Monument);
    capital.projectProgress = projectProductionCost(capital.project) - 1;
    const std::uint64_t events = 1 + 2 * state.settlements().size() + 1;
    state.nextDomainEventSequence() = kMost - events;
    EXPECT_EQ(state.validateEndTurn(), std::nullopt);
    state.nextDomainEventSequence() = kMost - events + 1;
    EXPECT_EQ(refusedEndTurn(state).reason, 9u);
}

TEST(EndTurn, TradeGoldThatWouldOverflowABalanceRefusesTheTurn) {
    SimulationState state = midGameCampaign(22);
    // Occupied towns bring in nothing, which leaves the trade gold as the income that can overflow
    // the balance.
    occupyEveryTownForFiveMoreTurns(state);
    DiplomaticRelation& relation = state.diplomaticRelations().front();
    // Resetting the relation first clears whatever the mid game had stored in it, including gold
    // already settled, so the amount due follows from the opening turn alone: 21 - 10 = 11.
    relation = DiplomaticRelation{};
    relation.lowPolity = 1;
    relation.highPolity = 2;
    relation.tradeOpenedTurn = 10;
    relation.tradeOpeningPolity = 1;
    // Trade up to turn 21 earns 11 gold, none of it settled yet.
    TreasuryAccount& account = *findTreasuryAccount(state.treasuryAccounts(), 2);
    // Adding 11 brings the balance to exactly kMost, which still fits; starting from kMost - 10 it
    // would pass the end by one.
    account.balance = kMost - 11;
    EXPECT_EQ(state.validateEndTurn(), std::nullopt);
    account.balance = kMost - 10;
    const CommandRejection rejection = refusedEndTurn(state);
    EXPECT_EQ(rejection.reason, 53u);
    EXPECT_EQ(rejection.message, "completed-turn local commerce income would overflow");
}

TEST(EndTurn, MarketGoldThatWouldOverflowItsTallyRefusesTheTurn) {
    SimulationState state = midGameCampaign(22);
    Settlement& capital = settlementOf(state, 1);
    // The marker is set by hand, so the Market counts as already standing and no project has to
    // finish.
    capital.marketMarker = true;
    // 150 people give a Market 3 gold.
    TreasuryAccount& account = *findTreasuryAccount(state.treasuryAccounts(), 1);
    // The limit under test is the running tally of market gold, which can overflow on its own
    // whatever the balance is.
    account.marketGoldEarned = kMost - 3;
    EXPECT_EQ(state.validateEndTurn(), std::nullopt);
    account.marketGoldEarned = kMost - 2;
    const CommandRejection rejection = refusedEndTurn(state);
    EXPECT_EQ(rejection.reason, 53u);
    EXPECT_EQ(rejection.message, "completed-turn treasury income would overflow");
}

TEST(EndTurn, AMarketCompletedThisTurnAlreadyCountsForTheCredit) {
    SimulationState state = midGameCampaign(22);
    Settlement& capital = settlementOf(state, 1);
    capital.project = static_cast<std::uint8_t>(SettlementProject::Market);
    capital.projectProgress = projectProductionCost(capital.project) - 1;
    // The town has no Market before this turn. The tally has room for 2 gold and the new Market
    // gives 3, so the refusal shows that the preflight counts projects finishing in the same turn.
    findTreasuryAccount(state.treasuryAccounts(), 1)->marketGoldEarned = kMost - 2;
    EXPECT_EQ(refusedEndTurn(state).message, "completed-turn treasury income would overflow");
}

TEST(EndTurn, TheJournalKeepsRoomBesideTheLinesAlreadyWritten) {
    static_assert(kMostTreasuryLedgerLines == 0x333333333333333);
    // Four lines are left: a request for 4 fills the journal exactly and is accepted, a request
    // for 5 is refused.
    EXPECT_EQ(checkJournalCapacity(kMostTreasuryLedgerLines - 4, 4), std::nullopt);
    const std::optional<CommandRejection> rejection = checkJournalCapacity(kMostTreasuryLedgerLines - 4, 5);
    ASSERT_TRUE(rejection.has_value());
    EXPECT_EQ(rejection->reason, 53u);
    EXPECT_EQ(rejection->message, "Supply purchases would exhaust journal capacity.");
    EXPECT_TRUE(checkJournalCapacity(kMostTreasuryLedgerLines, 1).has_value());
    // A full journal does not block a turn that writes no lines.
    EXPECT_EQ(checkJournalCapacity(kMostTreasuryLedgerLines, 0), std::nullopt);
}

struct LedgerReserve {
    GameplayRevision revision;
    std::uint64_t lines; // for 2 polities, 3 settlements and 4 caravans
};

TEST(EndTurn, TheLedgerLinesReservedFollowTheRevision) {
    // Nothing is reserved before revision 20, which brings one line per polity and one per pairing
    // of settlement and caravan: 2 + 12 = 14. Revision 21 adds one per settlement, giving 17.
    const LedgerReserve cases[] = {{19, 0}, {20, 2 + 3 * 4}, {21, 2 + 3 + 3 * 4}, {22, 2 + 3 + 3 * 4}};
    for (const LedgerReserve& c : cases) {
        EXPECT_EQ(turnLedgerLineReserve(c.revision, 2, 3, 4), c.lines) << int{c.revision};
    }
}

// Returns the text of the exception. If the preflight returns normally, even with a rejection, the
// marker text makes the comparison fail with a readable message.
std::string preflightFailure(SimulationState& state) {
    try {
        state.validateEndTurn();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "<no failure>";
}

// Each half starts from a fresh state with a single defect, so the message can be tied to it.
// These are states that play should not produce, hence an exception and not a refusal for the
// player.
TEST(EndTurn, ASettlementThatLostWhatTheTurnNeedsIsABrokenInvariant) {
    SimulationState withoutPopulation = midGameCampaign(22);
    std::erase_if(withoutPopulation.populationGroups(),
                  [](const PopulationGroup& group) { return group.associatedSettlement == 3; });
    EXPECT_EQ(preflightFailure(withoutPopulation), "settlement event preflight lacks associated population");

    SimulationState withoutOwner = midGameCampaign(22);
    // No polity has the id 77, so looking up the owner finds nothing.
    settlementOf(withoutOwner, 2).ownerPolity = 77;
    EXPECT_EQ(preflightFailure(withoutOwner), "settlement event preflight lost its owning polity");
}

} // namespace
} // namespace tavro::test
