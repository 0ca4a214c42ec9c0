/*
 * Answers two questions about supply caravans from the held campaign record: what one caravan's
 * status is, and whether a route could be assigned to it.
 */
#include "TavroSaga/Session/TavroCampaignSession.h"

namespace tavro::saga {

FTavroFoundRecord<tavro::SupplyCaravanStatus>
FTavroCampaignSession::FindSupplyCaravanStatus(tavro::EntityId Caravan) const {
    if (IsCampaignRunning()) {
        for (const tavro::SupplyCaravanStatus& Status : State->Caravans.caravans) {
            if (Status.caravan.caravan == Caravan) {
                // The first match is copied out, so the answer outlives the record, which a later
                // command replaces whole.
                return {Status, 1};
            }
        }
    }
    return {};
}

std::string FTavroCampaignSession::ValidateSupplyRoute(tavro::EntityId Caravan, tavro::EntityId Source,
                                                       std::int32_t Q, std::int32_t R) const {
    if (!IsCampaignRunning()) {
        return "Start a campaign first.";
    }
    tavro::CommandVerdict Verdict;
    if (!ValidateForPlayer(tavro::AssignSupplyRoutePayload{Caravan, Source, tavro::HexCoord{Q, R}},
                           Verdict)) {
        return "Route validation is unavailable.";
    }
    // An accepted route answers the empty string; a refused one is put into words from its
    // verdict.
    return Verdict.rejected != 0 ? DescribeRejection(Verdict) : std::string();
}

} // namespace tavro::saga
