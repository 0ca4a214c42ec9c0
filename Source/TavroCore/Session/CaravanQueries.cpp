/*
 * Builds the player's caravan overview from the session's decoded state. One pass over the supply
 * caravans gathers both the player's own statuses and the sightings, and a second gathers the
 * camps. The result is assembled aside, so a failure leaves the caller's record as it was.
 */
#include "Session/CampaignSession.h"
#include "Session/RealmQueryBuild.h"
#include "Session/SessionQueryAccess.h"
#include "State/EntityLookups.h"

#include <stdexcept>

namespace tavro {

CaravanOverview caravanOverviewOf(const SimulationState& state, EntityId player) {
    CaravanOverview overview;
    for (const SupplyCaravan& caravan : state.supplyCaravans()) {
        // A caravan's id is its explorer's.
        const Explorer* explorer = findExplorer(state.explorers(), caravan.caravan);
        // Without its explorer a caravan has no location; the query then answers kSessionFailed.
        if (explorer == nullptr) {
            throw std::logic_error("a supply caravan has no explorer");
        }
        const bool own = caravan.ownerPolity == player;
        if (own) {
            overview.caravans.push_back(state.describeSupplyCaravan(caravan.caravan));
        }
        // The player's own caravans are listed without a sight check; foreign ones need their
        // explorer's hex visible.
        if (own || state.isHexVisible(player, explorer->location)) {
            overview.sightings.push_back({caravan.caravan, caravan.ownerPolity, explorer->location.packed()});
        }
    }
    for (const SupplyCamp& camp : state.supplyCamps()) {
        if (camp.ownerPolity == player) {
            overview.camps.push_back(camp);
        }
    }
    return overview;
}

std::uint8_t CampaignSession::caravanOverview(CaravanOverview& out) const {
    if (!state_) {
        return kSessionNoCampaign;
    }
    try {
        CaravanOverview overview = caravanOverviewOf(decodeSessionState(*state_), state_->playerPolity);
        out = std::move(overview);
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

} // namespace tavro
