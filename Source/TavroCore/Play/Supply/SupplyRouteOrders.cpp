/*
 * Judges and carries out the orders that give a supply caravan a route or take it away. Each apply
 * method runs its own validate method first and returns the rejection with the state untouched;
 * after that it changes the caravan, brings the camps into line and appends an event. Validating
 * an assignment begins with the checks for clearing, then adds those on source, destination and
 * road.
 */
#include "Play/Movement/RouteFinding.h"
#include "Play/Movement/RouteStepCost.h"
#include "Rules/EventCapacity.h"
#include "Rules/RuleFeatures.h"
#include "Rules/SupplyRouteRejections.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <tuple>

namespace tavro {
namespace {

// Gives null when no caravan has the id. The pointer leads into the vector, so it must not be kept
// across a change to the list's size.
const SupplyCaravan* findCaravan(const std::vector<SupplyCaravan>& caravans, EntityId id) {
    const auto at = std::find_if(caravans.begin(), caravans.end(),
                                 [id](const SupplyCaravan& caravan) { return caravan.caravan == id; });
    return at != caravans.end() ? &*at : nullptr;
}

// Meant for use after validation, so a missing caravan is a broken invariant and throws instead of
// becoming a rejection.
SupplyCaravan& caravanToChange(std::vector<SupplyCaravan>& caravans, EntityId id) {
    const auto at = std::find_if(caravans.begin(), caravans.end(),
                                 [id](const SupplyCaravan& caravan) { return caravan.caravan == id; });
    if (at == caravans.end()) {
        throw std::logic_error("validated supply route order lost its caravan");
    }
    return *at;
}

// Puts r before q, the order the camps are stored in: for one owner, q 5, r 1 comes before q 0, r
// 2. The search and the insertion both rely on it.
auto campKey(EntityId owner, HexCoord hex) {
    return std::tuple{owner, hex.r, hex.q};
}

// Camps are kept by owner, then r, then q.
void ensureCamp(std::vector<SupplyCamp>& camps, EntityId owner, HexCoord hex) {
    // Finds either the camp itself or the one place where a new camp keeps the order that this
    // binary search needs.
    const auto at = std::lower_bound(camps.begin(), camps.end(), campKey(owner, hex),
                                     [](const SupplyCamp& camp, const auto& key) {
                                         return campKey(camp.ownerPolity, camp.location) < key;
                                     });
    if (at != camps.end() && at->ownerPolity == owner && at->location == hex) {
        return;
    }
    // Reached when the owner has no camp on the hex. A second order to the same hex therefore
    // neither doubles the camp nor resets its stock.
    camps.insert(at, SupplyCamp{.ownerPolity = owner, .location = hex, .stock = 0});
}

// The amount is 0 because giving or clearing a route moves no goods.
SupplyCaravanEvent routeEvent(EntityId polity, EntityId caravan, HexCoord hex, CaravanAction action) {
    return SupplyCaravanEvent{.polity = polity,
                              .caravan = caravan,
                              .hex = hex,
                              .action = static_cast<std::uint8_t>(action),
                              .amount = 0};
}

} // namespace

// The first failing test decides the answer, so their order settles which reason the player is
// given. The caravan must be found before its owner can be read.
std::optional<CommandRejection>
SimulationState::validateClearSupplyRoute(EntityId issuer, const ClearSupplyRoutePayload& payload) const {
    if (std::optional<CommandRejection> rejection = checkMatchGuard()) {
        return rejection;
    }
    if (!hasSupplyCaravans(gameplayRevision())) {
        return CommandRejection{kRejectNoLogistics, "Supply Caravans require a logistics-enabled campaign."};
    }
    const SupplyCaravan* caravan = findCaravan(supplyCaravans(), payload.caravan);
    if (caravan == nullptr) {
        return CommandRejection{kRejectNoSuchCaravan, "Choose a Supply Caravan."};
    }
    if (caravan->ownerPolity != issuer) {
        return CommandRejection{kRejectCaravanNotOwned, "Choose one of your own Supply Caravans."};
    }
    // Applying the order appends an event, so a sequence without room is refused here, before
    // anything has changed.
    if (domainEventCapacityRejection(nextDomainEventSequence())) {
        return CommandRejection{kRejectSequenceExhausted, "Caravan orders would exhaust the event sequence."};
    }
    return std::nullopt;
}

CommandOutcome SimulationState::applyClearSupplyRoute(EntityId issuer,
                                                      const ClearSupplyRoutePayload& payload) {
    if (std::optional<CommandRejection> rejection = validateClearSupplyRoute(issuer, payload)) {
        return CommandOutcome{std::move(rejection), 0};
    }
    SupplyCaravan& caravan = caravanToChange(supplyCaravans(), payload.caravan);
    // Kept before the reset, so the event names the hex of the route that ended and not the
    // cleared value.
    const HexCoord formerDestination = caravan.destination;
    caravan.sourceSettlement = 0;
    // Hex (0, 0) is a real tile at the map's centre, so the destination alone cannot tell that a
    // route has been cleared; the phase does. Cargo is not reset here.
    caravan.destination = HexCoord{0, 0};
    caravan.phase = static_cast<std::uint8_t>(CaravanPhase::Idle);
    // Follows the reset, so the caravan no longer points at its former camp when the camps are
    // gone through.
    removeIdleCamps();
    appendDomainEvent(routeEvent(issuer, payload.caravan, formerDestination, CaravanAction::RouteCleared));
    return CommandOutcome{};
}

// Whatever forbids clearing a route also forbids assigning one, so those tests run first and give
// the same codes. The questions about the road come last, once source and destination have passed
// on their own.
std::optional<CommandRejection>
SimulationState::validateAssignSupplyRoute(EntityId issuer, const AssignSupplyRoutePayload& payload) const {
    if (std::optional<CommandRejection> rejection =
            validateClearSupplyRoute(issuer, ClearSupplyRoutePayload{payload.caravan})) {
        return rejection;
    }
    const Settlement* source = findSettlement(settlements(), payload.sourceSettlement);
    if (source == nullptr) {
        return CommandRejection{kRejectNoSuchSource, "The source city no longer exists."};
    }
    if (source->ownerPolity != issuer) {
        return CommandRejection{kRejectSourceNotOwned, "Caravan provisions must come from your own city."};
    }
    const HexCoord destination = payload.destination;
    if (!isHexDiscovered(issuer, destination)) {
        return CommandRejection{kRejectCampUndiscovered, "Choose a discovered forward camp location."};
    }
    if (!isPassableTerrain(worldMap(), climate(), destination, MovementDomain::Land, gameplayRevision())) {
        return CommandRejection{kRejectCampImpassable,
                                "Supply Caravans and camps require passable Land, never mountains or water."};
    }
    if (destination == source->location) {
        return CommandRejection{kRejectCampAtSource, "Choose a forward camp away from the source city."};
    }
    const KnownTileSet* known = findKnownTileSet(polityKnowledge(), issuer);
    // The road is sought from the source city, wherever the caravan stands now, because it is the
    // city and the camp that must be connected. A polity with no known tiles fails without a
    // search.
    const RouteMover mover{payload.caravan, issuer, source->location,
                           std::numeric_limits<std::uint32_t>::max()};
    const bool landRoute =
        known != nullptr &&
        findExplorerRoute(worldMap(), climate(), mover, *known, destination, gameplayRevision(), false)
                .status == static_cast<std::uint8_t>(RouteStatus::Found);
    if (!landRoute) {
        return CommandRejection{kRejectNoSupplyRoad,
                                "No discovered passable land route connects this source and camp."};
    }
    // A further test where supply routes are in force: a road may exist over known land and still
    // be closed to this caravan. Both refusals share a code, and the message tells a missing road
    // from a blocked one.
    if (hasSupplyRoutes(gameplayRevision()) &&
        caravanRoute(issuer, payload.caravan, source->location, destination).status !=
            static_cast<std::uint8_t>(RouteStatus::Found)) {
        return CommandRejection{kRejectNoSupplyRoad,
                                "A visible foreign force or city blocks this supply road."};
    }
    return std::nullopt;
}

CommandOutcome SimulationState::applyAssignSupplyRoute(EntityId issuer,
                                                       const AssignSupplyRoutePayload& payload) {
    if (std::optional<CommandRejection> rejection = validateAssignSupplyRoute(issuer, payload)) {
        return CommandOutcome{std::move(rejection), 0};
    }
    // Looked up again because validation returns a verdict and no records. The caravan's id also
    // finds its explorer, which holds its location. Both are checked before the first change, so a
    // throw here leaves the state as it was.
    const Settlement* source = findSettlement(settlements(), payload.sourceSettlement);
    const Explorer* explorer = findExplorer(explorers(), payload.caravan);
    if (source == nullptr || explorer == nullptr) {
        throw std::logic_error("validated supply route lost its source or caravan");
    }
    SupplyCaravan& caravan = caravanToChange(supplyCaravans(), payload.caravan);
    caravan.sourceSettlement = payload.sourceSettlement;
    caravan.destination = payload.destination;
    // Stands for a caravan that has cargo or is already at its source, and for every caravan where
    // supply routes are not in force.
    caravan.phase = static_cast<std::uint8_t>(CaravanPhase::Outbound);
    // An empty caravan away from its source goes back to load first.
    if (hasSupplyRoutes(gameplayRevision()) && caravan.cargo == 0 && explorer->location != source->location) {
        caravan.phase = static_cast<std::uint8_t>(CaravanPhase::Returning);
    }
    // The caravan already points at the new destination here, so the pass over idle camps that
    // follows sees the new camp in use and the former one without this caravan. The insertion may
    // move the camps, but the caravan reference leads into another vector.
    ensureCamp(supplyCamps(), issuer, payload.destination);
    removeIdleCamps();
    appendDomainEvent(routeEvent(issuer, payload.caravan, payload.destination, CaravanAction::RouteAssigned));
    return CommandOutcome{};
}

} // namespace tavro
