#pragma once

#include "TavroSaga/Audio/TavroAmbienceSample.h"
#include "TavroSaga/Controller/TavroAttackAvailability.h"
#include "TavroSaga/Controller/TavroControllerServices.h"
#include "TavroSaga/Controller/TavroPlayerControllerState.h"
#include "TavroSaga/Controller/TavroSaveSidecar.h"
#include "TavroSaga/Controller/TavroSavedOrder.h"
#include "TavroSaga/Controller/TavroTurnReminder.h"

#include "Platform/World/PlayerController.h"
#include "Rules/MatchRules.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavro::saga {

class ITavroCameraServices;

// The inspector's health bar of the selection.
struct FTavroSelectedHealth {
    std::int32_t Current = 0;
    std::int32_t Maximum = 0;
    bool bValid = false;

    friend bool operator==(const FTavroSelectedHealth&, const FTavroSelectedHealth&) = default;
};

// The spine of the game: owns the campaign, the Atlas and the shell, keeps the map actor, takes the input
// and runs the frame. Its state is the plain record it derives from.
class ATavroPlayerController : public platform::PlayerController, public FTavroPlayerControllerState {
public:
    explicit ATavroPlayerController(FTavroControllerServices Services = {});
    ~ATavroPlayerController() override;

    // The platform's hooks; the named methods below do the work.
    void playerTick(double DeltaSeconds) override { PlayerTick(static_cast<float>(DeltaSeconds)); }

    void BeginPlay();
    void EndPlay(platform::PlayEndCause Reason);
    void OnPossess(platform::Pawn* Pawn);
    void PlayerTick(float DeltaTime);
    bool InputKey(const platform::KeyInput& Key);
    void SetupInputComponent(platform::InputBindings& Input);

    // Campaign and shell.
    bool StartCampaign(std::uint64_t Seed, std::uint8_t Civilization, std::uint8_t Difficulty,
                       std::uint8_t World, const tavro::MatchRules& Rules);
    bool StartDefaultCampaign(std::uint8_t Civilization, std::uint8_t Difficulty, std::uint8_t World,
                              const tavro::MatchRules& Rules);
    void CreateGameShell(bool bAddToViewport);
    void FrameCamera();
    FTavroCampaignSession* GetCampaignSession() const { return Session.get(); }
    // The shell's replay button; nothing happens while the map takes no input.
    bool VerifyReplay();
    // The city panel's line on choosing the project.
    std::string PreviewSettlementProject(tavro::EntityId Settlement, std::uint8_t Project);
    // The production panel's reorder buttons: moves a planned entry in the queue of one of the player's
    // cities, then lets the queues start what they can.
    bool MoveProductionQueueEntry(tavro::EntityId Settlement, std::int32_t FromIndex, std::int32_t ToIndex);
    virtual void CheckProductionQueues();
    // The city decisions screen's production choices: adds a project at the back of an own city's queue.
    // OutMessage, when given, receives the refusal, or on success the queue's note after the check.
    bool EditProductionQueue(tavro::EntityId Settlement, std::uint8_t Project,
                             std::string* OutMessage = nullptr);
    // The queue panel's remove buttons: drops a planned entry; reports no message.
    bool RemoveProductionQueueEntry(tavro::EntityId Settlement, std::int32_t Position);
    // The city decisions screen's focus buttons; virtual so that tests can count them.
    virtual bool ChangeSettlementFocus(tavro::EntityId Settlement, std::uint8_t Focus);
    // The tech tree's plan edits: move an entry to a position, or remove one with what depended on it.
    bool ReorderResearchPlan(std::int32_t FromIndex, std::int32_t ToIndex);
    bool RemoveFromResearchPlan(std::int32_t Index);
    // The research screen's request to plan an art (its number); a refusal's sentence goes to Message.
    bool PlanResearch(std::uint8_t ArtNumber, std::string* Message);
    // A loaded save's plan, read from its whole payload block (never the decoded list): the arts this
    // campaign can still research, then the front starts.
    void RestoreResearchPlan(const std::vector<std::uint8_t>& Block);
    // An own city's planned projects and its waiting note; empty for any other city.
    std::vector<std::uint8_t> GetProductionQueue(tavro::EntityId Settlement) const;
    std::string GetProductionQueueNote(tavro::EntityId Settlement) const;
    // Only under the revision that lets a city stand idle: stops the project under way.
    bool CanCancelProduction(tavro::EntityId Settlement) const;
    bool CancelProduction(tavro::EntityId Settlement);
    // The city panel's quiet switch: only an idle own city is quieted; unquieting always holds.
    bool SetCityPromptsQuiet(tavro::EntityId Settlement, bool bQuiet);
    // Whether an idle own city's production prompt stays quiet: only until the next art is mastered.
    bool AreCityPromptsQuiet(tavro::EntityId Settlement) const;

