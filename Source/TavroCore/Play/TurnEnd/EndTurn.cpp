/*
 * Ends a turn: validates it, runs the phases in their fixed order, moves the turn counter on, and
 * then settles diplomacy, treasuries, victory and retreats. Happiness previews made during
 * validation are carried into the settlement phase and applied there. The order matters, because
 * later steps read what earlier ones have changed.
 */
#include "Play/Rival/RivalTurns.h"
#include "Rules/EndOfTurn.h"
#include "State/SimulationState.h"

#include <stdexcept>
#include <variant>

namespace tavro {
namespace {

// Previews are matched to settlements by position, so the food turn must not add, remove or
// reorder settlements. The size check catches only a changed count. Expansion comes after the
// loop.
void runSettlementPhase(SimulationState& state, const std::vector<SettlementHappinessPreview>& happiness) {
    state.settlementFoodTurn();
    if (happiness.size() != state.settlements().size()) {
        throw std::logic_error("settlement happiness preview count drifted");
    }
    for (std::size_t i = 0; i < happiness.size(); ++i) {
        Settlement& settlement = state.settlements()[i];
        settlement.happiness = happiness[i].newHappiness;
        state.appendDomainEvent(
            HappinessChangedEvent{0, settlement.id, settlement.ownerPolity, happiness[i]});
    }
    state.recoverOccupations();
    state.expandSettlements();
    state.productionTurn();
    state.researchAdvanceTurn();
}

// A phase without a case here does nothing, though endTurn still logs it.
void runPhase(SimulationState& state, std::uint8_t phase,
              const std::vector<SettlementHappinessPreview>& happiness) {
    switch (phase) {
    case kSettlementPhase:
        runSettlementPhase(state, happiness);
        break;
    case kRivalStrategicPhase:
        rivalStrategicTurn(state);
        break;
    case kRivalMilitaryPhase:
        rivalMilitaryTurn(state);
        break;
    default:
        break;
    }
}

// A match the rival's turn ended is recorded at the new turn, with standings taken after the credit;
// its result events learn the scores only now.
void settleMatchEndedDuringTurn(SimulationState& state) {
    state.matchEndedTurn() = state.turnCounter();
    state.finalStandings() = state.computeFinalStandings();
    const GameplayRevision revision = state.gameplayRevision();
    for (DomainEvent& event : state.domainEvents()) {
        MatchResultEvent* result = std::get_if<MatchResultEvent>(&event);
        if (result == nullptr) {
            continue;
        }
        for (const FinalStanding& standing : state.finalStandings()) {
            if (standing.polity == result->winnerPolity) {
                result->winnerScore = standing.score(revision);
            } else {
                result->otherScore = standing.score(revision);
            }
        }
    }
}

// The turn's tile yields are kept while it runs, however it ends.
class TileYieldsKeptForTheTurn {
public:
    explicit TileYieldsKeptForTheTurn(const SimulationState& state) : state_(state) {
        state_.keepTileYields(true);
    }
    ~TileYieldsKeptForTheTurn() { state_.keepTileYields(false); }
    // Not copyable, since the first copy destroyed would stop the keeping while the turn still
    // runs.
    TileYieldsKeptForTheTurn(const TileYieldsKeptForTheTurn&) = delete;
    TileYieldsKeptForTheTurn& operator=(const TileYieldsKeptForTheTurn&) = delete;

private:
    const SimulationState& state_;
};

} // namespace

CommandOutcome SimulationState::endTurn() {
    const TileYieldsKeptForTheTurn keptYields(*this);
    // Happiness is judged on the settlements as they stand before the turn's food and growth, as the
    // preflight's dry run has just judged it.
    std::vector<SettlementHappinessPreview> happiness;
    // Fills happiness as well as judging the turn. A rejection returns before any phase is run or
    // logged.
    if (std::optional<CommandRejection> rejection = validateEndTurn(happiness)) {
        return CommandOutcome{std::move(rejection), 0};
    }
    // Remembered so that a match already over before this turn is not settled a second time below.
    const std::uint8_t outcomeBefore = matchOutcome();
    const std::uint64_t completedTurn = turnCounter();
    for (const std::uint8_t phase : kTurnEndPhases) {
        turnPhaseLog().push_back(TurnPhaseLogEntry{completedTurn, phase});
        runPhase(*this, phase, happiness);
    }
    // The counter moves before the credit, so when turn 7 ends its phases are logged under 7 and
    // its gold is credited under turn 8.
    turnCounter() = completedTurn + 1;
    diplomacyUpkeep();
    creditTreasuries();
    if (outcomeBefore == kMatchRunning && matchOutcome() != kMatchRunning) {
        settleMatchEndedDuringTurn(*this);
    }
    evaluateVictory(true);
    processRetreats();
    // The hash is taken last, after victory and retreats have been dealt with, and is filed under
    // the completed turn.
    turnBoundaries().push_back(TurnBoundary{completedTurn, canonicalHash()});
    return CommandOutcome{};
}

} // namespace tavro
