/*
 * Plays a two-polity skirmish up to the moment a victory condition is met and checks who wins, on
 * which turn and what gets recorded. The tests set rules, balances, arts or town owners directly
 * in the state, then either end the turn through a command or call the victory evaluation itself.
 * The helpers expectDecided and expectRunning compare the whole recorded result, so a condition
 * that fires too early or twice is caught. Wealth streaks carry over from turn to turn, which
 * makes the order of turn ends matter in those tests.
 */
#include "Support/PlayStates.h"
#include "Support/ScriptedGameChecks.h"

#include "Commands/Command.h"
#include "Play/Match/FinalStandings.h"
#include "Rules/Arts.h"
#include "Rules/RivalStrategy.h"
#include "Rules/Victory.h"
#include "State/EntityLookups.h"

#include "Rules/RivalStrategy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>
#include <vector>

namespace tavro::test {
namespace {

constexpr EntityId kPlayer = 1;
constexpr EntityId kRival = 2;
constexpr EntityId kCapital = 3;
constexpr EntityId kRivalTown = 4;

// The conditions are single flags, so their bytes can be joined with | into a victory set, and the
// same byte names the winning condition in the result.
constexpr std::uint8_t bit(VictoryCondition condition) {
    return static_cast<std::uint8_t>(condition);
}

// The codec fixtures' skirmish on turn 20 under the victory set and turn limit.
SimulationState skirmish(std::uint8_t victorySet, std::uint32_t turnLimit = 0) {
    // Revision 22 is also the one passed to score and scoreLeader below, so these must change
    // together or the expected scores follow another formula.
    SimulationState state = midGameCampaign(22);
    state.matchRules().victorySet = victorySet;
    state.matchRules().turnLimit = turnLimit;
    return state;
}

// A balance earned at market, so that the stored state can account for it; markets have had time enough
// to earn it from turn 40.
void setBalance(SimulationState& state, EntityId polity, std::uint64_t balance) {
    TreasuryAccount& account = *findTreasuryAccount(state.treasuryAccounts(), polity);
    account.balance = balance;
    // Taking the larger value keeps the earnings at or above the balance without lowering them:
    // setting a balance of 0 leaves earlier earnings in place.
    account.marketGoldEarned = std::max(account.marketGoldEarned, balance);
}
constexpr std::uint64_t kWealthyTurn = 40;

void endTurn(SimulationState& state) {
    // A fatal assertion in a helper leaves the helper alone, so the calling test carries on after
    // a refused command and its own checks report the rest.
    ASSERT_FALSE(state.applyCommand(Command{kPlayer, EndTurnPayload{}}).rejection);
    expectDecodesToSameBytes(state);
}

std::vector<MatchResultEvent> matchResults(const SimulationState& state) {
    std::vector<MatchResultEvent> results;
    for (const DomainEvent& event : state.domainEvents()) {
        if (const MatchResultEvent* result = std::get_if<MatchResultEvent>(&event)) {
            results.push_back(*result);
        }
    }
    return results;
}

std::uint8_t streakOf(const SimulationState& state, EntityId polity) {
    for (const WealthStreak& streak : state.wealthStreaks()) {
        if (streak.polity == polity) {
            return streak.wealthTurns;
        }
    }
    // The value 0xFF stands for a polity without a streak record, so a missing record cannot pass
    // for a streak of 0.
    return 0xFF;
}

// The recorded end: outcome, winner, condition, turn, the standings of that moment and one result event.
void expectDecided(const SimulationState& state, EntityId winner, VictoryCondition condition,
                   std::uint64_t endedTurn) {
    // The outcome is told from the player's side, so a win by the rival is recorded as the
    // player's loss.
    EXPECT_EQ(state.matchOutcome(), winner == kPlayer ? kMatchPlayerWon : kMatchPlayerLost);
    EXPECT_EQ(state.winnerPolity(), winner);
    EXPECT_EQ(state.winningCondition(), bit(condition));
    EXPECT_EQ(state.matchEndedTurn(), endedTurn);
    // The stored standings are compared with freshly computed ones, so this helper must run before
    // the state changes again.
    EXPECT_EQ(state.finalStandings(), state.computeFinalStandings());
    const std::vector<MatchResultEvent> results = matchResults(state);
    ASSERT_EQ(results.size(), 1u);
    const MatchResultEvent& result = results[0];
    EXPECT_EQ(result.matchOutcome, state.matchOutcome());
    EXPECT_EQ(result.playerPolity, kPlayer);
    EXPECT_EQ(result.winnerPolity, winner);
    EXPECT_EQ(result.winningCondition, bit(condition));
    ASSERT_EQ(state.finalStandings().size(), 2u);
    const FinalStanding& player = state.finalStandings()[0];
    const FinalStanding& rival = state.finalStandings()[1];
    EXPECT_EQ(result.playerSettlements, player.towns);
    EXPECT_EQ(result.otherSettlements, rival.towns);
    EXPECT_EQ(result.playerSettlerParties, 1u); // the fixture's band of settlers on the move
    // The event lists settlements as player and other, but scores as winner and other, so the two
    // standings have to be swapped when the rival wins.
    const FinalStanding& winning = winner == kPlayer ? player : rival;
    const FinalStanding& other = winner == kPlayer ? rival : player;
    EXPECT_EQ(result.winnerScore, winning.score(22));
    EXPECT_EQ(result.otherScore, other.score(22));
}

void expectRunning(const SimulationState& state) {
    EXPECT_EQ(state.matchOutcome(), kMatchRunning);
    EXPECT_EQ(state.winnerPolity(), 0u);
    EXPECT_EQ(state.winningCondition(), 0u);
    EXPECT_TRUE(state.finalStandings().empty());
    EXPECT_TRUE(matchResults(state).empty());
}

TEST(Victory, EqualScoresAtTheTurnLimitGoToThePlayer) {
    SimulationState state = skirmish(bit(VictoryCondition::Conquest) | bit(VictoryCondition::Score), 150);
    // One turn end moves the counter from 149 to the limit of 150, where the score is compared.
    state.turnCounter() = 149;
    // The rival's town made the capital's size, and neither side with gold or arts beyond the hearth.
    Settlement& rivalTown = *findSettlement(state.settlements(), kRivalTown);
    const Settlement& capital = *findSettlement(state.settlements(), kCapital);
    rivalTown.population = capital.population;
    rivalTown.defense = capital.defense;
    // The founding group has to grow with the town, so that the population of the groups still
    // agrees with that of the settlement when the state is encoded.
    findFoundingGroup(state.populationGroups(), kRivalTown)->size = capital.population;
    setBalance(state, kPlayer, 0);
    findResearchState(state.researchStates(), kRival)->masteredArts = artBit(kTheHearthArt);
    expectDecodesToSameBytes(state);

    endTurn(state);
    expectDecided(state, kPlayer, VictoryCondition::Score, 150);
    const MatchResultEvent result = matchResults(state).front();
    EXPECT_EQ(result.winnerScore, result.otherScore);
    // A score above zero shows that the tie is between real scores and not between two empty ones.
    EXPECT_GT(result.winnerScore, 0u);
}

TEST(Victory, TheTurnLimitDecidesNothingWithoutScore) {
    SimulationState state = skirmish(bit(VictoryCondition::Conquest), 150);
    state.turnCounter() = 149;
    endTurn(state);
    ASSERT_EQ(state.turnCounter(), 150u);
    expectRunning(state);
    // A second turn end goes past the limit, so the match must not be decided late either.
    endTurn(state);
    expectRunning(state);
}

TEST(Victory, TheScoreLeaderWinsAtTheTurnLimitAndNotBefore) {
    SimulationState state = skirmish(bit(VictoryCondition::Score), 150);
    // Starting two turns short gives one turn end at 149 that must decide nothing and one at 150
    // that must.
    state.turnCounter() = 148;
    endTurn(state);
    expectRunning(state);
    endTurn(state);
    // The rival's larger town and its second art outweigh the player's twenty gold.
    expectDecided(state, kRival, VictoryCondition::Score, 150);
    EXPECT_EQ(scoreLeader(state.finalStandings(), 22), kRival);
}

TEST(Victory, FiveHundredGoldKeepsTheStreakAndTheTenthTurnWins) {
    SimulationState state = skirmish(bit(VictoryCondition::Wealth) | bit(VictoryCondition::Conquest));
    state.turnCounter() = kWealthyTurn;
    setBalance(state, kPlayer, kWealthVictoryBalance);
    // The rival's own turn may pay for a change of focus; a little more keeps it at the Wealth balance.
    setBalance(state, kRival, kWealthVictoryBalance + kRivalFocusChangeReserve);
    expectDecodesToSameBytes(state);
    // The loop covers the turn ends before the winning one. The player's streak equals the turn
    // number throughout, while the rival's runs 1, 2, 3 and then stays at 0 from the fourth turn
    // on.
    for (std::uint8_t turn = 1; turn < kWealthStreakTarget; ++turn) {
        if (turn == 4) {
            // The rival spends below the Wealth balance, by more than its local commerce earns back
            // before the tenth turn; the streak it had breaks at the next check.
            const std::uint64_t earnedBack = kWealthStreakTarget * state.localCommerceIncome(kRival);
            // Even after a full streak's worth of commerce the rival ends one gold short of the
            // Wealth balance, so its streak cannot start again within this test.
            setBalance(state, kRival, kWealthVictoryBalance - 1 - earnedBack);
        }
        endTurn(state);
        EXPECT_EQ(streakOf(state, kPlayer), turn);
        EXPECT_EQ(streakOf(state, kRival), turn < 4 ? turn : 0);
        expectRunning(state);
    }
    // Read before the last turn end, because the match is recorded as ending on the turn that this
    // command begins.
    const std::uint64_t tenthTurn = state.turnCounter() + 1;
    endTurn(state);
    EXPECT_EQ(streakOf(state, kPlayer), kWealthStreakTarget);
    expectDecided(state, kPlayer, VictoryCondition::Wealth, tenthTurn);
    EXPECT_EQ(state.finalStandings()[0].wealthTurns, kWealthStreakTarget);
}

TEST(Victory, StreaksAreNotKeptWithoutTheWealthVictory) {
    SimulationState state = skirmish(bit(VictoryCondition::Conquest));
    state.turnCounter() = kWealthyTurn;
    // The balance would be enough for a streak, so the 0 below comes from the victory set alone.
    setBalance(state, kPlayer, kWealthVictoryBalance);
    endTurn(state);
    EXPECT_EQ(streakOf(state, kPlayer), 0u);
}

TEST(Victory, MasteryIsTestedBeforeWealth) {
    SimulationState state = skirmish(bit(VictoryCondition::Mastery) | bit(VictoryCondition::Wealth));
    state.matchRules().finalEra = 1;
    state.turnCounter() = kWealthyTurn;
    setBalance(state, kPlayer, kWealthVictoryBalance);
    // Both conditions come due at the same turn end: the player is one turn short of the streak
    // target and the rival already holds the arts of the final era.
    state.wealthStreaks()[0].wealthTurns = kWealthStreakTarget - 1;
    findResearchState(state.researchStates(), kRival)->masteredArts = artsThrough(lastArtOfEra(1));
    expectDecodesToSameBytes(state);
    endTurn(state);
    // The streak still reaches its target, so the player's Wealth condition was met as well and
    // the order of the tests gave the win to Mastery.
    EXPECT_EQ(streakOf(state, kPlayer), kWealthStreakTarget);
    expectDecided(state, kRival, VictoryCondition::Mastery, kWealthyTurn + 1);
    EXPECT_EQ(state.finalStandings()[1].eraArts, kMasteryEraArts);
}

TEST(Victory, TakingTheLastTownWinsByConquestAtOnceButNeverAtTheEndOfTurn) {
    struct Capture {
        EntityId town;
        EntityId taker;
    };
    for (const Capture capture : {Capture{kRivalTown, kPlayer}, Capture{kCapital, kRival}}) {
        SimulationState state = skirmish(bit(VictoryCondition::Conquest));
        findSettlement(state.settlements(), capture.town)->ownerPolity = capture.taker;
        // The argument marks an evaluation at the end of a turn, where conquest is not considered.
        // The same state passed with false is decided at once, still on turn 20.
        state.evaluateVictory(true);
        expectRunning(state);
        state.evaluateVictory(false);
        expectDecided(state, capture.taker, VictoryCondition::Conquest, 20);
        expectDecodesToSameBytes(state);
        const MatchResultEvent result = matchResults(state).front();
        // The taker holds both towns and the loser none, so the sum is 2 whichever side won.
        EXPECT_EQ(result.playerSettlements + result.otherSettlements, 2u);
        // Decided is final.
        const std::vector<std::uint8_t> decided = state.writeCanonical();
        state.evaluateVictory(false);
        EXPECT_EQ(state.writeCanonical(), decided);
        EXPECT_EQ(matchResults(state).size(), 1u);
    }
}

TEST(Victory, NoTownsOrNoConquestInTheSetMeansNoConquest) {
    SimulationState empty = skirmish(bit(VictoryCondition::Conquest));
    // With no towns at all neither side is the sole holder, so an empty map must not count as a
    // conquest.
    empty.settlements().clear();
    empty.evaluateVictory(false);
    expectRunning(empty);

    SimulationState withoutConquest = skirmish(bit(VictoryCondition::Wealth));
    findSettlement(withoutConquest.settlements(), kRivalTown)->ownerPolity = kPlayer;
    withoutConquest.evaluateVictory(false);
    expectRunning(withoutConquest);
}

// Reaching the turn limit and then handing over the last town tries both the Score and the capture
// path on a match that is not a skirmish.
TEST(Victory, AMatchWithoutTheSkirmishMarkerIsNeverDecided) {
    SimulationState state = skirmish(bit(VictoryCondition::Score), 150);
    state.skirmish() = false;
    state.playerPolity() = 0;
    state.turnCounter() = 149;
    endTurn(state);
    expectRunning(state);
    findSettlement(state.settlements(), kRivalTown)->ownerPolity = kPlayer;
    state.evaluateVictory(false);
    expectRunning(state);
}

TEST(WealthStreaks, SpendingBreaksOnlyTheStreaksBelowTheBalanceWhateverTheVictorySet) {
    SimulationState state = skirmish(bit(VictoryCondition::Conquest));
    state.wealthStreaks() = {WealthStreak{kPlayer, 4}, WealthStreak{kRival, 4}};
    setBalance(state, kPlayer, kWealthVictoryBalance);
    setBalance(state, kRival, kWealthVictoryBalance - 1);
    // Called directly, without a turn end. A balance exactly at the threshold keeps its streak of
    // 4, one gold less drops it to 0, and the missing Wealth condition makes no difference.
    state.resetLapsedWealthStreaks();
    EXPECT_EQ(streakOf(state, kPlayer), 4u);
    EXPECT_EQ(streakOf(state, kRival), 0u);
    EXPECT_EQ(state.treasuryBalance(kPlayer), kWealthVictoryBalance);
    // A polity without an account reads as a balance of 0.
    EXPECT_EQ(state.treasuryBalance(99), 0u);
}

} // namespace
} // namespace tavro::test