    // Unit introductions: the unit or caravan to select for an entry, the card's buttons.
    tavro::EntityId FindIntroducedEntity() const;
    tavro::EntityId FindIntroducedEntityOf(const FTavroUnitIntroduction& Introduction) const;
    void DismissUnitIntroduction(bool bSelect);
    void CloseIntroductionCard();
    void OpenAtlasForIntroducedUnit();

    // The save's payload block of the running campaign; empty when its data cannot be written.
    std::vector<std::uint8_t> BuildSavePayload() const;
    void RestoreSavedLinkedGroups(const std::vector<std::vector<tavro::EntityId>>& Groups);
    void RestoreSavedProductionQueues(const std::vector<FTavroSavedProductionQueue>& Queues);
    FTavroAtlasIndex* GetAtlas() const { return Atlas.get(); }
    std::string GetAtlasStatusText() const { return AtlasStatusText; }
    bool IsAtlasPackLoaded() const { return bAtlasPackLoaded; }
    ITavroCameraServices* GetCameraPawn() const;
    bool HasPendingLoad() const { return PendingLoad != nullptr; }
    void ResetUnitIntroductions();
    float GetReplayVerificationProgress() const;
    static bool ShouldPlayStudioIntro(bool bNotUnattended, bool bUnattended, bool bNoStudioIntroSwitch,
                                      bool& bPlayedThisProcess);

    // ---- Loading a save in the background, and the saved orders it leaves paused.
    // Starts the verified load of a save of the folder on the task pool; ignored while one runs.
    void StartReplayVerification(const std::string& SaveId);
    // The paused saved orders: how many decode, their lines for the banner, and resuming them through the
    // normal movement and visibility checks.
    std::int32_t GetSavedOrderCount() const;
    std::string DescribeSavedOrders() const;
    void ResumeSavedJourneys();

    // Per-frame services for the soundscape and the minimap.
    FTavroAmbienceSample CollectNearbyTiles(const presentation_v9::PresentationSnapshot& Snapshot,
                                            tavro::HexCoord Center, float Zoom) const;
    std::vector<tavro::HexCoord> GetViewFootprint() const;
    void PresentNextUnitIntroduction();

    // Input mode, screens and Escape.
    void UpdateInputMode();
    bool IsMapInputBlocked() const;
    // A screen, menu, card or load holds the map; a concluded match alone does not count.
    bool IsMapInputBlockedByScreen() const;
    bool IsAtlasOpen() const { return bAtlasOpen; }
    bool IsResearchScreenOpen() const { return bResearchScreenOpen; }
    bool IsDiplomacyOpen() const { return bDiplomacyOpen; }
    bool IsTreasuryOpen() const { return bTreasuryOpen; }
    // The side panels of the HUD: both hidden when the controller is made, flipped by [ and ].
    bool IsLeftPanelShown() const { return bLeftPanelShown; }
    bool IsRightPanelShown() const { return bRightPanelShown; }
    bool IsCityDashboardOpen() const;
    bool IsInspectingCity() const;
    bool IsAutoExploring(tavro::EntityId Id) const { return AutoExploring.contains(Id); }
    void ToggleAtlas();
    void ToggleResearchScreen();
    void ToggleDiplomacy();
    void ToggleTreasury();
    bool ToggleLeftPanel();
    bool ToggleRightPanel();
    bool CancelContext();
    void CancelContextPressed();
    void MoveOrderPressed();
    void OnShellPanelOpened();
    void OnShellPanelClosed();
    bool IsMatchConcluded() const;
    bool IsMatchResultPending() const;
    // The HUD's turn button: the caption of the first thing that still needs the player (empty when
    // nothing does), and its click, which leads there or ends the turn.
    std::string GetReminderText() const;
    void OnReminderButton();

