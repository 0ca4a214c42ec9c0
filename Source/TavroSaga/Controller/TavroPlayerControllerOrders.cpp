/*
 * Turns a chosen hex into an action for the selected piece, trying supply route, retreat, group
 * attack, single attack and finally movement. A move is stored in StandingOrders and stepped at
 * once, so short and long moves take the same path. After an accepted attack or a move order, the
 * selection passes to the next piece that can still act, unless the current one can. Input that is
 * blocked, or a campaign that is not running, stops both the order and the change of selection.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Controller/Services/TavroCameraServices.h"
#include "TavroSaga/Text/FormattedLine.h"

#include <algorithm>

// The one operation that carries out an order at a hex, the move order's sentence, and the choice of the
// next unit after an order.

namespace tavro::saga {
namespace {

using presentation_v9::PresentationExplorer;
using presentation_v9::PresentationUnit;

constexpr std::uint8_t PartyJourney = 1;
constexpr std::uint8_t UnitJourney = 2;

} // namespace

// The empty messages end both kinds of order without a closing line for the player.
void ATavroPlayerController::EndOrdersOf(tavro::EntityId Id) {
    CancelStandingOrder(Id, {});
    StopAutoExplore(Id, {});
}

// The order of the checks decides what a hex means: special targeting modes win over attacks, and
// attacks win over movement. A hex with tile knowledge 0 is ignored altogether.
void ATavroPlayerController::IssueOrderAtHex(tavro::HexCoord Hex) {
    if (IsMapInputBlocked() || !Session->IsCampaignRunning() || Session->GetTileKnowledge(Hex) == 0) {
        return;
    }
    if (SupplyRouteTargeting) {
        AssignSupplyRoute(Hex);
        return;
    }
    if (RetreatPlanning) {
        ConfirmRetreatDestination(Hex);
        return;
    }
    if (SelectedUnit != 0 && LinkedGroups.contains(SelectedUnit) && AttackWithLinkedGroup(Hex)) {
        return;
    }
    if (SelectedUnit != 0) {
        if (Session->PreviewAttack(SelectedUnit, Hex) && Session->GetAttackPreview().Allowed != 0) {
            // An allowed attack switches to attack mode by itself, so the branch below serves both
            // an explicit attack command and a plain order on a valid target.
            TargetingMode = ETavroTargetingMode::Attack;
        }
        if (TargetingMode == ETavroTargetingMode::Attack) {
            if (AssaultPlanning) {
                OpenAssaultPlannerAt(Hex);
                return;
            }
            if (!Session->PreviewAttack(SelectedUnit, Hex)) {
                return;
            }
            const tavro::EntityId Attacker = SelectedUnit;
            if (Session->GetAttackPreview().Allowed != 0) {
                // Ended before the attack goes in, so that the unit does not resume an old journey
                // afterwards. They stay ended even if the attack is then rejected.
                EndOrdersOf(Attacker);
                if (Session->Submit(tavro::AttackPayload{Attacker, Hex})) {
                    PlayUiCue("order_attack");
                    RefreshPresentation(false);
                    LeaveTargeting();
                    AdvanceSelectionAfterOrder(Attacker);
                    return;
                }
            } else {
                // The core's refusal is what the player should read, so the attack goes in anyway.
                Session->Submit(tavro::AttackPayload{Attacker, Hex});
                PlayUiCue("ui_error");
            }
            // Reached when the attack was rejected or not allowed. LeaveTargeting is not called
            // here, and the selection does not move on.
            RefreshPresentation(false);
            return;
        }
    }

    FTavroStandingOrder Order;
    Order.Destination = Hex;
    std::vector<tavro::EntityId> Movers;
    tavro::EntityId Leader = 0;
    if (SelectedUnit != 0) {
        StopAutoExplore(SelectedUnit, {});
        Order.Kind = UnitJourney;
        Movers = GetGroupMembers(SelectedUnit);
        Leader = SelectedUnit;
    } else if (FindOwnExplorer(SelectedParty) != nullptr) {
        Order.Kind = PartyJourney;
        Movers = {SelectedParty};
        Leader = SelectedParty;
    } else {
        return;
    }
    for (const tavro::EntityId Mover : Movers) {
        if (Mover != Leader) {
            StopAutoExplore(Mover, {});
        }
        // Each member of a group gets the same order, replacing any earlier one. This matters
        // because StepGroupOrder reads the destination from the group's first member, who need not
        // be the selected unit.
        StandingOrders[Mover] = Order;
    }
    // Set before the step, so that the more exact text written by StepStandingOrder replaces it.
    OrderStatusText = "Standing order set.";
    StepStandingOrder(Leader, false);
    LeaveTargeting();
    ClearRoutePreview();
    RefreshPresentation(false);
    AdvanceSelectionAfterOrder(Leader);
}

// Spent movement of the unit itself is reported first, then a group member that holds the others
// back. Only when neither applies does Session describe the move.
std::string ATavroPlayerController::DescribeMoveOrder() const {
    if (SelectedUnit == 0 || !TargetHexSet || !Session->IsCampaignRunning()) {
        return "Select one of your units, then a destination.";
    }
    if (const PresentationUnit* Unit = FindOwnUnit(SelectedUnit); Unit != nullptr && Unit->movement == 0) {
        return "Movement is spent. Attacks use all remaining movement; plan a route now and it will begin "
               "next "
               "turn.";
    }
    if (const std::string Waiting = FindWaitingMember(SelectedUnit); !Waiting.empty()) {
        return FormatLine(
            "%s in this group has no movement left this turn (fortifying or attacking uses it up). "
            "Plan the route now: the group sets out together next turn.",
            {Waiting});
    }
    return Session->DescribeMoveOrder(SelectedUnit, TargetHex);
}

void ATavroPlayerController::AdvanceSelectionAfterOrder(tavro::EntityId Given) {
    if (IsMapInputBlocked() || !Session->IsCampaignRunning() || Given == 0) {
        return;
    }
    const presentation_v9::PresentationSnapshot& Snapshot = Session->GetPresentation();
    const bool bFree = !StandingOrders.contains(Given) && !SetAsideThisTurn.contains(Given);
    bool bCanAct = false;
    if (const PresentationUnit* Unit = FindOwnUnit(Given)) {
        bCanAct = Unit->movement > 0;
    } else if (const PresentationExplorer* Party = FindOwnExplorer(Given)) {
        bCanAct = Party->movement > 0;
    }
    // A piece with movement left, no standing order and not set aside keeps the selection, so the
    // player can go on using it.
    if (bFree && bCanAct) {
        return;
    }
    if (MapActor != nullptr && MapActor->IsPresentationAnimating()) {
        // The camera waits for the move to finish before it jumps to the next unit.
        PendingFollowUp = Given;
        PendingFollowUpTurn = Snapshot.turn;
        // The turn and the camera position are stored with the pending piece. Without a pawn the
        // position is only a default vector, and PendingFollowUpHadPawn tells the two cases apart.
        const ITavroCameraServices* Pawn = GetCameraPawn();
        PendingFollowUpHadPawn = Pawn != nullptr;
        PendingFollowUpCamera = Pawn != nullptr ? Pawn->GetCameraLocation() : platform::Vector3{};
        return;
    }
    std::vector<tavro::EntityId> Candidates;
    for (const PresentationExplorer& Party : Snapshot.explorers) {
        if (Party.id != Given && Party.movement > 0 && Session->IsSettlerParty(Party.id) &&
            !SetAsideThisTurn.contains(Party.id) && !StandingOrders.contains(Party.id)) {
            Candidates.push_back(Party.id);
        }
    }
    for (const PresentationUnit& Unit : Snapshot.units) {
        if (Unit.id != Given && UnitNeedsOrders(Unit)) {
            Candidates.push_back(Unit.id);
        }
    }
    if (Candidates.empty()) {
        return;
    }
    std::sort(Candidates.begin(), Candidates.end());
    // Picks the next higher id and wraps round at the end. With candidates 3, 8 and 12, an order
    // given to 8 leads to 12, and one given to 12 leads to 3. Given itself is not among the
    // candidates, and upper_bound needs the sort above.
    const auto After = std::upper_bound(Candidates.begin(), Candidates.end(), Given);
    const tavro::EntityId Next = After != Candidates.end() ? *After : Candidates.front();
    if (Session->IsSettlerParty(Next)) {
        SelectParty(Next, true);
    } else {
        SelectUnit(Next, true);
    }
}

} // namespace tavro::saga
