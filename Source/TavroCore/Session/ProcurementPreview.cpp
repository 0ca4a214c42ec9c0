/*
 * Previews buying the rest of a settlement's project: it checks that both ids exist in the decoded
 * state, then asks for the cost and validates the purchase command without applying it.
 */
#include "Session/CampaignSession.h"
#include "Session/SessionQueryAccess.h"
#include "State/EntityLookups.h"

namespace tavro {

std::uint8_t CampaignSession::previewProcurement(EntityId polity, EntityId settlement,
                                                 ProcurementPreview& out) const {
    if (!state_) {
        return kSessionNoCampaign;
    }
    if (polity == 0 || settlement == 0) {
        return kSessionBadArgument;
    }
    try {
        const SimulationState& state = decodeSessionState(*state_);
        if (findPolity(state.polities(), polity) == nullptr ||
            findSettlement(state.settlements(), settlement) == nullptr) {
            return kSessionBadArgument;
        }
        ProcurementPreview preview;
        preview.settlement = settlement;
        // The cost is filled in whatever the verdict says, so a refused purchase still shows its
        // price.
        preview.cost = state.procurementCost(polity, settlement);
        preview.verdict =
            verdictOf(state.validateCommand(Command{polity, ProcureProjectPayload{settlement}}));
        // Assigned only once every query has succeeded, so the caller's preview is untouched on
        // failure.
        out = preview;
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

} // namespace tavro
