/*
 * Refuses gameplay commands once the match has an outcome, unless the player has chosen to
 * continue; applyMoveExplorer asks it before planning.
 */
#include "Rules/RejectionReasons.h"
#include "State/SimulationState.h"

namespace tavro {

std::optional<CommandRejection> SimulationState::checkMatchGuard() const {
    if (matchOutcome() != kMatchRunning && !continuationActive()) {
        return CommandRejection{kRejectMatchEnded,
                                "the skirmish has ended; start a new match to issue gameplay commands"};
    }
    return std::nullopt;
}

} // namespace tavro
