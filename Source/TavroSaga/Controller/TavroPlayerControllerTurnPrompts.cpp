/*
 * Walks the player through the reminders of a new turn, at most one for each tick. Starting a turn
 * clears the record of what was prompted and switches the walk on; each step then notes the
 * research or settlement prompt it is about to act on. The walk ends at the first other reminder,
 * or when the match is concluded.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include <string_view>

namespace tavro::saga {
namespace {

constexpr std::string_view TurnStartCue = "turn_start";

} // namespace

void ATavroPlayerController::OnTurnStarted() {
    bResearchPromptShown = false;
    bAwaitSelectedUnit = false;
    PromptedSettlements.clear();
    SetAsideThisTurn.clear();
    bTurnPromptsActive = true;
    PlayUiCue(TurnStartCue);
}

void ATavroPlayerController::ResetTurnPrompts() {
    bTurnPromptsActive = false;
    bResearchPromptShown = false;
    bAwaitSelectedUnit = false;
    PromptedSettlements.clear();
    SetAsideThisTurn.clear();
}

void ATavroPlayerController::StepTurnPrompts() {
    if (!bTurnPromptsActive) {
        return;
    }
    if (IsMatchConcluded()) {
        ResetTurnPrompts();
        return;
    }
    // The walk waits for anything the player is still looking at or doing.
    if (!Session->IsCampaignRunning() || Shell == nullptr || IsMapInputBlocked() || bSelectPressed ||
        bDragPressed || PendingMasteredArt != 0 || !UnitIntroductions.Pending.empty() ||
        (MapActor != nullptr && MapActor->IsPresentationAnimating())) {
        return;
    }
    // Holds the walk while the selected unit still needs orders; a unit that has left the
    // presentation matches nothing, so the wait ends then too.
    if (bAwaitSelectedUnit) {
        if (IsSupplyCaravanSelected()) {
            return;
        }
        for (const presentation_v9::PresentationUnit& Unit : Session->GetPresentation().units) {
            if (Unit.id == SelectedUnit && UnitNeedsOrders(Unit)) {
                return;
            }
        }
        bAwaitSelectedUnit = false;
    }

    const FTavroTurnReminder Reminder = FindPendingReminder(true);
    switch (Reminder.Kind) {
    case reminder::ChooseResearch:
        bResearchPromptShown = true;
        break;
    case reminder::ChooseProduction:
    case reminder::ClearDeploymentSpace:
        PromptedSettlements.insert(Reminder.Id);
        break;
    // Also reached when nothing is pending, which ends the walk as well.
    default:
        // The first unit or party that needs orders is where the walk ends.
        bTurnPromptsActive = false;
        break;
    }

    ActOnReminder(Reminder);
}

} // namespace tavro::saga
