#include "Play/Rival/RivalTurns.h"
#include "Play/Settlements/FarmClaims.h"
#include "Rules/EndOfTurn.h"
#include "State/SimulationState.h"

#include <stdexcept>
#include <variant>

namespace tavro {
namespace {

// Happiness is judged on the settlements as they stood before the turn's food and growth.
std::vector<SettlementHappinessPreview> happinessBeforeTheTurn(const SimulationState& state) {
    std::vector<SettlementHappinessPreview> previews;
    previews.reserve(state.settlements().size());
    const FarmClaims claims = state.farmClaims();
    for (const Settlement& settlement : state.settlements()) {
        std::optional<SettlementHappinessPreview> preview =
            state.previewSettlementHappiness(settlement.id, claims);
        if (!preview) {
            throw std::logic_error("settlement happiness upkeep lost its preview");
        }
        previews.push_back(*preview);
    }
    return previews;
}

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

} // namespace

CommandOutcome SimulationState::endTurn() {
    if (std::optional<CommandRejection> rejection = validateEndTurn()) {
        return CommandOutcome{std::move(rejection), 0};
    }
    const std::uint8_t outcomeBefore = matchOutcome();
    const std::vector<SettlementHappinessPreview> happiness = happinessBeforeTheTurn(*this);
    const std::uint64_t completedTurn = turnCounter();
    for (const std::uint8_t phase : kTurnEndPhases) {
        turnPhaseLog().push_back(TurnPhaseLogEntry{completedTurn, phase});
        runPhase(*this, phase, happiness);
    }
    turnCounter() = completedTurn + 1;
    diplomacyUpkeep();
    creditTreasuries();
    if (outcomeBefore == kMatchRunning && matchOutcome() != kMatchRunning) {
        settleMatchEndedDuringTurn(*this);
    }
    evaluateVictory(true);
    processRetreats();
    turnBoundaries().push_back(TurnBoundary{completedTurn, canonicalHash()});
    return CommandOutcome{};
}

} // namespace tavro
