/*
 * Turns the running campaign into save bytes. The session's state bytes are decoded to fill the
 * metadata, the command and boundary histories become a replay record, and writeSave frames both
 * with the request's payload. A missing or unstarted campaign is refused with kSaveRefused, while
 * an exception on the way gives kSaveFailed.
 */
#include "Session/CampaignSession.h"
#include "Session/CampaignSessionState.h"
#include "Session/ReplayRecord.h"
#include "Session/SaveStatusTexts.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

namespace tavro {
namespace {

SaveMetadata metadataOf(const CampaignSessionState& session, const SimulationState& state,
                        const SaveRequest& request) {
    SaveMetadata m;
    m.name = request.name;
    m.title = request.title;
    m.creationTime = request.creationTime;
    m.seed = session.seed;
    m.turn = state.turnCounter();
    // readSaveHeader hashes the state block again and compares it with this value, so it must
    // belong to the same bytes that captureSave passes to writeSave.
    m.stateHash = session.stateHash();
    m.commandCount = session.commands.count();
    m.player = state.playerPolity();
    const Polity* player = findPolity(state.polities(), state.playerPolity());
    m.civilization = player != nullptr ? player->civilization : 0;
    m.difficulty = state.matchDifficulty();
    m.worldMap = state.worldMapKind();
    m.continuation = state.continuationActive();
    m.rules = state.matchRules();
    return m;
}

} // namespace

SessionStatus CampaignSession::captureSave(const SaveRequest& request, std::vector<std::uint8_t>& out) const {
    if (!state_) {
        return SessionStatus::make(kSaveRefused, save_text::kNoCampaign);
    }
    try {
        const CampaignSessionState& session = *state_;
        const SimulationState state = SimulationState::readCanonical(session.stateBytes());
        // A player of 0 must stop here, because the metadata check on reading refuses it.
        if (!state.populationsSeeded() || state.playerPolity() == 0) {
            return SessionStatus::make(kSaveRefused, save_text::kStartFirst);
        }
        const SaveMetadata metadata = metadataOf(session, state, request);
        ReplayRecord record;
        record.seed = session.seed;
        // Replay runs forward from the seed, so commands and boundaries must both be stored oldest
        // first.
        record.commands = session.commands.oldestFirst("session command history is incomplete");
        record.boundaries = session.boundaries.oldestFirst("session boundary history is incomplete");
        record.commandStreamVersion = kSavedCommandVersion;
        const std::vector<std::uint8_t> replay = writeReplayRecord(record);
        return writeSave(metadata, session.stateBytes(), replay, request.payload, out);
    } catch (...) {
        return SessionStatus::make(kSaveFailed, save_text::kCouldNotCapture);
    }
}

} // namespace tavro