    // Marks a pending match result as seen, which hides the result screen.
    void DismissMatchResult();
    // A concluded match whose result was hidden to look at the map; the turn button brings it back.
    bool IsMatchResultHidden() const;
    void ShowMatchResultAgain();
    void DismissNotice(std::int64_t Id);
    void DismissAllNotices();
    // The shell's Escape and save keys, which open its game menu and its save page.
    void OpenGameMenu();
    void HandleSaveShortcut();

    // Console commands: they take an axial hex and do nothing in this build.
    void TavroMoveTo(std::int32_t Q, std::int32_t R);
    void TavroSelectHex(std::int32_t Q, std::int32_t R);
    void TavroViewHex(std::int32_t Q, std::int32_t R);

    // Pointing at the map: presses, releases and the cursor's ray onto the map plane.
    void OnSelectPressed();
    void OnSelectReleased();
    void OnDragPressed();
    void OnDragReleased();
    bool DeprojectCursorToMap(platform::Vector3& Point) const;
    void HideHoverInfo();
    void SetMapModeNormal();
    void SetMapModeFreshwater();
    void SetMapModeTemperature();
    void SetMapModeRainfall();
    std::string GetMapModeName() const;
    std::uint8_t GetMapMode() const { return static_cast<std::uint8_t>(MapMode); }

    // Selecting: one unit or party directly, by cycling, by setting one aside, and the turn's attention walk.
    void SelectUnit(tavro::EntityId Unit, bool bMoveCamera);
    void SelectParty(tavro::EntityId Party, bool bMoveCamera);
    // The hex of a unit or party chosen directly becomes the selected hex, with its marker, preview and
    // focus; the camera follows on request.
    void TargetChosenHex(tavro::HexCoord Hex, bool bMoveCamera);
    void CycleSelection(std::int32_t Step);
    bool CanSkipSelection() const;
    bool UnitNeedsOrders(const presentation_v9::PresentationUnit& Unit) const;
    void ResetTurnPrompts();
    void OnTurnStarted();
    // The map's banner and unit-row clicks.
    void OnSettlementBannerClicked(tavro::EntityId Settlement);
    void OnUnitRowClicked(tavro::EntityId Unit);

    // The selection as the shell reads it; each answers its empty value without a campaign.
    tavro::EntityId GetSelectedUnitId() const;
    tavro::EntityId GetSelectedPartyId() const;
    tavro::EntityId GetSelectedSettlement() const;
    bool IsOwnSettlement(tavro::EntityId Settlement) const;
    bool IsIdleOwnSettlement(tavro::EntityId Settlement) const;
    bool HasOwnUnitSelected() const;
    // Virtual so that tests can stand in for the caravan under the selection.
    virtual bool IsSupplyCaravanSelected() const;
    // Kind 2 a unit, 1 a settler party: whether a hostile hex lies within its reach.
    bool IsEnemyInReach(std::uint8_t Kind, tavro::EntityId Id) const;

    // The inspector's texts and values, made afresh on every call.
    std::string GetSelectedTileText() const;
    std::string DescribeSelectedParty() const;
    std::string DescribeSelectedUnit() const;
    std::string GetSelectedUnitName() const;
    FTavroSelectedHealth GetSelectedHealth() const;

