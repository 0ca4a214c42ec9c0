#pragma once

#include "Rules/CommandRejection.h"
#include "Rules/Diplomacy.h"
#include "Rules/RuleFeatures.h"
#include "State/DiplomaticMemory.h"
#include "State/SimulationState.h"

#include <optional>

namespace tavro {

// The two checks that open the war, peace and envoy validators: the match guard, then room for the one
// decision the command records.
inline std::optional<CommandRejection> checkDiplomacyCommandGuards(const SimulationState& state) {
    if (std::optional<CommandRejection> rejection = state.checkMatchGuard()) {
        return rejection;
    }
    return state.checkDecisionSequenceCapacity(1);
}

// The evidence a command's decision is recorded with, taken before the command changes anything; none
// without explained diplomacy.
inline std::optional<DiplomaticAssessment> assessBeforeDecision(const SimulationState& state, EntityId own,
                                                                EntityId other) {
    if (!hasExplainedDiplomacy(state.gameplayRevision())) {
        return std::nullopt;
    }
    return state.assessDiplomacy(own, other);
}

// A command's decision is a direct order. Peoples without an assessment have no memory to record it in,
// and an empty memory record would make the state unreadable, so nothing is recorded for them.
inline void recordDirectOrder(SimulationState& state, EntityId decider, EntityId other,
                              DiplomaticAction action, const std::optional<DiplomaticAssessment>& evidence) {
    if (!evidence) {
        return;
    }
    state.recordDiplomaticDecision(decider, other, static_cast<std::uint8_t>(action), *evidence,
                                   static_cast<std::uint8_t>(DiplomaticReason::DirectOrder), false);
}

// The side of the pair's memory that belongs to the polity.
inline std::uint64_t& envoyRetryTurnOf(DiplomaticMemory& memory, EntityId polity) {
    return polity == memory.lowPolity ? memory.lowEnvoyRetryTurn : memory.highEnvoyRetryTurn;
}
inline std::uint64_t envoyRetryTurnOf(const DiplomaticMemory& memory, EntityId polity) {
    return polity == memory.lowPolity ? memory.lowEnvoyRetryTurn : memory.highEnvoyRetryTurn;
}
inline std::uint64_t& peaceRetryTurnOf(DiplomaticMemory& memory, EntityId polity) {
    return polity == memory.lowPolity ? memory.lowPeaceRetryTurn : memory.highPeaceRetryTurn;
}
inline std::uint64_t peaceRetryTurnOf(const DiplomaticMemory& memory, EntityId polity) {
    return polity == memory.lowPolity ? memory.lowPeaceRetryTurn : memory.highPeaceRetryTurn;
}

// The envoy proposal of the pair that can still be answered, or none.
inline const DiplomaticMemory* activeEnvoyProposal(const SimulationState& state, EntityId a, EntityId b) {
    const DiplomaticMemory* memory = state.findDiplomaticMemory(a, b);
    if (memory == nullptr || memory->envoyProposer == 0 || state.areAtWar(a, b) ||
        memory->envoyProposalTurn > state.turnCounter() ||
        state.turnCounter() - memory->envoyProposalTurn >= kEnvoyProposalLifetime) {
        return nullptr;
    }
    return memory;
}

} // namespace tavro
