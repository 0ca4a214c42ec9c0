#include "Rules/FoundingRejections.h"
#include "Rules/SettlementLimits.h"
#include "Session/CampaignSession.h"
#include "Session/OrderVerdict.h"
#include "Session/SessionQueryAccess.h"

#include <string_view>

namespace tavro {
namespace {

// The founding rules' reasons for a settlement on the hex and one too close to it.

// The rules' sentence names the blocking settlement and its hex; the player must not learn them from it.
constexpr std::string_view kFoundingBehindFog = "another settlement outside current sight blocks founding "
                                                "here; settlements must be at least 3 hexes apart";

bool blockedBehindFog(const SimulationState& state, EntityId player, HexCoord site) {
    for (const Settlement& settlement : state.settlements()) {
        if (hexDistance(settlement.location, site) < kSettlementSpacing) {
            return !state.isHexVisible(player, settlement.location);
        }
    }
    return false;
}

} // namespace

CommandVerdict orderVerdict(const SimulationState& state, EntityId player, const Command& command) {
    const std::optional<CommandRejection> rejection = state.validateCommand(command);
    if (rejection && command.kind() == CommandKind::FoundSettlement &&
        (rejection->reason == kRejectSettlementOnHex || rejection->reason == kRejectSettlementTooClose) &&
        blockedBehindFog(state, player, command.as<FoundSettlementPayload>().location)) {
        return CommandVerdict::refused(CommandRejection{rejection->reason, std::string(kFoundingBehindFog)});
    }
    return verdictOf(rejection);
}

std::uint8_t CampaignSession::validateOrder(const Command& command, CommandVerdict& out) const {
    if (!state_) {
        return kSessionNoCampaign;
    }
    try {
        out = orderVerdict(decodeSessionState(*state_), state_->playerPolity, command);
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

} // namespace tavro
