#include "Rules/RuleFeatures.h"
#include "State/SimulationState.h"

#include <limits>
#include <stdexcept>

namespace tavro {

bool SimulationState::recordDiplomaticDecision(EntityId decider, EntityId other, std::uint8_t action,
                                               const DiplomaticAssessment& evidence, std::uint8_t reason,
                                               bool automatic) {
    if (!hasExplainedDiplomacy(gameplayRevision())) {
        return false;
    }
    // A memory needs a pair of two polities; one for anything else could never be read back.
    if (decider == other || !isAuthoritativePolity(decider) || !isAuthoritativePolity(other)) {
        return false;
    }
    const bool known = findDiplomaticMemory(decider, other) != nullptr;
    DiplomaticMemory& memory = ensureDiplomaticMemory(decider, other);
    if (nextDiplomaticDecisionSequence() == std::numeric_limits<std::uint64_t>::max()) {
        throw std::overflow_error("diplomatic decision sequence exhausted");
    }
    const DiplomaticDecision decision{
        nextDiplomaticDecisionSequence(), turnCounter(), action, reason, automatic, evidence};
    DiplomaticHistory& history = memory.lowPolity == decider ? memory.lowHistory : memory.highHistory;
    if (!history.append(decision)) {
        // A memory without a decision is not a stored form; drop the one this refusal created.
        if (!known) {
            diplomaticMemory().erase(diplomaticMemory().begin() + (&memory - diplomaticMemory().data()));
        }
        return false;
    }
    ++nextDiplomaticDecisionSequence();
    return true;
}

} // namespace tavro
