#include "TavroSaga/Controller/TavroPlayerController.h"

// The controller's entries into rules that come with later work. Each is called where its caller needs it
// and changes nothing yet beyond what its comment says.

namespace tavro::saga {

void ATavroPlayerController::RefreshPresentation(bool bRebuildWorld) {
    // Pending: the presentation refresh (selection check, cues, notices, previews) wraps this hand-over.
    if (MapActor != nullptr) {
        MapActor->RefreshFromSnapshot(Session->GetPresentation(), bRebuildWorld,
                                      static_cast<std::uint8_t>(MapMode),
                                      Session->TakePendingPresentationEvents());
    }
}

void ATavroPlayerController::SelectHex(tavro::HexCoord Hex) {
    // Pending: the selection step picks the party, settlement or unit on the hex.
    TargetHex = Hex;
    TargetHexSet = true;
    if (MapActor != nullptr) {
        MapActor->SetSelectionMarker(Hex, true);
    }
}

void ATavroPlayerController::HandleMapClick(tavro::HexCoord) {
    // Pending: a click on the map orders or selects by the targeting mode.
}

void ATavroPlayerController::IssueOrderAtHex(tavro::HexCoord) {
    // Pending: the unit orders carry out the current order at the hex.
}

void ATavroPlayerController::CompleteCampaignLoad() {
    // Pending: the verified load installs its finished campaign here.
}

void ATavroPlayerController::CancelPendingLoad() {
    // Pending: the verified load cancels its running task.
}

void ATavroPlayerController::PresentPendingMasteredArt() {
    // Pending: the mastered-art card shows when nothing else waits.
}

void ATavroPlayerController::StepTurnPrompts() {
    // Pending: the start-of-turn attention walk selects what needs orders.
}

void ATavroPlayerController::AdvanceSelectionAfterOrder(tavro::EntityId) {
    // Pending: the follow-up selection after an order picks the next unit.
}

void ATavroPlayerController::UpdateHover() {
    // Pending: the hover follows the cursor with its tile hint.
}

void ATavroPlayerController::RefreshSelectionFocus() {
    // Pending: the selection focus places the map's focus glow.
}

void ATavroPlayerController::ClearRoutePreview() {
    // Pending: the unit orders clear their route preview.
}

void ATavroPlayerController::RefreshStandingOrderMarkers() {
    // Pending: the standing orders redraw their destination markers.
}

void ATavroPlayerController::OnEndTurn() {
    // Pending: the end of turn adds its refusals, the checkpoint, the turn work and the autosave.
    if (IsMapInputBlocked() || !Session->IsCampaignRunning()) {
        return;
    }
    if (Session->EndTurn()) {
        RefreshPresentation(false);
        OnTurnStarted();
    }
}

void ATavroPlayerController::BeginMoveTargeting() {
    // Pending: the unit orders begin move targeting.
}

void ATavroPlayerController::BeginAttackTargeting() {
    // Pending: the unit orders begin attack targeting.
}

void ATavroPlayerController::BeginAssaultPlanning() {
    // Pending: the unit orders begin coordinated assault planning.
}

void ATavroPlayerController::StepTargetCursor(std::int32_t, std::int32_t) {
    // Pending: the keyboard target cursor steps one hex while a targeting mode is on.
}

void ATavroPlayerController::FoundSettlement() {
    // Pending: the settlement orders found a settlement with the selected party.
}

void ATavroPlayerController::CycleSettlementDecisions() {
    // Pending: the settlement decisions walk the player's settlements.
}

void ATavroPlayerController::RestUnit() {
    // Pending: the posture orders rest the selected unit.
}

void ATavroPlayerController::FortifyUnit() {
    // Pending: the posture orders fortify the selected unit.
}

void ATavroPlayerController::ToggleAutoExplore() {
    // Pending: auto-explore starts or stops for the selected unit.
}

void ATavroPlayerController::SelectNextUnit() {
    // Pending: the selection cycle moves to the next unit or party.
}

void ATavroPlayerController::SelectPreviousUnit() {
    // Pending: the selection cycle moves to the previous unit or party.
}

void ATavroPlayerController::SkipSelectedUnit() {
    // Pending: setting a unit aside for the turn.
}

void ATavroPlayerController::LinkOrUnlinkUnits() {
    // Pending: the linked groups link or unlink the selected units.
}

void ATavroPlayerController::DismissUnitIntroduction() {
    // Pending: the unit introductions close their card.
}

void ATavroPlayerController::CloseMenusAndFocusMap() {
    // Pending: the saved-games pages close their menus and give the map the keyboard.
}

void ATavroPlayerController::Autosave() {
    // Pending: the save folder writes the autosave.
}

bool ATavroPlayerController::HasUnsavedProgress() const {
    // Pending: the saved-games pages compare the campaign with its last save.
    return false;
}

void ATavroPlayerController::RefreshUnitIntroductionCodes() {
    // Pending: the save payload seeds the known unit codes from the snapshot.
}

void ATavroPlayerController::NoteNewSupplyCaravans(std::uint8_t, bool) {
    // Pending: the unit introductions note the supply caravans present.
}

bool ATavroPlayerController::CanShowIntroducedUnits(const FTavroUnitIntroduction&) const {
    // Pending: the unit introductions find an introduced unit on the map.
    return false;
}

} // namespace tavro::saga