    // The refresh's helpers that later rules call too.
    void PruneQuietedCityPrompts();
    void ClearStandingOrders(const std::string& Text);
    void ShowRoutePreview(const FTavroMovePreview& Preview);
    const std::vector<FTavroUnitSupplyMarker>& GetSupplyMarkers() const { return SupplyMarkers; }

    // Supply caravans: the forward camp a click sets for the selected caravan, stopping its route, and the
    // caravan inspector's text (empty while no supply caravan is selected).
    bool AssignSupplyRoute(tavro::HexCoord Hex);
    void StopSupplyRoute();
    std::string DescribeSelectedSupplyCaravan() const;

    // Orders on the map: what the selection may do, the previews' texts, the ready rings and the planner.
    bool CanMoveSelectedUnit() const;
    bool CanAttack() const;
    bool CanPlanAssaultWithSelectedUnit() const;
    ETavroAttackAvailability GetAttackAvailability() const;
    std::string GetAttackButtonLabel() const;
    std::string DescribeAttack() const;
    std::string DescribeMoveOrder() const;
    std::string GetRoutePreviewText() const;
    void CollectAttackReadyUnits();
    bool OpenAssaultPlannerAt(tavro::HexCoord Hex);
    // The trigger health of a planned retreat, always within what the rules accept.
    std::uint32_t GetRetreatThresholdHp() const;

    // Journeys and auto-explore.
    void CancelStandingOrder(tavro::EntityId Id, const std::string& Message);
    void RemovePausedSavedOrder(tavro::EntityId Id);
    void StepStandingOrder(tavro::EntityId Id, bool bCheckHostiles);
    void StepGroupOrder(tavro::EntityId Member, bool bCheckHostiles);
    void AdvanceStandingOrders();
    void StepAutoExplore(tavro::EntityId Unit);
    void StepAllAutoExplorers();
    bool FindExploreTarget(tavro::EntityId Unit, tavro::HexCoord Start, FTavroMovePreview& OutRoute) const;
    bool StopAutoExploreOnEnemy(tavro::EntityId Unit);
    std::string GetAutoExploreHint() const;
    tavro::HexCoord FurthestKnownReachableStep(const FTavroMovePreview& Preview) const;

    // Linked groups: units of one tile that move and strike as one.
    std::vector<tavro::EntityId> GetGroupMembers(tavro::EntityId Unit) const;
    std::int32_t GetSelectedGroupSize() const;
    void LinkUnitsAsGroup(std::vector<tavro::EntityId> Ids);
    bool LinkUnits(tavro::EntityId Unit, tavro::EntityId OtherUnit);
    bool UnlinkUnits(tavro::EntityId Unit, tavro::EntityId OtherUnit);
    void UnlinkSelectedUnit();
    void LinkOrUnlinkUnits(tavro::EntityId Unit, tavro::EntityId OtherUnit, bool bLink);
    void RevalidateLinkedGroups();
    bool CanGroupStandAt(const std::vector<tavro::EntityId>& Ids, tavro::HexCoord Hex) const;
    std::string FindWaitingMember(tavro::EntityId Unit) const;
    std::string DescribeLinkedGroup() const;
    bool AttackWithLinkedGroup(tavro::HexCoord Hex);

    // Posture, retreat, settlement and diplomacy orders.
    bool SelectedUnitHasMovementLeft() const;
    // Fortify or rest the selected unit: one cue for both, its orders ended, the selection moved on.
    void SubmitPostureOrder(bool bFortify);
    std::string GetFortifyPreviewText() const;
    std::string DescribeRest() const;
    bool CanPlanRetreat() const;
    bool BeginRetreatPlanning();
    bool ConfirmRetreatDestination(tavro::HexCoord Hex);
    void CancelRetreat();
    std::string DescribeRetreatPlan() const;
    bool CanFoundSettlement() const;
    bool CanFoundSettlementHere() const;
    std::string DescribeFoundSettlement() const;
    bool CanUseSettlementCommands() const;
    bool CanProcureProject(tavro::EntityId Settlement) const;
    std::string PreviewProcurement(tavro::EntityId Settlement) const;
    // Virtual so that tests can count them.
    virtual bool ProcureProject(tavro::EntityId Settlement);
    void DeclareWar();
    bool OfferPeace();
    bool AcceptPeace();
    bool DeclinePeace();
    bool SendEnvoy();
    bool AcceptAccord();
    bool DeclineAccord();
    bool OpenCaravanTrade();

