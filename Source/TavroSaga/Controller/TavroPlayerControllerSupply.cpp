/*
 * Assigns and stops the selected caravan's recurring supply route and describes the caravan for
 * the inspector. SupplyRouteTargeting and SupplyRouteSource must be set before a camp hex can be
 * assigned. An accepted order ends targeting, sets the status text and saves, while a refused
 * assignment leaves the targeting state in place.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"

#include "TavroSaga/Session/TavroSupplyTexts.h"

// The supply caravan's orders and inspector text.

namespace tavro::saga {

bool ATavroPlayerController::AssignSupplyRoute(tavro::HexCoord Hex) {
    if (IsMapInputBlocked() || !SupplyRouteTargeting || !IsSupplyCaravanSelected()) {
        return false;
    }
    // A refusal keeps the player picking a camp; the holder's status says why.
    const bool bAccepted =
        Session->Submit(tavro::AssignSupplyRoutePayload{SelectedParty, SupplyRouteSource, Hex});
    if (bAccepted) {
        // Must follow the submission, because it resets SupplyRouteSource to 0 and the payload
        // needs that source.
        ClearTargeting();
        StatusText = "Recurring supply route assigned.";
        Autosave();
    }
    RefreshPresentation(false);
    return bAccepted;
}

void ATavroPlayerController::StopSupplyRoute() {
    // The submission is the last operand, so nothing is sent when input is blocked or no caravan
    // is selected.
    if (IsMapInputBlocked() || !IsSupplyCaravanSelected() ||
        !Session->Submit(tavro::ClearSupplyRoutePayload{SelectedParty})) {
        return;
    }
    ClearTargeting();
    StatusText = "Supply route stopped; paid cargo and delivered reserves are preserved.";
    RefreshPresentation(false);
    Autosave();
}

std::string ATavroPlayerController::DescribeSelectedSupplyCaravan() const {
    if (!IsSupplyCaravanSelected()) {
        return {};
    }
    // While a camp is being picked, the inspector shows the verdict that UpdateTargetPreview left
    // in RoutePreviewText, together with the key that cancels.
    if (SupplyRouteTargeting) {
        return DescribeSupplyCampTargeting(RoutePreviewText,
                                           KeyNameFor(ETavroKeyScope::Map, ETavroKeyAction::CancelContext));
    }
    const FTavroFoundRecord<tavro::SupplyCaravanStatus> Caravan =
        Session->FindSupplyCaravanStatus(SelectedParty);
    if (Caravan.Found == 0) {
        return "Supply Caravan status is unavailable.";
    }
    return FormatSupplyCaravanStatus(Caravan.Value);
}

} // namespace tavro::saga
