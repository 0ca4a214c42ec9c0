/*
 * Connects an STavroCommandCard widget to the shell: the card pulls what it shows through getters
 * and pushes clicks back through order callbacks. BuildCommandCard binds them all to lambdas that
 * look up the owner controller again on each call, so the controller may change or be absent while
 * the card exists. ReadCardSelection gathers the state, CanGive and Explain answer for a single
 * order, and GiveCardOrder carries it out on the controller or on the shell. The shell methods at
 * the end decide when the card shows and reach into it for its menu box and attack button.
 */
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroGameShellParts.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Units/TavroCommandCard.h"
#include "TavroSaga/Units/TavroCommandCardTexts.h"

// The command card's slot and bindings: every getter and delegate goes through the owner controller.

namespace tavro::saga {
namespace {

using Order = ETavroCardOrder;
using platform::Visibility;

// Takes a snapshot of the selection for the card. A unit wins over a party and a party over a
// city, so with unit 7 and city 3 both selected the subject is Unit. With all three ids at 0 the
// subject keeps its default. The owner must have a campaign session, as it is dereferenced
// directly.
FTavroCommandCardSelection ReadCardSelection(const ATavroPlayerController& Owner) {
    FTavroCommandCardSelection Selection;
    if (Owner.GetSelectedUnitId() != 0) {
        Selection.Subject = ETavroCardSubject::Unit;
    } else if (Owner.GetSelectedPartyId() != 0) {
        Selection.Subject = ETavroCardSubject::Party;
    } else if (Owner.GetSelectedSettlement() != 0) {
        Selection.Subject = ETavroCardSubject::City;
    }
    const FTavroCampaignSession& Holder = *Owner.GetCampaignSession();
    Selection.bCampaignRunning = Holder.IsCampaignRunning();
    Selection.GameplayRevision = Holder.GetMatchRules().gameplayRevision;
    Selection.bSupplyCaravan = Owner.IsSupplyCaravanSelected();
    Selection.GroupSize = Owner.GetSelectedGroupSize();
    Selection.RetreatThresholdHp = static_cast<std::int32_t>(Owner.GetRetreatThresholdHp());
    Selection.bMoveTargeting = Owner.TargetingMode == ETavroTargetingMode::Move;
    Selection.bAttackTargeting = Owner.TargetingMode == ETavroTargetingMode::Attack;
    Selection.bAssaultPlanning = Owner.AssaultPlanning;
    // The id is 0 when a party, a city or nothing is selected, so this query is also asked about
    // unit 0.
    Selection.bAutoExploring = Owner.IsAutoExploring(Owner.GetSelectedUnitId());
    return Selection;
}

// Answers whether an order is enabled now. Orders without a case, such as Previous, Next, Unlink
// and StopRoute, fall to the default and are enabled, so a new order that has a condition needs
// its own case here.
bool CanGive(const ATavroPlayerController& Owner, Order Kind) {
    switch (Kind) {
    case Order::Skip:
    case Order::SkipParty:
        return Owner.CanSkipSelection();
    case Order::Move:
        return Owner.CanMoveSelectedUnit();
    case Order::Attack:
        return Owner.CanAttack();
    case Order::Rest:
    case Order::Fortify:
        return Owner.SelectedUnitHasMovementLeft();
    case Order::AutoExplore:
        return Owner.HasOwnUnitSelected();
    case Order::PlanAssault:
        return Owner.CanPlanAssaultWithSelectedUnit();
    case Order::PlanRetreat:
    case Order::CancelRetreat:
        return Owner.CanPlanRetreat();
    // MoveSettlers starts the same targeting as Move but is tested by the founding ability, not by
    // the unit's movement. FoundSettlement uses the separate test for the present place.
    case Order::MoveSettlers:
        return Owner.CanFoundSettlement();
    case Order::FoundSettlement:
        return Owner.CanFoundSettlementHere();
    case Order::SelectProduction:
    case Order::CityInformation:
        return Owner.CanUseSettlementCommands();
    default:
        return true;
    }
}

// Gives the controller's current text for an order, or nullopt for orders that have none here.
// MoveSettlers gets nullopt even though Move, which starts the same targeting, has a text.
std::optional<std::string> Explain(const ATavroPlayerController& Owner, Order Kind) {
    switch (Kind) {
    case Order::Move:
        return Owner.DescribeMoveOrder();
    case Order::Attack:
        return Owner.DescribeAttack();
    case Order::Rest:
        return Owner.DescribeRest();
    case Order::Fortify:
        return Owner.GetFortifyPreviewText();
    case Order::AutoExplore:
        return Owner.GetAutoExploreHint();
    case Order::FoundSettlement:
        return Owner.DescribeFoundSettlement();
    default:
        return std::nullopt;
    }
}

// Carries out a clicked order. It doesn't ask CanGive itself; the card gets that answer separately
// through CanOrder.
void GiveCardOrder(STavroGameShell& Shell, ETavroCardOrder Kind) {
    // The stepper is shell state only, so it toggles before the controller check and works without
    // a controller.
    if (Kind == Order::RetreatThreshold) {
        Shell.SetRetreatStepperShown(!Shell.IsRetreatStepperShown());
        return;
    }
    if (Shell.GetOwnerController() == nullptr) {
        return;
    }
    ATavroPlayerController& Owner = *Shell.GetOwnerController();
    // There is no default case, so a compiler that checks enum switches can point out an order
    // added without an action.
    switch (Kind) {
    case Order::Skip:
    case Order::SkipParty:
        Owner.SkipSelectedUnit();
        break;
    case Order::Move:
    case Order::MoveSettlers:
        Owner.BeginMoveTargeting();
        break;
    case Order::Attack:
        Owner.BeginAttackTargeting();
        break;
    case Order::Rest:
        Owner.RestUnit();
        break;
    case Order::Fortify:
        Owner.FortifyUnit();
        break;
    case Order::AutoExplore:
        Owner.ToggleAutoExplore();
        break;
    case Order::Previous:
    case Order::PreviousParty:
        Owner.SelectPreviousUnit();
        break;
    case Order::Next:
    case Order::NextParty:
        Owner.SelectNextUnit();
        break;
    case Order::PlanAssault:
        Owner.BeginAssaultPlanning();
        break;
    case Order::Unlink:
        Owner.UnlinkSelectedUnit();
        break;
    case Order::PlanRetreat:
        Owner.BeginRetreatPlanning();
        break;
    case Order::CancelRetreat:
        Owner.CancelRetreat();
        break;
    case Order::SupplySource:
        // This order, SelectProduction and CityInformation act on the shell, yet they still sit
        // behind the controller check above.
        Shell.ToggleSupplyCaravanMenu();
        break;
    case Order::StopRoute:
        Owner.StopSupplyRoute();
        break;
    case Order::FoundSettlement:
        Owner.FoundSettlement();
        break;
    case Order::SelectProduction:
        Shell.SelectProductionFromCard();
        break;
    case Order::CityInformation:
        Shell.OpenSettlementDecisions();
        break;
    // Already handled before the switch, so nothing is left to do; the case only keeps the list of
    // orders complete.
    case Order::RetreatThreshold:
        break;
    }
}

} // namespace

// The lambdas hold the shell by reference, so the shell must outlive the widget returned here.
std::shared_ptr<STavroCommandCard> BuildCommandCard(STavroGameShell& Shell) {
    return platform::makeWidget<STavroCommandCard>(
        STavroCommandCard::FArguments()
            .Selection([&Shell] {
                ATavroPlayerController* OwnerController = Shell.GetOwnerController();
                FTavroCommandCardSelection Selection = OwnerController != nullptr
                                                           ? ReadCardSelection(*OwnerController)
                                                           : FTavroCommandCardSelection{};
                // These two flags belong to the shell, so they are filled in after either branch,
                // even when the rest is a default selection.
                Selection.bRetreatStepperShown = Shell.IsRetreatStepperShown();
                Selection.bSupplyMenuOpen = Shell.IsSupplyRouteMenuOpen();
                return Selection;
            })
            .Health([&Shell] {
                ATavroPlayerController* OwnerController = Shell.GetOwnerController();
                if (OwnerController == nullptr) {
                    return FTavroCommandCardHealth{};
                }
                const FTavroSelectedHealth Health = OwnerController->GetSelectedHealth();
                return FTavroCommandCardHealth{Health.Current, Health.Maximum, Health.bValid};
            })
            .Title([&Shell] { return CommandCardTitle(Shell.GetOwnerController()); })
            .Description([&Shell] { return SelectionDescription(Shell.GetOwnerController()); })
            .AttackLabel([&Shell] {
                ATavroPlayerController* OwnerController = Shell.GetOwnerController();
                return OwnerController != nullptr ? OwnerController->GetAttackButtonLabel()
                                                  : AttackCaptionFallback();
            })
            .CanOrder([&Shell](Order Kind) {
                ATavroPlayerController* OwnerController = Shell.GetOwnerController();
                // Without a controller no order is enabled, including those that CanGive would let
                // through by default.
                return OwnerController != nullptr && CanGive(*OwnerController, Kind);
            })
            .Explain([&Shell](Order Kind) {
                ATavroPlayerController* OwnerController = Shell.GetOwnerController();
                return OwnerController != nullptr ? Explain(*OwnerController, Kind) : std::nullopt;
            })
            .OnOrder([&Shell](Order Kind) { GiveCardOrder(Shell, Kind); })
            .OnStepThreshold([&Shell](std::int32_t Step) { Shell.StepRetreatThreshold(Step); }));
}

// Shows the card only in a running campaign with something selected and no atlas, city dashboard
// or inspected city in the way. The null test must stay first, since the later tests dereference
// the controller. With unit 7 selected, opening the atlas gives Collapsed and closing it gives
// Visible again.
Visibility STavroGameShell::GetCommandCardVisibility() const {
    if (OwnerController == nullptr || !OwnerController->GetCampaignSession()->IsCampaignRunning() ||
        OwnerController->IsAtlasOpen() || IsCityDashboardOpen() || HasInspectedCity()) {
        return Visibility::Collapsed;
    }
    return OwnerController->GetSelectedUnitId() != 0 || OwnerController->GetSelectedPartyId() != 0 ||
                   OwnerController->GetSelectedSettlement() != 0
               ? Visibility::Visible
               : Visibility::Collapsed;
}

platform::Reply STavroGameShell::SelectProductionFromCard() {
    if (OwnerController != nullptr) {
        if (const tavro::EntityId Settlement = OwnerController->GetSelectedSettlement(); Settlement != 0) {
            // The city is stored before the controller is told that a panel opened, so the shell
            // already holds it if the controller asks back.
            InspectedCity = Settlement;
            OwnerController->OnShellPanelOpened();
        }
    }
    // The click counts as handled even when there was no controller or settlement and nothing
    // opened.
    return platform::Reply::handled();
}

// Null until the shell holds a command card, so callers must check the result; the same goes for
// GetAttackButton.
std::shared_ptr<platform::Box> STavroGameShell::GetSupplyRouteMenuBox() const {
    return CommandCard != nullptr ? CommandCard->GetSupplyRouteMenuBox() : nullptr;
}

std::shared_ptr<platform::Button> STavroGameShell::GetAttackButton() const {
    return CommandCard != nullptr ? CommandCard->GetAttackButton() : nullptr;
}

} // namespace tavro::saga
