#include "TavroSaga/Controller/TavroPlayerController.h"

#include <memory>
#include <unordered_set>
#include <utility>

namespace tavro::saga {
namespace {

constexpr std::string_view CheckpointName = "Before the storm";
constexpr std::uint8_t EndOfTurnArrival = static_cast<std::uint8_t>(ETavroIntroductionKind::EndOfTurn);

} // namespace

void ATavroPlayerController::OnEndTurn() {
    // Once the match is over the turn key brings back its hidden result.
    if (IsMatchResultHidden()) {
        ShowMatchResultAgain();
        return;
    }
    if (Shell != nullptr) {
        Shell->CloseSupplyCaravanMenu();
    }
    // The introduction card is dismissed before the turn can end.
    if (IsMapInputBlocked() || !Session->IsCampaignRunning() || !UnitIntroductions.Pending.empty()) {
        return;
    }
    if (IsResearchChoiceDue()) {
        PlayUiCue("ui_error");
        ToggleResearchScreen();
        return;
    }
    if (const FTavroTurnReminder Blocker = FindEndTurnBlocker(); Blocker.Kind != reminder::None) {
        PlayUiCue("ui_error");
        ActOnReminder(Blocker);
        return;
    }

    TargetingMode = ETavroTargetingMode::None;
    RetreatPlanning = false;
    AssaultPlanning = false;
    SupplyRouteTargeting = false;
    SupplyRouteSource = 0;
    if (!UnitIntroductions.bPresent) {
        RefreshUnitIntroductionCodes();
    }
    std::unordered_set<tavro::EntityId> UnitsBefore;
    for (const presentation_v9::PresentationUnit& Unit : Session->GetPresentation().units) {
        if (Unit.owned != 0) {
            UnitsBefore.insert(Unit.id);
        }
    }
    // The campaign as it stood before the turn, kept in case a war breaks out during it.
    const bool bAtWarBefore = Session->IsAtWar();
    std::vector<std::uint8_t> CheckpointImage;
    if (!bAtWarBefore && !BuildSaveImage(std::string(CheckpointName), CheckpointImage)) {
        CheckpointImage.clear();
    }

    tavro::EntityId NewUnit = 0;
    if (Session->Submit(tavro::EndTurnPayload{})) {
        PlayUiCue("turn_end");
        NoteNewUnits(EndOfTurnArrival);
        NoteNewSupplyCaravans(EndOfTurnArrival, false);
        if (const std::uint8_t Mastered = Session->ConsumeCompletedResearch(); Mastered != 0) {
            PendingMasteredArt = Mastered;
            AdvanceResearchPlan();
        }
        CheckProductionQueues();
        for (const presentation_v9::PresentationUnit& Unit : Session->GetPresentation().units) {
            if (Unit.owned != 0 && !UnitsBefore.contains(Unit.id) && (NewUnit == 0 || Unit.id < NewUnit)) {
                NewUnit = Unit.id;
            }
        }
        // Journeys and explorers wait a turn when war broke out, so the player sees the war first.
        const bool bWarBegan = !bAtWarBefore && Session->IsAtWar();
        if (!bWarBegan) {
            AdvanceStandingOrders();
            StepAllAutoExplorers();
            if (TargetHexSet) {
                UpdateTargetPreview(TargetHex);
            }
        }
        // Written with the autosave, or on its own when no autosave is made.
        if (bWarBegan && !CheckpointImage.empty()) {
            CheckpointAwaitingWrite = std::move(CheckpointImage);
        }
        Autosave();
        if (!CheckpointAwaitingWrite.empty()) {
            auto Checkpoint = std::make_shared<FTavroQueuedSave>();
            Checkpoint->CheckpointImage = std::exchange(CheckpointAwaitingWrite, {});
            QueueSave(std::move(Checkpoint));
        }
        OnTurnStarted();
    }
    RefreshPresentation(false);
    if (NewUnit != 0) {
        SelectUnit(NewUnit, false);
    }
}

} // namespace tavro::saga
