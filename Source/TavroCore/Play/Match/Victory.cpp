/*
 * Decides whether a skirmish has been won and records the result once. evaluateVictory runs either
 * after a capture, where only Conquest can win, or at the end of a turn, where Mastery, Wealth and
 * Score are tried in that order. It takes one set of standings, tests it, writes the outcome into
 * the state, appends the result event and then keeps the standings. An outcome other than running
 * stops later evaluations.
 */
#include "Rules/Victory.h"
#include "Play/Match/FinalStandings.h"
#include "Play/Match/SettlerParties.h"
#include "State/SimulationState.h"

#include <optional>

namespace tavro {
namespace {

struct Victory {
    EntityId winner = 0;
    VictoryCondition condition = VictoryCondition::Conquest;
};

// When several standings meet the condition, the earliest in the list wins, which is the order of
// polities() for standings from computeFinalStandings.
template <typename Met>
std::optional<Victory> firstMeeting(std::span<const FinalStanding> standings, VictoryCondition condition,
                                    Met met) {
    for (const FinalStanding& standing : standings) {
        if (met(standing)) {
            return Victory{standing.polity, condition};
        }
    }
    return std::nullopt;
}

// After a capture: the first standing holding towns where no other standing does.
std::optional<Victory> conquest(std::span<const FinalStanding> standings) {
    return firstMeeting(standings, VictoryCondition::Conquest,
                        [&](const FinalStanding& s) { return meetsConquest(standings, s); });
}

// At the end of a turn: Mastery before Wealth before Score.
std::optional<Victory> endOfTurnVictory(const SimulationState& state,
                                        std::span<const FinalStanding> standings) {
    const MatchRules& rules = state.matchRules();
    if (rules.allows(VictoryCondition::Mastery)) {
        if (auto found = firstMeeting(standings, VictoryCondition::Mastery, meetsMastery)) {
            return found;
        }
    }
    if (rules.allows(VictoryCondition::Wealth)) {
        if (auto found = firstMeeting(standings, VictoryCondition::Wealth, meetsWealth)) {
            return found;
        }
    }
    // Reaching the limit is enough: with a limit of 100, the evaluation at turn counter 100
    // already decides. Score is tried last because it names a leader whenever there are standings,
    // so testing it earlier would hide the other two.
    if (rules.allows(VictoryCondition::Score) && state.turnCounter() >= rules.turnLimit) {
        return Victory{scoreLeader(standings, rules.gameplayRevision), VictoryCondition::Score};
    }
    return std::nullopt;
}

// Reads the outcome back from the state, so evaluateVictory must store it before calling this.
MatchResultEvent matchResult(const SimulationState& state, std::span<const FinalStanding> standings,
                             const Victory& victory) {
    const GameplayRevision revision = state.gameplayRevision();
    MatchResultEvent result;
    result.matchOutcome = state.matchOutcome();
    result.playerPolity = state.playerPolity();
    result.winnerPolity = victory.winner;
    result.playerSettlerParties = countSettlerParties(state.explorers(), state.playerPolity());
    result.winningCondition = static_cast<std::uint8_t>(victory.condition);
    for (const FinalStanding& standing : standings) {
        if (standing.polity == state.playerPolity()) {
            result.playerSettlements += standing.towns;
        } else {
            result.otherSettlements += standing.towns;
        }
        if (standing.polity == victory.winner) {
            result.winnerScore = standing.score(revision);
        } else {
            result.otherScore = standing.score(revision);
        }
    }
    return result;
}

} // namespace

void SimulationState::evaluateVictory(bool endOfTurn) {
    if (!skirmish() || matchOutcome() != kMatchRunning) {
        return;
    }
    // Streaks move on before the standings are taken, because the standings copy the streak
    // length; the turn that completes a streak can then win at once. A capture does not advance
    // them, or one turn could count several times.
    if (endOfTurn && matchRules().allows(VictoryCondition::Wealth)) {
        advanceWealthStreaks();
    }
    std::vector<FinalStanding> standings = computeFinalStandings();
    // Conquest is decided by the capture itself, never by waiting for a turn to end.
    const std::optional<Victory> victory =
        endOfTurn ? endOfTurnVictory(*this, standings)
                  : (matchRules().allows(VictoryCondition::Conquest) ? conquest(standings) : std::nullopt);
    if (!victory) {
        return;
    }
    winnerPolity() = victory->winner;
    matchOutcome() = victory->winner == playerPolity() ? kMatchPlayerWon : kMatchPlayerLost;
    winningCondition() = static_cast<std::uint8_t>(victory->condition);
    matchEndedTurn() = turnCounter();
    appendDomainEvent(matchResult(*this, standings, *victory));
    // The standings are moved away last, since the event above is still built from them.
    finalStandings() = std::move(standings);
}

} // namespace tavro
