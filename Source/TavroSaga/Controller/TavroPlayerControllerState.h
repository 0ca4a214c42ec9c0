#pragma once

#include "TavroSaga/Controller/Services/TavroAtlasServices.h"
#include "TavroSaga/Controller/Services/TavroControllerModes.h"
#include "TavroSaga/Controller/Services/TavroMapServices.h"
#include "TavroSaga/Controller/Services/TavroShellServices.h"
#include "TavroSaga/Controller/Services/TavroSupplyMarker.h"
#include "TavroSaga/Controller/Services/TavroUnitIntroductions.h"
#include "TavroSaga/Controller/TavroNamedSave.h"
#include "TavroSaga/Controller/TavroPendingLoad.h"
#include "TavroSaga/Controller/TavroQueuedSave.h"
#include "TavroSaga/Controller/TavroStandingOrder.h"
#include "TavroSaga/Session/TavroCampaignSession.h"

#include "Foundation/EntityId.h"
#include "Platform/World/Vectors.h"
#include "Rules/ProductionQueue.h"
#include "World/HexCoord.h"

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tavro::saga {

class UTavroSoundscape;

// Everything the player controller keeps from one frame to the next, in the order of its declaration, each
// with its value after construction.
struct FTavroPlayerControllerState {
    bool bTurnPromptsActive = false;
    bool bResearchPromptShown = false;
    bool bAwaitSelectedUnit = false;
    std::unordered_set<tavro::EntityId> PromptedSettlements;
    std::unordered_map<tavro::EntityId, std::uint64_t> QuietedCityPrompts;
    std::unordered_set<tavro::EntityId> SetAsideThisTurn;
    // Never null: a verified load replaces it with the loaded holder.
    std::unique_ptr<FTavroCampaignSession> Session = std::make_unique<FTavroCampaignSession>();
    FTavroUnitIntroductions UnitIntroductions;
    std::unordered_set<std::uint16_t> IntroducedKinds;
    bool bIntroductionCardOpen = false;
    std::shared_ptr<FTavroPendingLoad> PendingLoad;
    std::string StatusText;
    bool bCampaignStarted = false;
    bool bLeaveWithoutSaving = false;
    bool bSaveFailed = false;
    std::uint64_t LastSavedRevision = 0;
    std::vector<std::uint8_t> LastSavedPayload;
    std::vector<std::uint8_t> PausedSavePayload;
    // The saves handed to the save writer and not yet collected, with the write's end.
    std::shared_ptr<FTavroQueuedSave> QueuedSave;
    std::future<void> QueuedSaveWritten;
    // The named save on the save writer and the end of its write.
    std::shared_ptr<FTavroNamedSave> NamedSave;
    std::future<void> NamedSaveWritten;
    // The checkpoint of the turn just ended, written with the autosave that follows it.
    std::vector<std::uint8_t> CheckpointAwaitingWrite;
    std::unique_ptr<FTavroAtlasIndex> Atlas = std::make_unique<FTavroAtlasIndex>();
    std::shared_ptr<ITavroShellServices> Shell;
    std::weak_ptr<ITavroGameViewport> ShellViewport;
    ITavroMapServices* MapActor = nullptr;
    // Made by the first frame; ending it stops its voices.
    std::shared_ptr<UTavroSoundscape> Soundscape;
    float AmbienceRefreshTimer = 0;
    bool bMatchResultCuePlayed = false;
    bool bNoticeCuesPrimed = false;
    std::unordered_set<std::int64_t> SeenNoticeIds;
    tavro::HexCoord TargetHex;
    bool TargetCursorActive = false;
    tavro::HexCoord TargetCursorHex;
    double LastMouseX = -1;
    double LastMouseY = -1;
    tavro::HexCoord HoverHex;
    tavro::HexCoord AttackTargetHex;
    double SelectPressX = 0;
    double SelectPressY = 0;
    platform::Vector3 SelectPressPoint;
    double DragPressX = 0;
    double DragPressY = 0;
    platform::Vector3 DragPressPoint;
    platform::Vector3 DragAnchor;
    std::string RoutePreviewText;
    std::string OrderStatusText;
    std::string ExplorationStatusText;
    std::string AtlasStatusText;
    // Set once the base pack has loaded whole; the status line then counts its records, else names why not.
    bool bAtlasPackLoaded = false;
    std::string HoverYieldText;
    std::string HoverHintText;
    tavro::EntityId SelectedUnit = 0;
    tavro::EntityId SelectedParty = 0;
    tavro::EntityId PendingFollowUp = 0;
    std::uint64_t PendingFollowUpTurn = 0;
    platform::Vector3 PendingFollowUpCamera;
    bool PendingFollowUpHadPawn = false;
    std::unordered_map<tavro::EntityId, FTavroStandingOrder> StandingOrders;
    std::unordered_map<tavro::EntityId, tavro::EntityId> LinkedGroups;
    std::string GroupStatusText;
    std::unordered_set<tavro::EntityId> AutoExploring;
    bool bLeftPanelShown = false;
    bool bRightPanelShown = false;
    bool TargetHexSet = false;
    bool AttackPreviewShown = false;
    bool bHoverInfoShown = false;
    bool bSelectPressed = false;
    bool bDragPressed = false;
    bool bDragging = false;
    bool bAtlasOpen = false;
    bool bResearchScreenOpen = false;
    bool bDiplomacyOpen = false;
    bool bTreasuryOpen = false;
    std::uint8_t PendingMasteredArt = 0;
    std::vector<std::uint8_t> ResearchPlan;
    std::unordered_map<tavro::EntityId, tavro::ProductionQueue> ProductionQueues;
    std::unordered_map<tavro::EntityId, std::string> ProductionQueueNotes;
    std::string ResearchPlanStatusText;
    bool bMatchResultShown = false;
    bool bRefreshAfterAnimation = false;
    ETavroMapMode MapMode = ETavroMapMode::Normal;
    ETavroTargetingMode TargetingMode = ETavroTargetingMode::None;
    bool RetreatPlanning = false;
    bool SupplyRouteTargeting = false;
    tavro::EntityId SupplyRouteSource = 0;
    std::unordered_set<tavro::EntityId> KnownCaravans;
    std::uint32_t RetreatThresholdHp = 50;
    bool AssaultPlanning = false;
    // The player's units the map marks as short of supply, rebuilt by every refresh.
    std::vector<FTavroUnitSupplyMarker> SupplyMarkers;
};

} // namespace tavro::saga
