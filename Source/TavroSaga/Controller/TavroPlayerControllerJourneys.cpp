/*
 * Moves a piece with a standing order as far along its route as this turn allows, then keeps the
 * order, or drops it on arrival, refusal or danger. StandingOrders holds the destination by entity
 * id; a step checks for enemies if asked, previews the route through Session, picks a stopping hex
 * and submits the move. A linked unit hands over to the group step, which looks for one hex that
 * all members can reach this turn. Session holds a single current unit preview, so a step clears
 * it, asks anew and copies the result. OrderStatusText carries the outcome to the player.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Controller/TavroRouteTexts.h"
#include "TavroSaga/Research/TavroUnitLinkClass.h"
#include "TavroSaga/Text/FormattedLine.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

// Journeys: standing orders that take a unit, a linked group or a settler party over as many turns as they
// need, stepped when given and at every end of turn.

namespace tavro::saga {
namespace {

using presentation_v9::PresentationUnit;

// Values of the Kind field of a standing order. They must match the constants IssueOrderAtHex
// stores; an order of kind 0 is not stepped.
constexpr std::uint8_t PartyJourney = 1;
constexpr std::uint8_t UnitJourney = 2;
// Tile knowledge up to and including this value counts as unknown, and an estimated route is
// followed only to the last hex before such a tile.
constexpr std::uint8_t UnknownTile = 1;

const char* const DestinationReached = "Destination reached.";

std::string CancelledFor(const FTavroMovePreview& Route) {
    return FormatLine(
        "Standing order cancelled: %s",
        {Route.Message.empty() ? std::string("the route is no longer available") : Route.Message});
}

} // namespace

// Also ends an order that has arrived, with Message as its closing line. An empty Message clears
// the status text only if an order was really removed, so ending the orders of a piece that had
// none leaves the text alone.
void ATavroPlayerController::CancelStandingOrder(tavro::EntityId Id, const std::string& Message) {
    RemovePausedSavedOrder(Id);
    const bool bRemoved = StandingOrders.erase(Id) != 0;
    if (bRemoved || !Message.empty()) {
        OrderStatusText = Message;
    }
    RefreshStandingOrderMarkers();
}

// Takes the order for Id out of the payload a load left paused. The payload is encoded again only
// if an order matched; an empty or undecodable one stays as it is.
void ATavroPlayerController::RemovePausedSavedOrder(tavro::EntityId Id) {
    std::vector<FTavroSavedOrder> Orders;
    if (PausedSavePayload.empty() || !DecodeSavedOrders(PausedSavePayload, Orders)) {
        return;
    }
    const auto Kept = std::remove_if(Orders.begin(), Orders.end(),
                                     [Id](const FTavroSavedOrder& Order) { return Order.Id == Id; });
    if (Kept == Orders.end()) {
        return;
    }
    Orders.erase(Kept, Orders.end());
    PausedSavePayload = WriteSaveSidecar(Orders);
}

// Walks the route while the movement lasts and the tiles are known. With 3 movement and step costs
// 1, 1, 2 the first two steps leave 1, the third is too dear, and the result is RouteHexes[2]. A
// malformed route gives its first hex, or Start if it has none, which callers read as no move.
tavro::HexCoord ATavroPlayerController::FurthestKnownReachableStep(const FTavroMovePreview& Preview) const {
    tavro::HexCoord Reached = Preview.RouteHexes.empty() ? Preview.Start : Preview.RouteHexes.front();
    if (!IsWellFormedRoute(Preview)) {
        return Reached;
    }
    const std::vector<tavro::HexCoord> Blocked = Session->GetBlockedHexes(Preview.Mover);
    std::uint32_t Left = Preview.MovementAvailable;
    for (std::size_t Step = 0; Step < Preview.StepCosts.size(); ++Step) {
        // RouteHexes begins with the starting hex, so StepCosts[Step] is the price of entering
        // RouteHexes[Step + 1].
        const tavro::HexCoord Hex = Preview.RouteHexes[Step + 1];
        const std::uint32_t Cost = Preview.StepCosts[Step];
        if (Cost > Left || Session->GetTileKnowledge(Hex) <= UnknownTile) {
            break;
        }
        Left -= Cost;
        // A blocked hex is paid for and passed through, but it is not a place to stop. If the last
        // affordable hex is blocked, the result is the unblocked one before it.
        if (std::find(Blocked.begin(), Blocked.end(), Hex) == Blocked.end()) {
            Reached = Hex;
        }
    }
    return Reached;
}

// bCheckHostiles is true when orders are advanced together and false when the player has just
// given this one. A new order may therefore set out with enemies in reach, and only a new order
// plays a movement sound.
void ATavroPlayerController::StepStandingOrder(tavro::EntityId Id, bool bCheckHostiles) {
    const auto Found = StandingOrders.find(Id);
    if (Found == StandingOrders.end() || Found->second.Kind == 0 || !Session->IsCampaignRunning()) {
        return;
    }
    const std::uint8_t Kind = Found->second.Kind;
    const tavro::HexCoord Destination = Found->second.Destination;
    if (Kind == UnitJourney && LinkedGroups.contains(Id)) {
        StepGroupOrder(Id, bCheckHostiles);
        return;
    }
    if (bCheckHostiles && IsEnemyInReach(Kind, Id)) {
        CancelStandingOrder(
            Id, "Standing order cancelled: hostile forces are in attack range. Choose an explicit "
                "Move or Attack command.");
        return;
    }
    tavro::HexCoord Position;
    bool bPlaced = false;
    if (Kind == UnitJourney) {
        if (const PresentationUnit* Unit = FindOwnUnit(Id)) {
            Position = Unit->location;
            bPlaced = true;
        }
    } else if (FindOwnExplorer(Id) != nullptr) {
        Position = Session->GetSettlerPartyHex(Id);
        bPlaced = true;
    }
    // Cleared even if the piece was not found: no new preview is requested then, and the route
    // read below must not be one left from another piece.
    if (Kind == UnitJourney) {
        Session->ClearUnitMovePreview();
    } else {
        Session->ClearExplorerMovePreview();
    }
    if (bPlaced) {
        PreviewMoveOf(Kind, Id, Destination);
    }
    const FTavroMovePreview Route =
        Kind == UnitJourney ? Session->GetUnitMovePreview() : Session->GetExplorerMovePreview();
    // Arrival is tested before the route length, so a piece already at its destination counts as
    // arrived even if its preview holds no route.
    if (bPlaced && Position == Destination) {
        CancelStandingOrder(Id, DestinationReached);
        return;
    }
    if (!bPlaced || Route.RouteHexes.size() < 2) {
        CancelStandingOrder(Id, CancelledFor(Route));
        return;
    }
    StandingOrders[Id].JourneyTurnsText = FormatJourneyTurns(Route);
    // An estimated route must stop short of unknown tiles, so it uses the stricter walk. On other
    // routes a unit also avoids stopping on blocked hexes, while a settler party is given none to
    // avoid.
    const tavro::HexCoord Step =
        Route.Estimate != 0
            ? FurthestKnownReachableStep(Route)
            : FurthestReachableStep(Route, Kind == UnitJourney ? Session->GetBlockedHexes(Id)
                                                               : std::vector<tavro::HexCoord>{});
    // Nothing further along can be reached this turn. The order is kept and tried again when
    // orders next advance.
    if (Step == Position) {
        OrderStatusText = FormatLine("Standing order waiting for next turn · %s", {FormatRouteCost(Route)});
        RefreshStandingOrderMarkers();
        return;
    }
    const bool bMoved = Kind == UnitJourney ? Session->Submit(tavro::MoveUnitPayload{Id, Step})
                                            : Session->Submit(tavro::MoveExplorerPayload{Id, Step});
    if (!bMoved) {
        CancelStandingOrder(Id, "Standing order cancelled: the authoritative move was rejected.");
        return;
    }
    if (!bCheckHostiles) {
        const bool bNaval = Kind == UnitJourney && IsNavalUnitType(Session->GetUnitType(Id));
        PlayUiCue(bNaval ? "order_move_sea" : "order_move_land");
    }
    if (Step == Destination) {
        CancelStandingOrder(Id, DestinationReached);
        return;
    }
    const std::string Turns = StandingOrders[Id].JourneyTurnsText;
    OrderStatusText = Route.Estimate != 0 ? FormatLine("Moving toward unexplored (%d, %d); estimate %s.",
                                                       {Destination.q, Destination.r, Turns})
                                          : FormatLine("Moving to (%d, %d); continues next turn.",
                                                       {Destination.q, Destination.r});
    RefreshStandingOrderMarkers();
}

void ATavroPlayerController::CancelGroupOrders(const std::vector<tavro::EntityId>& Members,
                                               const std::string& Message) {
    for (const tavro::EntityId Member : Members) {
        CancelStandingOrder(Member, Message);
    }
}

// Members.front() leads, whichever member was passed in: its order gives the destination and its
// route is the one searched. Nothing happens if the leader holds no order. An enemy in reach of
// any one member cancels the order for the whole group.
void ATavroPlayerController::StepGroupOrder(tavro::EntityId Member, bool bCheckHostiles) {
    const std::vector<tavro::EntityId> Members = GetGroupMembers(Member);
    const tavro::EntityId Leader = Members.front();
    const auto LeaderOrder = StandingOrders.find(Leader);
    if (LeaderOrder == StandingOrders.end() || !Session->IsCampaignRunning()) {
        return;
    }
    const tavro::HexCoord Destination = LeaderOrder->second.Destination;
    if (bCheckHostiles && std::any_of(Members.begin(), Members.end(), [this](tavro::EntityId Id) {
            return IsEnemyInReach(UnitJourney, Id);
        })) {
        CancelGroupOrders(Members,
                          "Standing order cancelled: hostile forces are in attack range of the group. "
                          "Choose an explicit Move or Attack command.");
        return;
    }
    const PresentationUnit* LeaderUnit = FindOwnUnit(Leader);
    if (LeaderUnit != nullptr && LeaderUnit->location == Destination) {
        CancelGroupOrders(Members, DestinationReached);
        return;
    }
    const tavro::HexCoord Position = LeaderUnit != nullptr ? LeaderUnit->location : tavro::HexCoord{};
    Session->ClearUnitMovePreview();
    if (LeaderUnit != nullptr) {
        PreviewMoveOf(UnitJourney, Leader, Destination);
    }
    const FTavroMovePreview Route = Session->GetUnitMovePreview();
    if (LeaderUnit == nullptr || Route.RouteHexes.size() < 2) {
        CancelGroupOrders(Members, CancelledFor(Route));
        return;
    }

    const std::string Waiting = FindWaitingMember(Leader);
    // Planned only feeds the journey text. The search for a step below keeps using Route with the
    // leader's real movement.
    FTavroMovePreview Planned = Route;
    if (!Waiting.empty()) {
        // The group sets out together, so a waiting member's turn counts as spent for all of them.
        Planned.MovementAvailable = 0;
        Planned.Allowed = 0;
    }
    const std::string Turns = FormatJourneyTurns(Planned);
    for (const tavro::EntityId Id : Members) {
        if (const auto Order = StandingOrders.find(Id); Order != StandingOrders.end()) {
            Order->second.JourneyTurnsText = Turns;
        }
    }

    const tavro::HexCoord Furthest = Route.Estimate != 0
                                         ? FurthestKnownReachableStep(Route)
                                         : FurthestReachableStep(Route, Session->GetBlockedHexes(Leader));
    const auto FurthestAt = std::find(Route.RouteHexes.begin(), Route.RouteHexes.end(), Furthest);
    std::optional<tavro::HexCoord> Step;
    if (FurthestAt != Route.RouteHexes.end()) {
        // Searches back from the leader's furthest hex for the first one that suits everybody. If
        // that hex is at index 3, then 3, 2 and 1 are tried; index 0 is the start and is left out,
        // which also keeps the unsigned index from wrapping.
        for (std::size_t Index = static_cast<std::size_t>(FurthestAt - Route.RouteHexes.begin()); Index >= 1;
             --Index) {
            const tavro::HexCoord Candidate = Route.RouteHexes[Index];
            if (!CanGroupStandAt(Members, Candidate)) {
                continue;
            }
            const bool bAllArrive = std::all_of(Members.begin(), Members.end(), [&](tavro::EntityId Id) {
                if (Id == Leader) {
                    return true;
                }
                // Previewing another member replaces the current unit preview. That is why the
                // leader's route was copied into Route earlier, and why the preview is cleared
                // again after the search.
                Session->ClearUnitMovePreview();
                return Session->PreviewUnitMove(Id, Candidate) &&
                       FurthestReachableStep(Session->GetUnitMovePreview(), {}) == Candidate;
            });
            if (bAllArrive) {
                Step = Candidate;
                break;
            }
        }
        Session->ClearUnitMovePreview();
    }

    // No common hex lies ahead this turn, so nobody moves and all members keep their orders.
    if (!Step || *Step == Position) {
        OrderStatusText =
            Waiting.empty() ? FormatLine("Group waiting for next turn · %s", {FormatRouteCost(Route)})
                            : FormatLine("Group waiting for next turn: %s has no movement left. They set out "
                                         "together next turn.",
                                         {Waiting});
        RefreshStandingOrderMarkers();
        return;
    }
    bool bAllMoved = true;
    for (const tavro::EntityId Id : Members) {
        // Every member is moved even after a refusal, so the ones that can still arrive do.
        bAllMoved = Session->Submit(tavro::MoveUnitPayload{Id, *Step}) && bAllMoved;
    }
    // One refusal ends the order for all members, including those whose move was accepted and who
    // now stand on the new hex.
    if (!bAllMoved) {
        CancelGroupOrders(Members, "Standing order cancelled: the group could not move together.");
        return;
    }
    if (!bCheckHostiles) {
        PlayUiCue(IsNavalUnitType(Session->GetUnitType(Leader)) ? "order_move_sea" : "order_move_land");
    }
    if (*Step == Destination) {
        CancelGroupOrders(Members, DestinationReached);
        return;
    }
    OrderStatusText = FormatLine("Group of %d moving to (%d, %d); continues next turn.",
                                 {static_cast<std::int32_t>(Members.size()), Destination.q, Destination.r});
    RefreshStandingOrderMarkers();
}

// Works on a sorted copy of the ids, because a step can erase entries from StandingOrders while
// the walk is under way. The sort also fixes the order of movement: lower ids go first.
void ATavroPlayerController::AdvanceStandingOrders() {
    std::vector<tavro::EntityId> Ids;
    Ids.reserve(StandingOrders.size());
    for (const auto& [Id, Order] : StandingOrders) {
        Ids.push_back(Id);
    }
    std::sort(Ids.begin(), Ids.end());
    std::unordered_set<tavro::EntityId> SteppedGroups;
    for (const tavro::EntityId Id : Ids) {
        // An earlier step in this pass may have ended this order.
        if (!StandingOrders.contains(Id)) {
            continue;
        }
        if (const auto Link = LinkedGroups.find(Id); Link != LinkedGroups.end()) {
            // The first member reached steps the whole group, and the others are skipped. With
            // units 4 and 9 linked and 7 alone, 4 moves the group, 7 moves itself and 9 does
            // nothing more, so no group moves twice in a pass.
            if (!SteppedGroups.insert(Link->second).second) {
                continue;
            }
        }
        StepStandingOrder(Id, true);
    }
}

} // namespace tavro::saga
