/*
 * Brings the player's campaign, map, shell and camera up, replaces the campaign on request and
 * winds everything down at the end of play. BeginPlay creates a first campaign so that there is a
 * world to show, then makes the shell; StartCampaign later swaps in the chosen one and clears what
 * belonged to the old. Both go through the same path: create in Session, refresh the presentation,
 * frame the camera, select the first party's hex. The services may be absent, so each is tested
 * before use, while Session must exist before the camera or the introductions are touched.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Controller/Services/TavroCameraServices.h"
#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Geometry/TileVariation.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"

#include "Platform/Base/CommandLine.h"
#include "Platform/Base/ProcessFlags.h"
#include "Platform/Base/TextFormat.h"
#include "Platform/World/Pawn.h"

#include <algorithm>

namespace tavro::saga {
namespace {

// Every campaign of this build: a generated world of this seed and radius, two peoples each.
constexpr std::uint64_t DefaultCampaignSeed = 909;
constexpr std::int32_t CampaignMapRadius = 14;
constexpr std::uint32_t CampaignPopulationGroups = 2;
constexpr std::uint8_t StartUpCivilization = 1;
constexpr std::uint8_t StartUpDifficulty = kStandardDifficulty;
constexpr std::uint8_t StartUpWorld = kGeneratedWorldKind;
constexpr std::int32_t ShellZOrder = 100;
constexpr const char* NoStudioIntroSwitch = "NoStudioIntro";

// The studio intro plays at most once in a process, however often a shell is made.
bool StudioIntroPlayedThisProcess = false;

} // namespace

ATavroPlayerController::ATavroPlayerController(FTavroControllerServices InServices)
    : Services(std::move(InServices)) {
    setPointerShown(true);
}

// A write still under way finishes before whoever made the controller tears down its folder.
ATavroPlayerController::~ATavroPlayerController() {
    for (const std::future<void>* Written : {&QueuedSaveWritten, &NamedSaveWritten}) {
        // Waiting on a future that has no shared state is undefined, so one that holds no write is
        // passed over.
        if (Written->valid()) {
            Written->wait();
        }
    }
}

void ATavroPlayerController::PlayUiCue(std::string_view Cue) {
    // Calling an empty std::function throws, so without a cue player the request is silently
    // dropped.
    if (Services.PlayUiCue) {
        Services.PlayUiCue(Cue, 1.0f);
    }
}

void ATavroPlayerController::BeginPlay() {
    platform::PlayerController::beginPlay();
    UpdateInputMode();

    std::string Error;
    bAtlasPackLoaded = Services.Atlas && Services.Atlas->LoadAtlasBasePack(*Atlas, Error);
    if (bAtlasPackLoaded) {
        AtlasStatusText =
            platform::formatText("%d Atlas records loaded from the base pack.", {Atlas->GetRecordCount()})
                .value();
    } else {
        AtlasStatusText = platform::formatText("Atlas unavailable: %s", {Error}).value();
    }

    // This path does not set bCampaignStarted; StartCampaign does, and CanRunCampaignChord refuses
    // the save chord until it is set.
    const bool bCreated =
        Session->CreateCampaign(DefaultCampaignSeed, CampaignMapRadius, CampaignPopulationGroups,
                                StartUpCivilization, StartUpDifficulty, StartUpWorld, kDefaultCampaignRules);
    if (bCreated && world() != nullptr) {
        if (Services.SpawnMapActor) {
            MapActor = Services.SpawnMapActor(*world());
        }
        RefreshPresentation(true);
        FrameCamera();
        const auto& Parties = Session->GetPresentation().explorers;
        if (!Parties.empty()) {
            // The party is chosen before its hex, so SelectHex already finds SelectedParty set.
            SelectedParty = Parties.front().id;
            SelectHex(Parties.front().location);
        }
    }
    // Runs even when the campaign could not be created or there is no world, so the player still
    // gets a shell.
    CreateGameShell(true);
    UpdateInputMode();
}

// Making the shell and showing it are separate steps, each done only if still needed. A call with
// false can create the shell and a later call with true add it; repeating the call neither makes a
// second shell nor adds it twice while the viewport lives.
void ATavroPlayerController::CreateGameShell(bool bAddToViewport) {
    if (Shell == nullptr && Services.CreateShell) {
        const bool bUnattended = platform::ProcessFlags::isUnattended();
        FTavroGameShellArguments Arguments;
        Arguments.OwnerController = this;
        Arguments.bShowMenu = !bUnattended;
        Arguments.bPlayStudioIntro = ShouldPlayStudioIntro(
            !bUnattended, bUnattended, platform::ProcessFlags::commandLine().hasSwitch(NoStudioIntroSwitch),
            StudioIntroPlayedThisProcess);
        Shell = Services.CreateShell(Arguments);
    }
    // ShellViewport is a weak reference, so it counts as expired both before the first add and
    // after the viewport has gone.
    if (bAddToViewport && Shell != nullptr && ShellViewport.expired() && Services.GameViewport) {
        Services.GameViewport->AddShell(Shell, ShellZOrder);
        ShellViewport = Services.GameViewport;
    }
}

bool ATavroPlayerController::ShouldPlayStudioIntro(bool bNotUnattended, bool bUnattended,
                                                   bool bNoStudioIntroSwitch, bool& bPlayedThisProcess) {
    // The flag is set only when the answer is yes, so a start refused by the switch or by an
    // unattended run does not use up the one showing.
    if (!bNotUnattended || bUnattended || bNoStudioIntroSwitch || bPlayedThisProcess) {
        return false;
    }
    bPlayedThisProcess = true;
    return true;
}

bool ATavroPlayerController::StartDefaultCampaign(std::uint8_t Civilization, std::uint8_t Difficulty,
                                                  std::uint8_t World, const tavro::MatchRules& Rules) {
    return StartCampaign(DefaultCampaignSeed, Civilization, Difficulty, World, Rules);
}

bool ATavroPlayerController::StartCampaign(std::uint64_t Seed, std::uint8_t Civilization,
                                           std::uint8_t Difficulty, std::uint8_t World,
                                           const tavro::MatchRules& Rules) {
    if (Session == nullptr) {
        Session = std::make_unique<FTavroCampaignSession>();
    }
    // A refusal returns before anything below is reset, leaving the controller's orders, selection
    // and screens as they were.
    if (!Session->CreateCampaign(Seed, CampaignMapRadius, CampaignPopulationGroups, Civilization, Difficulty,
                                 World, Rules)) {
        return false;
    }

    bMatchResultShown = false;
    bRefreshAfterAnimation = false;
    PendingMasteredArt = 0;
    if (MapActor != nullptr) {
        MapActor->ResetPresentation();
    }
    bAtlasOpen = bResearchScreenOpen = bDiplomacyOpen = bTreasuryOpen = false;
    if (Shell != nullptr) {
        Shell->ResetForCampaign();
    }

    // Orders, groups, queues and prompts refer to units and cities by id, and an id kept from the
    // last campaign could name something else in this one.
    StandingOrders.clear();
    OrderStatusText.clear();
    RefreshStandingOrderMarkers();
    AutoExploring.clear();
    LinkedGroups.clear();
    ExplorationStatusText.clear();
    ResearchPlan.clear();
    ResearchPlanStatusText.clear();
    QuietedCityPrompts.clear();
    ProductionQueues.clear();
    ProductionQueueNotes.clear();
    // Must follow CreateCampaign, because it asks Session whether a campaign is running.
    ResetUnitIntroductions();
    bTurnPromptsActive = bResearchPromptShown = bAwaitSelectedUnit = false;
    PromptedSettlements.clear();
    SetAsideThisTurn.clear();

    PendingFollowUp = 0;
    SelectedUnit = 0;
    TargetingMode = ETavroTargetingMode::None;
    RetreatPlanning = AssaultPlanning = SupplyRouteTargeting = false;
    SupplyRouteSource = 0;
    const auto& NewParties = Session->GetPresentation().explorers;
    // Id 0 stands for no selection, here when the campaign starts without a settler party.
    SelectedParty = NewParties.empty() ? 0 : NewParties.front().id;
    TargetHexSet = false;

    RefreshPresentation(true);
    FrameCamera();
    // Read again: the refresh may have replaced the snapshot.
    if (const auto& Parties = Session->GetPresentation().explorers; !Parties.empty()) {
        SelectHex(Parties.front().location);
    }
    UpdateInputMode();

    bCampaignStarted = true;
    // Any paused payload belongs to the play just replaced, so it goes before the new campaign is
    // first autosaved.
    PausedSavePayload.clear();
    Autosave();
    return true;
}

void ATavroPlayerController::EndPlay(platform::PlayEndCause Reason) {
    CancelPendingLoad();
    if (Shell != nullptr) {
        Shell->CancelAssaultPlanning();
    }
    // Three things must hold for the closing autosave: the player did not choose to leave without
    // saving, there is progress to keep, and no load is still held after the cancel above.
    if (!bLeaveWithoutSaving && HasUnsavedProgress() && !HasPendingLoad()) {
        Autosave();
    }
    // Nothing is lost on the way out: the last write finishes first.
    FinishPendingSaves();
    // The viewport may already be gone, so it is locked first; the shell is taken out of it before
    // the controller drops its own reference.
    if (const std::shared_ptr<ITavroGameViewport> Viewport = ShellViewport.lock(); Viewport && Shell) {
        Viewport->RemoveShell(Shell);
    }
    ShellViewport.reset();
    Shell.reset();
    platform::PlayerController::endPlay(Reason);
}

// Frames again because FrameCamera does nothing without a camera pawn, so a pawn possessed after
// the campaign was made would otherwise stay where it was. The pawn is dereferenced and must not
// be null.
void ATavroPlayerController::OnPossess(platform::Pawn* Pawn) {
    platform::PlayerController::onPossess(*Pawn);
    FrameCamera();
}

ITavroCameraServices* ATavroPlayerController::GetCameraPawn() const {
    // The cast gives null when there is no pawn or it is not a camera, which callers must check.
    return dynamic_cast<ITavroCameraServices*>(pawn());
}

// Settler parties come first, then the first settlement the player owns; other peoples'
// settlements are passed over. Having neither gives no hex, and FrameCamera then leaves the camera
// alone.
std::optional<tavro::HexCoord> ATavroPlayerController::FirstOwnHex() const {
    const presentation_v9::PresentationSnapshot& Snapshot = Session->GetPresentation();
    if (!Snapshot.explorers.empty()) {
        return Snapshot.explorers.front().location;
    }
    for (const presentation_v9::PresentationSettlement& Settlement : Snapshot.settlements) {
        if (Settlement.owned != 0) {
            return Settlement.location;
        }
    }
    return std::nullopt;
}

void ATavroPlayerController::FrameCamera() {
    ITavroCameraServices* Pawn = GetCameraPawn();
    const std::optional<tavro::HexCoord> Hex = FirstOwnHex();
    if (Pawn == nullptr || !Hex) {
        return;
    }
    const MapPlaneVector Centre = HexCentreOnPlane(*Hex);
    Pawn->MoveOverMapPoint(Centre.x, Centre.y);
}

void ATavroPlayerController::ResetUnitIntroductions() {
    bIntroductionCardOpen = false;
    if (Shell != nullptr) {
        Shell->StopIntroductionCardNarration();
    }
    UnitIntroductions = FTavroUnitIntroductions{};
    IntroducedKinds.clear();
    if (Session->IsCampaignRunning()) {
        RefreshUnitIntroductionCodes();
        // Called with bMarkOnly set, after the old record has been emptied.
        NoteNewSupplyCaravans(3, true);
    }
}

float ATavroPlayerController::GetReplayVerificationProgress() const {
    if (PendingLoad == nullptr) {
        return 0.0f;
    }
    const double Completed = static_cast<double>(PendingLoad->CompletedSteps.load());
    // The total is raised to at least 1 so that the division is defined. 30 of 120 steps give
    // 0.25. The two counters are read separately while the worker may be changing them, so the
    // clamp keeps a mismatched pair within 0 to 1.
    const double Total = static_cast<double>(std::max<std::uint64_t>(PendingLoad->TotalSteps.load(), 1));
    return static_cast<float>(std::clamp(Completed / Total, 0.0, 1.0));
}

FTavroAmbienceSample
ATavroPlayerController::CollectNearbyTiles(const presentation_v9::PresentationSnapshot& Snapshot,
                                           tavro::HexCoord Center, float Zoom) const {
    // The biome rule is passed in as a function, so the sampling itself need not know how a tile
    // is classified.
    return SampleAmbience(Snapshot, Center, Zoom, ClassifyTileBiome);
}

void ATavroPlayerController::TavroMoveTo(std::int32_t, std::int32_t) {}
void ATavroPlayerController::TavroSelectHex(std::int32_t, std::int32_t) {}
void ATavroPlayerController::TavroViewHex(std::int32_t, std::int32_t) {}

} // namespace tavro::saga
