/*
 * Answers the player's attack preview query by decoding the session state, and reports exceptions
 * as a status byte instead of letting them escape.
 */
#include "Session/AttackPreviewBuild.h"
#include "Session/CampaignSession.h"
#include "Session/SessionQueryAccess.h"

namespace tavro {

std::uint8_t CampaignSession::previewAttack(EntityId unit, std::uint64_t targetHex,
                                            AttackPreview& out) const {
    if (!state_) {
        return kSessionNoCampaign;
    }
    try {
        const std::optional<AttackPreview> preview =
            attackPreviewFor(decodeSessionState(*state_), state_->playerPolity, unit, targetHex);
        if (!preview) {
            return kSessionFailed;
        }
        // A refused attack also gets here, with rejected set to 1.
        out = *preview;
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

} // namespace tavro