    // Saves: the image of the running campaign, the named saves and the end of turn's checkpoint. Every
    // outcome leaves its sentence in StatusText, and every failure sets bSaveFailed.
    bool BuildSaveImage(const std::string& DisplayName, std::vector<std::uint8_t>& OutImage);
    bool SaveToSlot(const std::string& DisplayName, const std::string& Identifier, bool bOverwrite);
    // The same off the frame where the services ask for it; its result then reaches the shell's
    // FinishNamedSave once the frame collects the finished write.
    ETavroNamedSaveStart BeginSaveToSlot(const std::string& DisplayName, const std::string& Identifier,
                                         bool bOverwrite);
    bool IsNamedSaveUnderWay() const;
    // The autosave, checkpoint and named saves are written off the frame; their sentences land when the
    // frame collects the finished write. This waits for a write under way and collects it at once.
    void FinishPendingSaves();

    // The end of turn's reminders: the crowded tile that refuses the turn, and leading the player to what
    // a reminder names.
    FTavroTurnReminder FindEndTurnBlocker() const;
    void ActOnReminder(const FTavroTurnReminder& Reminder);
    // No art under research while the campaign's eras still hold arts to learn.
    bool IsResearchChoiceDue() const;

    // The work of later rules, entered from the bindings and the frame; virtual so that each is its own seam.
    virtual void RefreshPresentation(bool bRebuildWorld);
    virtual void SelectHex(tavro::HexCoord Hex);
    virtual void HandleMapClick(tavro::HexCoord Hex);
    virtual void IssueOrderAtHex(tavro::HexCoord Hex);
    virtual void UpdateSoundscape(float DeltaSeconds);
    virtual void CompleteCampaignLoad();
    virtual void CancelPendingLoad();
    virtual void PresentPendingMasteredArt();
    virtual void StepTurnPrompts();
    virtual void AdvanceSelectionAfterOrder(tavro::EntityId Unit);
    virtual void UpdateHover();
    virtual void RefreshSelectionFocus();
    virtual void ClearRoutePreview();
    virtual void RefreshStandingOrderMarkers();
    virtual void OnEndTurn();
    virtual void BeginMoveTargeting();
    virtual void BeginAttackTargeting();
    virtual void BeginAssaultPlanning();
    virtual void StepTargetCursor(std::int32_t ScreenStepX, std::int32_t ScreenStepY);
    virtual void FoundSettlement();
    virtual void CycleSettlementDecisions();
    virtual void RestUnit();
    virtual void FortifyUnit();
    virtual void ToggleAutoExplore();
    virtual void SelectNextUnit();
    virtual void SelectPreviousUnit();
    virtual void SkipSelectedUnit();
    virtual void LinkUnitsOnSelectedTile();
    virtual void DismissUnitIntroduction();
    virtual void CloseMenusAndFocusMap();
    virtual void Autosave();
    virtual bool HasUnsavedProgress() const;
    virtual void RefreshUnitIntroductionCodes();
    virtual void NoteNewSupplyCaravans(std::uint8_t Kind, bool bMarkOnly);
    virtual bool CanShowIntroducedUnits(const FTavroUnitIntroduction& Introduction) const;
    virtual void ClearTargeting();
    // Sends the planner's confirmed plan, then closes the planner and leaves targeting; false when refused.
    virtual bool ConfirmCoordinatedAssault(const FTavroAssaultPlan& Plan);
    virtual void UpdateTargetPreview(tavro::HexCoord Hex);
    virtual void OpenSettlementDecisions();
    virtual void StopAutoExplore(tavro::EntityId Unit, const std::string& StatusText);
    virtual void PresentLinkedGroups();
    virtual void OnUnitsLinked(tavro::EntityId Unit, tavro::EntityId OtherUnit, bool bLink);
    virtual FTavroTurnReminder FindPendingReminder(bool bForTurnPrompts) const;
    virtual void AdvanceResearchPlan();
    virtual void NoteNewUnits(std::uint8_t Kind);
    virtual bool DecodeSavedOrders(const std::vector<std::uint8_t>& Block,
                                   std::vector<FTavroSavedOrder>& OutOrders) const;
    // The orders-only form of the save's payload block; empty when it cannot be written.
    virtual std::vector<std::uint8_t> WriteSaveSidecar(const std::vector<FTavroSavedOrder>& Orders) const;

protected:
    void beginPlay() override { BeginPlay(); }
    void endPlay(platform::PlayEndCause Reason) override { EndPlay(Reason); }
    void onPossess(platform::Pawn& Pawn) override { OnPossess(&Pawn); }
    bool inputKey(const platform::KeyInput& Key) override { return InputKey(Key); }
    void setupInputBindings(platform::InputBindings& Input) override { SetupInputComponent(Input); }

