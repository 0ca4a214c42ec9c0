#pragma once

#include "Play/Visibility/PolitySight.h"
#include "Rules/CommandRejection.h"
#include "Session/CampaignSessionState.h"
#include "Session/SessionRecords.h"
#include "State/SimulationState.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tavro {

// The state of canonical bytes, kept with a copy of those bytes.
struct DecodedSessionState {
    std::vector<std::uint8_t> bytes;
    SimulationState state;
};

// Every query works on the state decoded from the session's canonical bytes as they are now: bytes the
// session has not decoded yet, or that changed since, are decoded afresh with every check. Within a held
// reading the bytes are compared once.
inline const SimulationState& decodeSessionState(const CampaignSessionState& session) {
    if (session.decoded && session.decodeChecked) {
        return session.decoded->state;
    }
    if (!session.decoded || session.decoded->bytes != session.stateBytes) {
        session.decoded = std::make_shared<DecodedSessionState>(
            DecodedSessionState{session.stateBytes, SimulationState::readCanonical(session.stateBytes)});
    }
    session.decodeChecked = session.readings != 0;
    return session.decoded->state;
}

// The player's snapshot of the held state, built on the first ask from the state the queries read.
inline const presentation_v9::PresentationSnapshot& heldSnapshot(const CampaignSessionState& session) {
    if (!session.snapshot) {
        const SimulationState& state = decodeSessionState(session);
        const PolitySight sight(state, session.playerPolity);
        presentation_v9::PresentationSnapshot built;
        if (presentation_v9::buildPresentationSnapshot(state, session.playerPolity, sight, built,
                                                       std::move(session.spareTiles)) !=
            PresentationBuildStatus::Built) {
            throw std::runtime_error("presentation snapshot build failed");
        }
        session.snapshot = std::move(built);
    }
    return *session.snapshot;
}

// A validation as the game sees it; the value is 0 for every preview.
inline CommandVerdict verdictOf(const std::optional<CommandRejection>& rejection) {
    return rejection ? CommandVerdict::refused(*rejection) : CommandVerdict::accepted(0);
}

} // namespace tavro
