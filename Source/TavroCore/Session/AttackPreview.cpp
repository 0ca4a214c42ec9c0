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
        const SimulationState state = decodeSessionState(*state_);
        const AttackPayload payload{unit, HexCoord::unpack(targetHex)};
        const EntityId player = state_->playerPolity;
        if (const std::optional<CommandRejection> rejection = state.validateAttack(player, payload)) {
            out = refusedAttackPreview(rejection->reason, unit, targetHex);
            return kSessionDone;
        }
        const std::optional<AttackForecast> forecast = state.forecastAttack(player, payload);
        if (!forecast) {
            return kSessionFailed;
        }
        out = attackPreviewOf(state, *forecast);
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

} // namespace tavro
