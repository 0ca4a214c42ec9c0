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

// The state the session's canonical bytes stand for.
struct DecodedSessionState {
    SimulationState state;
};

// Every query works on the state of the session's canonical bytes: the state a submission made them from,
// or bytes set from outside, decoded with every check on the first ask.
inline const SimulationState& decodeSessionState(const CampaignSessionState& session) {
    if (!session.decoded) {
        session.decoded = std::make_shared<DecodedSessionState>(
            DecodedSessionState{SimulationState::readCanonical(session.stateBytes())});
    }
    return session.decoded->state;
}

// The player's snapshot of the held state, built on the first ask from the state the queries read, into
// the tile records a reader gave up.
inline const presentation_v9::PresentationSnapshot& heldSnapshot(const CampaignSessionState& session) {
    if (!session.snapshot) {
        const SimulationState& state = decodeSessionState(session);
        const PolitySight sight(state, session.playerPolity);
        presentation_v9::PresentationSnapshot built;
        presentation_v8::TileBasis basis;
        session.snapshotBasis.reset();
        session.snapshotTiles = nullptr;
        if (presentation_v9::buildPresentationSnapshot(state, session.playerPolity, sight, built,
                                                       std::move(session.spareTiles),
                                                       &basis) != PresentationBuildStatus::Built) {
            throw std::runtime_error("presentation snapshot build failed");
        }
        session.spareTiles = {};
        session.snapshot = std::move(built);
        session.snapshotBasis = std::move(basis);
        session.snapshotTiles = session.snapshot->tiles.data();
    }
    return *session.snapshot;
}

// A validation as the game sees it; the value is 0 for every preview.
inline CommandVerdict verdictOf(const std::optional<CommandRejection>& rejection) {
    return rejection ? CommandVerdict::refused(*rejection) : CommandVerdict::accepted(0);
}

} // namespace tavro
