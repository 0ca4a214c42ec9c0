#include "TavroSaga/Controller/TavroPlayerController.h"

// The controller's entries into rules that come with later work. Each is called where its caller needs it
// and changes nothing yet beyond what its comment says.

namespace tavro::saga {

void ATavroPlayerController::IssueOrderAtHex(tavro::HexCoord) {
    // Pending: the unit orders carry out the current order at the hex.
}

void ATavroPlayerController::CompleteCampaignLoad() {
    // Pending: the verified load installs its finished campaign here.
}

void ATavroPlayerController::CancelPendingLoad() {
    // Pending: the verified load cancels its running task.
}

void ATavroPlayerController::AdvanceSelectionAfterOrder(tavro::EntityId) {
    // Pending: the follow-up selection after an order picks the next unit.
}

void ATavroPlayerController::ClearRoutePreview() {
    // Pending: the unit orders clear their route preview.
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

void ATavroPlayerController::RestUnit() {
    // Pending: the posture orders rest the selected unit.
}

void ATavroPlayerController::FortifyUnit() {
    // Pending: the posture orders fortify the selected unit.
}

void ATavroPlayerController::ToggleAutoExplore() {
    // Pending: auto-explore starts or stops for the selected unit.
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

void ATavroPlayerController::ClearTargeting() {
    // Pending: the unit orders leave every targeting mode and clear the target markers and the route.
}

void ATavroPlayerController::UpdateTargetPreview(tavro::HexCoord) {
    // Pending: the unit orders refresh the route or attack preview for the hex.
}

void ATavroPlayerController::OpenSettlementDecisions() {
    // Pending: the settlement orders open the decisions of the selected settlement.
}

void ATavroPlayerController::StopAutoExplore(tavro::EntityId, const std::string&) {
    // Pending: auto-explore removes the unit and sets its status text.
}

void ATavroPlayerController::PresentLinkedGroups() {
    // Pending: the linked groups drop the links of vanished units before the map shows them.
}

void ATavroPlayerController::OnUnitsLinked(tavro::EntityId, tavro::EntityId, bool) {
    // Pending: the linked groups link or unlink two units from the map's unit rows.
}

FTavroTurnReminder ATavroPlayerController::FindPendingReminder(bool) const {
    // Pending: the end of turn finds the first thing that needs the player.
    return {};
}

void ATavroPlayerController::AdvanceResearchPlan() {
    // Pending: the research plan chooses its next art after one is mastered.
}

} // namespace tavro::saga
