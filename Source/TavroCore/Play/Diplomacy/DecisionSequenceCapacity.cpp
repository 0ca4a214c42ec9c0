#include "Rules/RejectionReasons.h"
#include "Rules/RuleFeatures.h"
#include "State/SimulationState.h"

#include <limits>

namespace tavro {

// Without explained diplomacy no decision is ever recorded, so the sequence never needs room.
std::optional<CommandRejection>
SimulationState::checkDecisionSequenceCapacity(std::uint64_t decisions) const {
    if (!hasExplainedDiplomacy(gameplayRevision())) {
        return std::nullopt;
    }
    if (decisions <= std::numeric_limits<std::uint64_t>::max() - nextDiplomaticDecisionSequence()) {
        return std::nullopt;
    }
    return CommandRejection{kRejectSequenceExhausted, "diplomatic decision sequence cannot advance"};
}

} // namespace tavro
