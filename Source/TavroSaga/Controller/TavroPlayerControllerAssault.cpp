#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Session/TavroCampaignSession.h"

#include <vector>

namespace tavro::saga {

bool ATavroPlayerController::ConfirmCoordinatedAssault(const FTavroAssaultPlan& Plan) {
    // The planner only confirms while it is open; no other screen may stand over the map, and no unit
    // introduction may be showing or still to show (a seeded record with nothing pending holds nothing back).
    if (!Session || !Shell || bIntroductionCardOpen || !UnitIntroductions.Pending.empty() || bAtlasOpen ||
        bResearchScreenOpen || bDiplomacyOpen || bTreasuryOpen) {
        return false;
    }
    if (IsMatchConcluded() || Shell->IsMenuVisible() || !Shell->IsAssaultPlannerOpen()) {
        return false;
    }
    if (!Session->PreviewCoordinatedAssault(Plan) || Session->GetAssaultPreview().rejected != 0) {
        return false;
    }
    std::vector<tavro::EntityId> Participants;
    const tavro::CoordinatedAssaultPreview& Preview = Session->GetAssaultPreview();
    for (std::size_t Index = 0; Index < Preview.strikeCount && Index < Preview.strikes.size(); ++Index) {
        if (Preview.strikes[Index].formation != 0) {
            Participants.push_back(Preview.strikes[Index].formation);
        }
    }
    if (!Session->Submit(ToCoreAssault(Plan))) {
        RefreshPresentation(false);
        return false;
    }
    const tavro::EntityId Selected = SelectedUnit;
    bool bSelectedTookPart = false;
    for (const tavro::EntityId Unit : Participants) {
        // The order's own cancel refreshes the markers; the status line stays as the assault leaves it.
        CancelStandingOrder(Unit, OrderStatusText);
        StopAutoExplore(Unit, StatusText);
        bSelectedTookPart = bSelectedTookPart || Unit == Selected;
    }
    Shell->CancelAssaultPlanning();
    ClearTargeting();
    RefreshPresentation(false);
    if (bSelectedTookPart) {
        AdvanceSelectionAfterOrder(Selected);
    }
    if (Services.GameViewport) {
        Services.GameViewport->FocusGameViewport();
    }
    return true;
}

} // namespace tavro::saga