    void PlayUiCue(std::string_view Cue);

private:
    FTavroControllerServices Services;

    void QueueSave(std::shared_ptr<FTavroQueuedSave> Save);
    // A named save's checks and images; null, with the sentence in StatusText, when it is refused.
    std::shared_ptr<FTavroNamedSave> PrepareNamedSave(const std::string& DisplayName,
                                                      const std::string& Identifier, bool bOverwrite);
    // Takes a written named save's sentence and, when it is saved, counts its campaign as saved.
    bool SettleNamedSave(FTavroNamedSave& Save);
    void CollectFinishedNamedSave();
    void CollectFinishedSave();

    void DropPresses();
    void ClearHoverTexts();
    void SetMapMode(ETavroMapMode Mode);
    void StepDrag();
    void StepPendingFollowUp();
    std::optional<tavro::HexCoord> FirstOwnHex() const;

    // Every change of selection leaves the targeting modes and a waiting follow-up.
    void ClearTargetingMembers();
    // The player's own records of the snapshot, none when absent or without a campaign.
    const presentation_v9::PresentationUnit* FindOwnUnit(tavro::EntityId Unit) const;
    const presentation_v9::PresentationSettlement* FindOwnSettlementAt(tavro::HexCoord Hex) const;
    void MoveCameraToHex(tavro::HexCoord Hex);
    // The refresh's steps after the map's rebuild.
    void PlayEventCues(const std::vector<presentation_v9::PresentationEvent>& Events);
    void CloseScreensForMatchEnd();
    void ReactToWarAndFirstContact();
    void RefreshHoverYields();
    void NoteNewNotices();
    // F3 before first contact: the council stays shut, and a notice says why.
    void SayCouncilNotYetOpen();
    // The sentences of settings files the game could not read whole, each told once among the notices.
    void ShowSettingsFileNotices();
    void RebuildSupplyMarkers();
    // Order steps shared by the handlers.
    void LeaveTargeting();
    void ClearAttackTargetMarkers();
    void EndOrdersOf(tavro::EntityId Id);
    bool IsHostileHex(tavro::HexCoord Hex) const;
    bool PreviewMoveOf(std::uint8_t Kind, tavro::EntityId Mover, tavro::HexCoord Destination);
    const presentation_v9::PresentationExplorer* FindOwnExplorer(tavro::EntityId Party) const;
    bool IsMatchOverForFounding() const;
    void CancelGroupOrders(const std::vector<tavro::EntityId>& Members, const std::string& Message);
    bool SubmitDiplomacy(bool bAccepted, std::string_view Cue);
};

} // namespace tavro::saga
