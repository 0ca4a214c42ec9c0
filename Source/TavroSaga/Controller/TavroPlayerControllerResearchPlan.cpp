/*
 * Moves and removes entries in the player's research plan. Both methods first check that a
 * campaign is running and no load is pending, then hand the current plan and research state to an
 * edit function. ApplyPlanEdit takes its optional result, and its answer is what the caller gets
 * back.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Research/TavroResearchPlanEdits.h"

#include <optional>
#include <utility>

namespace tavro::saga {
namespace {

// The edit's status always stands; the plan changes only when the edit was accepted.
bool ApplyPlanEdit(ATavroPlayerController& Controller, std::optional<FTavroResearchPlanEdit> Edit) {
    // No edit at all leaves both the plan and the status text as they were, and the tech tree is
    // not redrawn.
    if (!Edit) {
        return false;
    }
    Controller.ResearchPlanStatusText = std::move(Edit->Status);
    if (Edit->bAccepted) {
        Controller.ResearchPlan = std::move(Edit->Plan);
    }
    // A refused edit refreshes the tree too, since its status text has changed.
    if (Controller.Shell) {
        Controller.Shell->RefreshTechTree(0);
    }
    return Edit->bAccepted;
}

bool CanEditResearchPlan(const ATavroPlayerController& Controller) {
    const FTavroCampaignSession* Holder = Controller.GetCampaignSession();
    return Holder != nullptr && Holder->IsCampaignRunning() && !Controller.HasPendingLoad();
}

} // namespace

bool ATavroPlayerController::ReorderResearchPlan(std::int32_t FromIndex, std::int32_t ToIndex) {
    if (!CanEditResearchPlan(*this)) {
        return false;
    }
    return ApplyPlanEdit(
        *this, ReorderResearchPlanEntries(ResearchPlan, FromIndex, ToIndex, Session->GetResearchState()));
}

bool ATavroPlayerController::RemoveFromResearchPlan(std::int32_t Index) {
    if (!CanEditResearchPlan(*this)) {
        return false;
    }
    return ApplyPlanEdit(*this, RemoveResearchPlanEntry(ResearchPlan, Index, Session->GetResearchState()));
}

} // namespace tavro::saga
