#pragma once

#include "Rules/CommandRejection.h"
#include "Session/CampaignSessionState.h"
#include "Session/SessionRecords.h"
#include "State/SimulationState.h"

#include <optional>

namespace tavro {

// Every query works on a fresh state read from the session's canonical bytes, never on a kept one.
inline SimulationState decodeSessionState(const CampaignSessionState& session) {
    return SimulationState::readCanonical(session.stateBytes);
}

// A validation as the game sees it; the value is 0 for every preview.
inline CommandVerdict verdictOf(const std::optional<CommandRejection>& rejection) {
    return rejection ? CommandVerdict::refused(*rejection) : CommandVerdict::accepted(0);
}

} // namespace tavro
