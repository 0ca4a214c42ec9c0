#include "Play/Diplomacy/DiplomaticDecisionRule.h"
#include "Rules/RuleFeatures.h"
#include "State/SimulationState.h"

#include <stdexcept>

namespace tavro {

namespace {

using ApplyStep = std::optional<CommandRejection> (SimulationState::*)(EntityId, EntityId);

// The command that carries out each decision with a command of its own; maintaining peace and
// continuing a war have none.
ApplyStep commandOf(DiplomaticAction action) {
    switch (action) {
    case DiplomaticAction::DeclaredWar:
        return &SimulationState::applyDeclareWar;
    case DiplomaticAction::OfferedPeace:
        return &SimulationState::applyOfferPeace;
    case DiplomaticAction::AcceptedPeace:
        return &SimulationState::applyAcceptPeace;
    case DiplomaticAction::DeclinedPeace:
        return &SimulationState::applyDeclinePeace;
    case DiplomaticAction::ProposedAccord:
        return &SimulationState::applySendEnvoy;
    case DiplomaticAction::AcceptedAccord:
        return &SimulationState::applyAcceptAccord;
    case DiplomaticAction::DeclinedAccord:
        return &SimulationState::applyDeclineAccord;
    default:
        return nullptr;
    }
}

} // namespace

void SimulationState::rivalDiplomaticTurn(EntityId rival, EntityId other) {
    // Without the memory an accepted command could not become the rule's decision.
    if (!hasExplainedDiplomacy(gameplayRevision())) {
        return;
    }
    const std::optional<DiplomaticAssessment> assessment = assessDiplomacy(rival, other);
    if (!assessment) {
        return;
    }
    const bool envoyAllowed = !validateSendEnvoy(rival, other).has_value();
    const std::uint16_t decision =
        decideDiplomaticResponse({*assessment, matchDifficulty(), matchRules().victorySet, envoyAllowed});
    const std::uint8_t action = diplomaticDecisionAction(decision);
    const std::uint8_t reason = diplomaticDecisionReason(decision);

    const ApplyStep apply = commandOf(static_cast<DiplomaticAction>(action));
    if (apply == nullptr) {
        if (recordDiplomaticDecision(rival, other, action, *assessment, reason, true)) {
            appendDomainEvent(DiplomaticDecisionEvent{0, rival, other, turnCounter(), action});
        }
        return;
    }
    // The command records the decision as a direct order; the rule's own reason then replaces it.
    const std::uint64_t sequence = nextDiplomaticDecisionSequence();
    if ((this->*apply)(rival, other)) {
        return;
    }
    DiplomaticMemory* memory = findDiplomaticMemoryRecord(diplomaticMemory(), rival, other);
    DiplomaticHistory* history =
        memory == nullptr ? nullptr
                          : (memory->lowPolity == rival ? &memory->lowHistory : &memory->highHistory);
    if (history == nullptr || !history->confirmAutomaticDecision(sequence, decision, *assessment)) {
        throw std::logic_error("accepted rival diplomacy lost its exact decision evidence");
    }
}

} // namespace tavro
