/*
 * Runs the controller's work for each frame: finished saves and a campaign load are taken in
 * first, then notices and cards are put up, then the turn prompts, the delayed follow-up, hover
 * and drag are stepped. The steps share the state of blocked input, open cards, presses and map
 * animation, and a step that has to wait returns and tries again on a later tick. Unit
 * introductions wait for a pending mastered art, and the turn prompts wait for both.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Controller/Services/TavroCameraServices.h"
#include "TavroSaga/Storage/TavroSettingsFile.h"

namespace tavro::saga {
namespace {

// A press turns into a drag once the cursor is this far from where it went down.
constexpr double DragStartPixels = 8.0;
// How far the camera may have drifted before a deferred follow-up is dropped.
constexpr double FollowUpCameraTolerance = 0.01;
constexpr const char* SettingsFileNoticeTitle = "SETTINGS FILE";

} // namespace

void ATavroPlayerController::PlayerTick(float DeltaTime) {
    platform::PlayerController::playerTick(DeltaTime);
    UpdateSoundscape(DeltaTime);
    CollectFinishedSave();
    CollectFinishedNamedSave();
    CompleteCampaignLoad();
    ShowSettingsFileNotices();
    PresentPendingMasteredArt();
    PresentNextUnitIntroduction();
    StepTurnPrompts();
    if (bRefreshAfterAnimation && MapActor != nullptr && !MapActor->IsPresentationAnimating()) {
        // Cleared before the call, so a request raised during the refresh is not wiped out
        // afterwards.
        bRefreshAfterAnimation = false;
        RefreshPresentation(false);
    }
    StepPendingFollowUp();
    UpdateHover();
    StepDrag();
}

void ATavroPlayerController::ShowSettingsFileNotices() {
    // Only in play, where the notices show: a campaign begun from the title menu starts with none.
    if (Shell == nullptr || Shell->IsMenuVisible() || !Session->IsCampaignRunning()) {
        return;
    }
    std::vector<std::string> Sentences = TakeSettingsFileNotices();
    if (Sentences.empty()) {
        return;
    }
    for (std::string& Sentence : Sentences) {
        Session->AddGameNotice(SettingsFileNoticeTitle, std::move(Sentence));
    }
    NoteNewNotices();
}

void ATavroPlayerController::StepPendingFollowUp() {
    // Zero means no follow-up; blocked input or a running animation only delays it.
    if (PendingFollowUp == 0 || IsMapInputBlocked() ||
        (MapActor != nullptr && MapActor->IsPresentationAnimating())) {
        return;
    }
    const tavro::EntityId Unit = PendingFollowUp;
    // From here it is used up: a changed turn, another selection or a moved camera drops it for
    // good instead of leaving it for a later tick.
    PendingFollowUp = 0;
    if (!Session->IsCampaignRunning() || Session->GetPresentation().turn != PendingFollowUpTurn) {
        return;
    }
    const bool bSelectionKept =
        SelectedUnit == Unit || SelectedParty == Unit || (SelectedUnit == 0 && SelectedParty == 0);
    if (!bSelectionKept) {
        return;
    }
    if (PendingFollowUpHadPawn) {
        const ITavroCameraServices* Pawn = GetCameraPawn();
        if (Pawn == nullptr ||
            !Pawn->GetCameraLocation().nearlyEquals(PendingFollowUpCamera, FollowUpCameraTolerance)) {
            return;
        }
    }
    AdvanceSelectionAfterOrder(Unit);
}

void ATavroPlayerController::StepDrag() {
    if (!bSelectPressed && !bDragPressed && !bDragging) {
        return;
    }
    const std::optional<platform::Vector2> Mouse = mousePosition();
    if (!Mouse) {
        return;
    }
    if (!bDragging) {
        const bool bFromSelect = bSelectPressed;
        const platform::Vector2 Press = bFromSelect ? platform::Vector2{SelectPressX, SelectPressY}
                                                    : platform::Vector2{DragPressX, DragPressY};
        // Squared lengths avoid a root: a move of (6, 5) gives 61, below 64, and stays a press,
        // while (6, 6) gives 72 and starts a drag.
        if ((*Mouse - Press).lengthSquared() < DragStartPixels * DragStartPixels) {
            return;
        }
        if (IsMapInputBlocked() || GetCameraPawn() == nullptr) {
            bSelectPressed = false;
            bDragging = false;
            return;
        }
        DragAnchor = bFromSelect ? SelectPressPoint : DragPressPoint;
        bDragging = true;
        HideHoverInfo();
    }
    platform::Vector3 Point;
    if (!IsMapInputBlocked() && DeprojectCursorToMap(Point)) {
        if (ITavroCameraServices* Pawn = GetCameraPawn()) {
            // Panning by the anchor minus the point now under the cursor brings the grabbed spot
            // back beneath it: an anchor at 100 and a point at 130 give -30.
            Pawn->PanBy(DragAnchor - Point);
        }
    }
}

void ATavroPlayerController::PresentNextUnitIntroduction() {
    if (bIntroductionCardOpen || UnitIntroductions.Pending.empty() || Shell == nullptr) {
        return;
    }
    if (!Session->IsCampaignRunning() || IsMapInputBlocked()) {
        return;
    }
    if (IsMatchResultPending() || PendingMasteredArt != 0 || Shell->IsMasteryCardOpen()) {
        return;
    }
    if (MapActor != nullptr && MapActor->IsPresentationAnimating()) {
        return;
    }
    // The front stays queued until it is dismissed, so a save with the card open keeps it.
    const FTavroUnitIntroduction& Introduction = UnitIntroductions.Pending.front();
    // Set at once, because the front stays in the queue and would otherwise be presented again on
    // the next tick.
    bIntroductionCardOpen = true;
    DropPresses();
    // Asked before the insert below, which would make every kind look known.
    const bool bFirstTime = !IntroducedKinds.contains(Introduction.Code);
    Shell->PresentUnitIntroduction(Introduction,
                                   static_cast<std::int32_t>(UnitIntroductions.Pending.size() - 1),
                                   CanShowIntroducedUnits(Introduction), bFirstTime);
    IntroducedKinds.insert(Introduction.Code);
    UpdateInputMode();
}

} // namespace tavro::saga
