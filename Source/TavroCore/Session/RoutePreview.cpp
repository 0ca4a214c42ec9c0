/*
 * Plans routes for an explorer or a unit without changing the campaign. The four public methods
 * differ in the RouteQuestion they hand to previewRoute, which takes the planner, the movement
 * budget and the estimate flag from it. A route the planner rejects is still answered with
 * kSessionDone, so callers must read rejected and code besides the return value.
 */
#include "Play/Movement/RouteFinding.h"
#include "Session/CampaignSession.h"
#include "Session/InterfaceCodes.h"
#include "Session/SessionQueryAccess.h"
#include "State/EntityLookups.h"

namespace tavro {
namespace {

// A unit's previews always show the full turn of a formation.
constexpr std::uint32_t kUnitPreviewBudget = 4;

// Each value fixes two things at once: what kind of mover is asked about, and whether the route is
// planned as a move or estimated.
enum class RouteQuestion { ExplorerMove, ExplorerEstimate, UnitEstimate, UnitMove };

bool isEstimate(RouteQuestion question) {
    return question == RouteQuestion::ExplorerEstimate || question == RouteQuestion::UnitEstimate;
}

RouteResult planFor(const SimulationState& state, EntityId player, RouteQuestion question, EntityId mover,
                    HexCoord destination) {
    switch (question) {
    case RouteQuestion::ExplorerMove:
        return state.planExplorerMove(player, MoveExplorerPayload{mover, destination});
    case RouteQuestion::ExplorerEstimate:
        return state.previewExplorerPath(player, mover, destination);
    case RouteQuestion::UnitEstimate:
        return state.previewUnitPath(player, mover, destination);
    case RouteQuestion::UnitMove:
        // Leaves the switch for the unit move planner below. There is no default, so a new
        // question without its own case would end up there too.
        break;
    }
    return state.planUnitMove(player, MoveUnitPayload{mover, destination});
}

std::uint32_t budgetFor(const SimulationState& state, EntityId player, RouteQuestion question,
                        EntityId mover) {
    if (question == RouteQuestion::UnitEstimate || question == RouteQuestion::UnitMove) {
        return kUnitPreviewBudget;
    }
    const Explorer* explorer = findExplorer(state.explorers(), mover);
    // An unknown explorer and one owned by another polity both give 0, so the budget does not
    // reveal a foreign explorer's movement.
    return explorer != nullptr && explorer->ownerPolity == player ? explorer->currentMovement : 0;
}

std::uint8_t previewRoute(const CampaignSessionState* session, RouteQuestion question, EntityId mover,
                          std::uint64_t destination, RoutePreview& out) {
    // The public methods pass state_.get(), which is null while there is no campaign, so this one
    // test serves all four.
    if (session == nullptr) {
        return kSessionNoCampaign;
    }
    try {
        const SimulationState& state = decodeSessionState(*session);
        const EntityId player = session->playerPolity;
        // Not const, because the path is moved out of the plan further down. Unpacking and
        // planning sit inside the try, so an exception from either becomes kSessionFailed.
        RouteResult plan = planFor(state, player, question, mover, HexCoord::unpack(destination));
        RoutePreview preview;
        // Status 0 means the route was accepted. The code is translated in both cases, and the
        // path and cost are copied even for a rejected plan.
        preview.rejected = plan.status != 0 ? 1 : 0;
        preview.code = interfaceCodeOfRouteStatus(plan.status);
        preview.mover = mover;
        preview.start = plan.start.packed();
        // The caller's packed value is handed back as it came, while the start is taken from the
        // plan.
        preview.destination = destination;
        preview.path = std::move(plan.path);
        preview.routeCost = plan.cost;
        preview.movementBudget = budgetFor(state, player, question, mover);
        preview.movementLeft = plan.movementLeft;
        preview.estimate = isEstimate(question) ? 1 : 0;
        out = std::move(preview);
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

} // namespace

std::uint8_t CampaignSession::previewExplorerMove(EntityId explorer, std::uint64_t destination,
                                                  RoutePreview& out) const {
    return previewRoute(state_.get(), RouteQuestion::ExplorerMove, explorer, destination, out);
}

std::uint8_t CampaignSession::estimateExplorerRoute(EntityId explorer, std::uint64_t destination,
                                                    RoutePreview& out) const {
    return previewRoute(state_.get(), RouteQuestion::ExplorerEstimate, explorer, destination, out);
}

std::uint8_t CampaignSession::estimateUnitMove(EntityId unit, std::uint64_t destination,
                                               RoutePreview& out) const {
    return previewRoute(state_.get(), RouteQuestion::UnitEstimate, unit, destination, out);
}

std::uint8_t CampaignSession::previewUnitMove(EntityId unit, std::uint64_t destination,
                                              RoutePreview& out) const {
    return previewRoute(state_.get(), RouteQuestion::UnitMove, unit, destination, out);
}

} // namespace tavro
