/*
 * Submits posture and retreat orders for SelectedUnit and builds the texts that describe them.
 * Targeting and running orders are cleared only after Session->Submit has accepted an order. A
 * retreat takes two steps: BeginRetreatPlanning enters move targeting with RetreatPlanning set,
 * and ConfirmRetreatDestination then submits the chosen hex with the current threshold.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Text/FormattedLine.h"

// Fortify, rest and the planned retreat of the selected unit.

namespace tavro::saga {
namespace {

using presentation_v9::PresentationUnit;

// Both postures sound the same.
constexpr std::string_view PostureCue = "order_fortify";

} // namespace

// An id of 0 means that no unit is selected. A selected id that FindOwnUnit no longer finds also
// gives false.
bool ATavroPlayerController::SelectedUnitHasMovementLeft() const {
    if (IsMapInputBlocked() || SelectedUnit == 0) {
        return false;
    }
    const PresentationUnit* Unit = FindOwnUnit(SelectedUnit);
    return Unit != nullptr && Unit->movement > 0;
}

void ATavroPlayerController::FortifyUnit() {
    SubmitPostureOrder(true);
}

void ATavroPlayerController::RestUnit() {
    SubmitPostureOrder(false);
}

void ATavroPlayerController::SubmitPostureOrder(bool bFortify) {
    if (!SelectedUnitHasMovementLeft()) {
        return;
    }
    // Kept in a local because RefreshPresentation can set SelectedUnit to 0, while the last step
    // still needs the unit that got the order.
    const tavro::EntityId Unit = SelectedUnit;
    // The two payloads are different types, so the choice is between two Submit calls rather than
    // between two arguments.
    if (!(bFortify ? Session->Submit(tavro::FortifyPayload{Unit})
                   : Session->Submit(tavro::RestPayload{Unit}))) {
        return;
    }
    PlayUiCue(PostureCue);
    EndOrdersOf(Unit);
    ClearTargeting();
    RefreshPresentation(false);
    AdvanceSelectionAfterOrder(Unit);
}

std::string ATavroPlayerController::GetFortifyPreviewText() const {
    if (SelectedUnit == 0 || !Session->IsCampaignRunning()) {
        return "Select a unit to fortify.";
    }
    return Session->DescribeFortifyOrder(SelectedUnit);
}

std::string ATavroPlayerController::DescribeRest() const {
    if (SelectedUnit == 0 || !Session->IsCampaignRunning()) {
        return "Select a unit to rest.";
    }
    return Session->DescribeRestOrder(SelectedUnit);
}

bool ATavroPlayerController::CanPlanRetreat() const {
    if (IsMapInputBlocked() || !Session->IsCampaignRunning() || SelectedUnit == 0) {
        return false;
    }
    const FTavroFoundRecord<tavro::UnitDetails> Details = Session->FindRetreatStatus(SelectedUnit);
    // A found record is not enough: retreatRules must also be nonzero.
    return Details.Found != 0 && Details.Value.retreatRules != 0;
}

bool ATavroPlayerController::BeginRetreatPlanning() {
    if (!CanPlanRetreat()) {
        return false;
    }
    // Earlier targeting is dropped before the new mode and flag are set, so the clearing cannot
    // undo them.
    ClearTargeting();
    TargetingMode = ETavroTargetingMode::Move;
    RetreatPlanning = true;
    return true;
}

bool ATavroPlayerController::ConfirmRetreatDestination(tavro::HexCoord Hex) {
    // Checked again because the selection or the input state may have changed since planning
    // began.
    if (!RetreatPlanning || !CanPlanRetreat()) {
        return false;
    }
    const tavro::EntityId Unit = SelectedUnit;
    const bool bAccepted = Session->Submit(tavro::PlanRetreatPayload{Unit, Hex, GetRetreatThresholdHp()});
    if (bAccepted) {
        EndOrdersOf(Unit);
        ClearTargeting();
        Autosave();
    }
    // Runs after a refusal too. In that case the planning state has not been cleared above, so
    // another hex can be tried.
    RefreshPresentation(false);
    return bAccepted;
}

void ATavroPlayerController::CancelRetreat() {
    if (!CanPlanRetreat() || !Session->Submit(tavro::CancelRetreatPayload{SelectedUnit})) {
        return;
    }
    ClearTargeting();
    RefreshPresentation(false);
    Autosave();
}

std::string ATavroPlayerController::DescribeRetreatPlan() const {
    const std::int32_t Threshold = static_cast<std::int32_t>(GetRetreatThresholdHp());
    // While a destination is being chosen, this text takes precedence over any order already
    // stored.
    if (RetreatPlanning) {
        return FormatLine("RETREAT: choose fallback · triggers at %d HP or less", {Threshold});
    }
    if (!Session->IsCampaignRunning()) {
        return {};
    }
    const FTavroFoundRecord<tavro::UnitDetails> Details = Session->FindRetreatStatus(SelectedUnit);
    if (SelectedUnit != 0 && Details.Found != 0 && Details.Value.hasRetreatOrder != 0) {
        const tavro::RetreatOrder& Order = Details.Value.retreatOrder;
        constexpr std::uint8_t Planned = 0;
        constexpr std::uint8_t Blocked = 1;
        // Any status other than 0 or 1 reads as RETREATED. For example, status 0 with destination
        // (3, -2) and threshold 40 gives "RETREAT PLANNED · (3, -2) · at 40 HP", because the
        // suffix is empty unless the status is 1.
        const char* const Label = Order.status == Planned   ? "RETREAT PLANNED"
                                  : Order.status == Blocked ? "RETREAT BLOCKED"
                                                            : "RETREATED";
        const char* const Suffix =
            Order.status == Blocked ? " · route, capacity or remaining movement prevented escape" : "";
        return FormatLine("%s · (%d, %d) · at %d HP%s", {Label, Order.destination.q, Order.destination.r,
                                                         static_cast<std::int32_t>(Order.threshold), Suffix});
    }
    return "Plan a fallback before combat. Keep movement available.";
}

} // namespace tavro::saga
