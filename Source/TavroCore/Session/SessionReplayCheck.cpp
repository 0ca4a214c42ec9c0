/*
 * Checks a running campaign by replaying its seed and commands from the start and comparing the
 * result with the recorded boundary hashes and the held state. A disagreement is a finding,
 * reported in the mismatch field with a done status; the failed status is kept for exceptions.
 */
#include "Session/CampaignSession.h"
#include "Session/CampaignSessionState.h"
#include "Session/ReplayRecord.h"

namespace tavro {

std::uint8_t CampaignSession::verifyReplay(SessionReplayCheck& out) const {
    if (!state_) {
        return kSessionNoCampaign;
    }
    try {
        const CampaignSessionState& s = *state_;
        ReplayRecord record;
        record.seed = s.seed;
        record.commands = s.commands.oldestFirst("session command history is incomplete");
        record.boundaries = s.boundaries.oldestFirst("session boundary history is incomplete");
        record.commandStreamVersion = kCurrentCommandStreamVersion;
        SessionReplayCheck check;
        check.commandCount = s.commands.count();
        check.boundaryCount = s.boundaries.count();
        check.expectedStateHash = s.stateHash();
        const ReplayVerification verification = verifyReplayRecord(record);
        if (const auto* divergence = std::get_if<ReplayDivergence>(&verification)) {
            check.mismatch = 1;
            check.divergenceIndex = divergence->boundaryIndex;
            check.expectedHash = divergence->expectedHash;
            check.actualHash = divergence->actualHash;
        } else {
            const ReplaySuccess& success = std::get<ReplaySuccess>(verification);
            check.replayedStateHash = success.finalStateHash;
            // Equal hashes alone would not prove equal states, so the canonical bytes are compared
            // too.
            if (success.finalStateHash != s.stateHash() || success.finalStateBytes != s.stateBytes()) {
                check.mismatch = 1;
                // No recorded boundary disagreed, so the index is set to the boundary count, for
                // example 3 for a history of 3 boundaries.
                check.divergenceIndex = check.boundaryCount;
                check.expectedHash = s.stateHash();
                check.actualHash = success.finalStateHash;
            }
        }
        // Written last, so an exception leaves the caller's record untouched.
        out = check;
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

} // namespace tavro
