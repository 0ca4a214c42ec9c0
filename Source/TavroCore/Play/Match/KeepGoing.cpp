/*
 * Lets the player go on after winning a skirmish by setting the continuation flag, which makes
 * checkMatchGuard accept commands again. The outcome stays as recorded, so evaluateVictory still
 * returns early and no second result is produced.
 */
#include "State/SimulationState.h"

namespace tavro {

namespace {

constexpr std::uint32_t kKeepGoingUnavailable = 37;

} // namespace

std::optional<CommandRejection> SimulationState::validateContinueMatch(EntityId issuer) const {
    // The last condition makes this a one-time choice: once the flag is set, a repeat is refused.
    const bool available = skirmish() && matchOutcome() == kMatchPlayerWon && issuer == winnerPolity() &&
                           issuer == playerPolity() && !continuationActive();
    if (!available) {
        return CommandRejection{kKeepGoingUnavailable,
                                "Keep Going is available once, after the player wins a skirmish"};
    }
    return std::nullopt;
}

std::optional<CommandRejection> SimulationState::applyContinueMatch(EntityId issuer) {
    if (std::optional<CommandRejection> rejection = validateContinueMatch(issuer)) {
        return rejection;
    }
    continuationActive() = true;
    return std::nullopt;
}

} // namespace tavro
