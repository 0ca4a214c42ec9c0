#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Controller/TavroBackgroundLoad.h"
#include "TavroSaga/Controller/TavroSaveSidecar.h"
#include "TavroSaga/Storage/TavroSaveFolder.h"
#include "TavroSaga/Text/FormattedLine.h"

#include "Platform/Base/FileOperations.h"

#include <utility>

namespace tavro::saga {
namespace {

constexpr const char* kVerifyingStatus = "Verifying saved commands and campaign state…";
constexpr const char* kLoadCancelledStatus = "Load cancelled. Your current campaign is unchanged.";

} // namespace

void ATavroPlayerController::StartReplayVerification(const std::string& SaveId) {
    if (PendingLoad != nullptr) {
        return;
    }
    CloseMenusAndFocusMap();
    PendingFollowUp = 0;
    CloseIntroductionCard();
    // The load reads the folder only once the last write has left it whole.
    FinishPendingSaves();

    auto Pending = std::make_shared<FTavroPendingLoad>();
    Pending->SaveId = SaveId;
    PendingLoad = Pending;
    std::string Folder = ResolveSaveDirectory();
    StatusText = kVerifyingStatus;
    platform::TaskExecutor& Executor =
        Services.LoadExecutor != nullptr ? *Services.LoadExecutor : platform::backgroundTasks();
    Pending->Result = platform::submitTask(
        Executor, [Pending, SaveId, Folder] { return LoadCampaignInBackground(SaveId, Folder, *Pending); });
}

void ATavroPlayerController::CancelPendingLoad() {
    if (PendingLoad != nullptr) {
        PendingLoad->bCancelRequested.exchange(1);
    }
}

void ATavroPlayerController::CloseMenusAndFocusMap() {
    if (Shell != nullptr && Shell->IsAssaultPlannerOpen()) {
        Shell->CloseAssaultPlanner();
    }
    ClearTargeting();
    if (Services.GameViewport) {
        Services.GameViewport->FocusGameViewport();
    }
}

void ATavroPlayerController::CompleteCampaignLoad() {
    if (PendingLoad == nullptr || !PendingLoad->Result.valid() || !PendingLoad->Result.isReady()) {
        return;
    }
    const bool bCancelled = PendingLoad->bCancelRequested.load() != 0;
    platform::Outcome<FTavroLoadResult> Taken = PendingLoad->Result.take();
    const std::string LoadedId = std::move(PendingLoad->SaveId);
    PendingLoad.reset();
    // A load that did not happen comes back to the list it started from, shown even if the menu was left.
    const auto ShowSavedGames = [this] {
        if (Shell != nullptr) {
            Shell->SetMenuVisible(true);
            Shell->SetPage(static_cast<std::uint8_t>(ETavroShellPage::SavedGames), false);
        }
    };
    if (bCancelled) {
        StatusText = kLoadCancelledStatus;
        ShowSavedGames();
        return;
    }
    if (!Taken.ok()) {
        StatusText = "Loading failed. Your current campaign is unchanged.";
        ShowSavedGames();
        return;
    }
    FTavroLoadResult Result = std::move(Taken).value();
    if (Result.Session == nullptr) {
        // The listing reads headers only, so an autosave damaged further in is refused here: Continue
        // then takes the autosave before it rather than leave it out of reach.
        if (LoadedId == kAutosaveId &&
            platform::fileExists(platform::fileSystem(),
                                 SaveFilePath(ResolveSaveDirectory(), kPreviousAutosaveId))) {
            StartReplayVerification(std::string(kPreviousAutosaveId));
            return;
        }
        StatusText = std::move(Result.Error);
        ShowSavedGames();
        return;
    }

    if (Shell != nullptr && Shell->IsAssaultPlannerOpen()) {
        Shell->CloseAssaultPlanner();
    }
    Session = std::move(Result.Session);
    QuietedCityPrompts.clear();

    UnitIntroductions = std::move(Result.Introductions);
    RefreshUnitIntroductionCodes();
    NoteNewSupplyCaravans(3, true);
    IntroducedKinds.clear();

    StandingOrders.clear();
    OrderStatusText.clear();
    AutoExploring.clear();
    LinkedGroups.clear();

    PausedSavePayload = std::move(Result.Payload);
    FTavroSaveSidecar Parts;
    if (ReadSaveSidecar(PausedSavePayload, Parts)) {
        // The plan's restore reads the whole block itself.
        RestoreResearchPlan(PausedSavePayload);
        RestoreSavedLinkedGroups(Parts.LinkedGroups);
        RestoreSavedProductionQueues(Parts.ProductionQueues);
    }
    LastSavedRevision = Session->GetRevision();
    // What this campaign would save now: the restored parts in the writer's own form (the introductions'
    // codes are rebuilt above), so that a load alone never counts as unsaved progress.
    LastSavedPayload = BuildSavePayload();
    bCampaignStarted = true;

    bMatchResultShown = false;
    bRefreshAfterAnimation = false;
    bAtlasOpen = bResearchScreenOpen = bDiplomacyOpen = bTreasuryOpen = false;
    PendingMasteredArt = 0;
    SelectedUnit = 0;
    TargetingMode = ETavroTargetingMode::None;
    RetreatPlanning = false;
    AssaultPlanning = false;
    TargetHexSet = false;
    SelectedParty = Session->GetFirstSettlerPartyId();

    if (MapActor != nullptr) {
        MapActor->ResetPresentation();
    }
    if (Shell != nullptr) {
        Shell->ResetForCampaign();
        Shell->SetMenuVisible(false);
    }
    RefreshStandingOrderMarkers();
    RefreshPresentation(true);
    FrameCamera();
    if (SelectedParty != 0) {
        SelectHex(Session->GetSettlerPartyHex(SelectedParty));
    }
    StatusText = FormatLine("Loaded turn %llu · replay verified · %d saved orders paused",
                            {Session->GetTurn(), GetSavedOrderCount()});
    OnTurnStarted();
    UpdateInputMode();
}

} // namespace tavro::saga
