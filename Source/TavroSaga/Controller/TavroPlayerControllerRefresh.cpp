/*
 * Brings the map, the shell and the controller's own state into line with the session.
 * RefreshPresentation leads: it drops a lost selection, passes the snapshot and its events to the
 * map, then lets the helpers react to a match end, war, first contact and finished research. The
 * session's notices are consumed as they are read, so what cannot be shown yet, such as a mastered
 * art, is kept in a member for a later refresh. Route previews, markers and hover texts are
 * renewed last, from the state those steps leave behind.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Controller/TavroRouteTexts.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Text/FormattedLine.h"

#include <algorithm>
#include <string_view>
#include <variant>

namespace tavro::saga {
namespace {

using presentation_v9::PresentationEvent;

constexpr std::string_view CityCapturedCue = "city_captured";
constexpr std::string_view BuildingCompleteCue = "building_complete";
constexpr std::string_view WarDeclaredCue = "war_declared";
constexpr std::string_view ResearchCompleteCue = "research_complete";
constexpr std::string_view NotificationCue = "notification";
constexpr const char* ExplorationPausedByWar = "Exploration paused: the rival declared war.";

// A settlement's place in the map's civilization colours.
platform::LinearRgba MapColorOf(std::uint8_t Civilization) {
    const platform::UiColour Colour = CivilizationColor(Civilization);
    return platform::LinearRgba{Colour.r, Colour.g, Colour.b, Colour.a};
}

// The map rehashes once its table has grown this many times larger than its entries need.
constexpr std::size_t OversizedHashFactor = 4;

} // namespace

// Closing the caravan menu and pruning quieted prompts happen on each call; the rest needs a map
// actor and a running campaign. bRebuildWorld is only handed on to the map.
void ATavroPlayerController::RefreshPresentation(bool bRebuildWorld) {
    if (Shell != nullptr) {
        Shell->CloseSupplyCaravanMenu();
    }
    PruneQuietedCityPrompts();
    if (MapActor == nullptr || !Session->IsCampaignRunning()) {
        return;
    }

    // A selected unit that is no longer among the player's own is let go with its exploring,
    // targeting and route preview. StopAutoExplore needs the id, so it runs before SelectedUnit is
    // zeroed.
    if (SelectedUnit != 0 && FindOwnUnit(SelectedUnit) == nullptr) {
        StopAutoExplore(SelectedUnit, {});
        SelectedUnit = 0;
        ClearTargetingMembers();
        Session->ClearUnitMovePreview();
        ClearRoutePreview();
    }

    const FTavroCivilizationIdentity Player = Session->GetPlayerCivilization();
    const FTavroCivilizationIdentity Rival = Session->GetRivalCivilization();
    MapActor->SetCivilizations(Player.Civilization, Rival.Civilization);
    MapActor->SetCivilizationColors(MapColorOf(Player.Civilization), MapColorOf(Rival.Civilization));
    // The callbacks hold a plain pointer to this controller, so they must not be called after it
    // is destroyed.
    MapActor->BindCallbacks(FTavroMapCallbacks{
        [this](std::uint64_t Settlement) { OnSettlementBannerClicked(Settlement); },
        [this](std::uint64_t Unit) { OnUnitRowClicked(Unit); },
        [this](std::uint64_t Unit, std::uint64_t Other, bool bLink) { OnUnitsLinked(Unit, Other, bLink); }});

    PresentLinkedGroups();
    // The map receives its own copy; LinkedGroups itself stays unchanged.
    std::unordered_map<std::uint64_t, std::uint64_t> Links(LinkedGroups.begin(), LinkedGroups.end());
    MapActor->SetLinkedGroups(std::move(Links));

    // The reset comes before RefreshFromSnapshot, so it cannot wipe what the new snapshot has just
    // put on the map.
    if (Session->ConsumeMapResetRequest() != 0) {
        MapActor->ResetPresentation();
    }
    // Taken once into a local, because the sound cues and the map both need the same batch.
    const std::vector<PresentationEvent> Events = Session->TakePendingPresentationEvents();
    PlayEventCues(Events);
    MapActor->SetSupplyOverview(Session->GetCaravanOverview());
    MapActor->SetCityNames(Session->GetCityNames());
    MapActor->RefreshFromSnapshot(Session->GetPresentation(), bRebuildWorld, GetMapMode(), Events);

    CloseScreensForMatchEnd();
    ReactToWarAndFirstContact();

    // The art is stored rather than shown directly, since an open screen may hold its card back
    // for several refreshes.
    if (const std::uint8_t Mastered = Session->ConsumeCompletedResearch(); Mastered != 0) {
        PendingMasteredArt = Mastered;
        AdvanceResearchPlan();
    }
    if (!bIntroductionCardOpen) {
        PresentPendingMasteredArt();
    }

    // The stored preview is shown again as it was; nothing is asked anew.
    if (!RoutePreviewText.empty()) {
        // The session keeps separate previews for units and explorers; without a selected unit,
        // the explorer's is shown.
        ShowRoutePreview(SelectedUnit != 0 ? Session->GetUnitMovePreview()
                                           : Session->GetExplorerMovePreview());
    }
    RefreshStandingOrderMarkers();
    if (TargetHexSet) {
        MapActor->SetSelectionMarker(TargetHex, true);
    }
    RefreshHoverYields();
    NoteNewNotices();
    RefreshSelectionFocus();
    RebuildSupplyMarkers();
}

// A captured settlement sounds whoever owns it, while a completed project sounds only for the
// player's own.
void ATavroPlayerController::PlayEventCues(const std::vector<PresentationEvent>& Events) {
    for (const PresentationEvent& Event : Events) {
        if (std::holds_alternative<presentation_v9::PresentationSettlementCaptured>(Event)) {
            PlayUiCue(CityCapturedCue);
        } else if (const auto* Completed =
                       std::get_if<presentation_v9::PresentationProjectCompleted>(&Event)) {
            if (IsOwnSettlement(Completed->settlement)) {
                PlayUiCue(BuildingCompleteCue);
            }
        }
    }
}

void ATavroPlayerController::CloseScreensForMatchEnd() {
    // True while a decided, unacknowledged match is still animating on the map, which holds the
    // closing of the screens back. MapActor is used here without a null test, so the caller has to
    // check it first, as RefreshPresentation does.
    bRefreshAfterAnimation = !bMatchResultShown && Session->IsCampaignRunning() &&
                             Session->GetPresentation().matchOutcome != 0 &&
                             !Session->IsVictoryAcknowledged() && MapActor->IsPresentationAnimating();
    // A pending or open mastery card goes first; the screens close on a later refresh.
    if (Shell == nullptr || PendingMasteredArt != 0 || Shell->IsMasteryCardOpen() || bMatchResultShown ||
        bRefreshAfterAnimation || !IsMatchConcluded()) {
        return;
    }
    bAtlasOpen = bResearchScreenOpen = bDiplomacyOpen = bTreasuryOpen = false;
    Shell->ResetForCampaign();
    UpdateInputMode();
}

void ATavroPlayerController::ReactToWarAndFirstContact() {
    if (Shell == nullptr) {
        return;
    }
    // Both notices are consumed before either is tested, so one cannot remain behind and open the
    // diplomacy screen again later.
    const bool bWar = Session->ConsumeWarDeclaredNotice();
    const bool bFirstContact = Session->ConsumeFirstContactNotice();
    // Over a decided match the notices are spent unseen.
    if ((!bWar && !bFirstContact) || IsMatchConcluded()) {
        return;
    }
    if (bWar) {
        PlayUiCue(WarDeclaredCue);
        // The empty text also clears OrderStatusText, so an old order message does not outlive the
        // orders.
        ClearStandingOrders({});
        AutoExploring.clear();
        ExplorationStatusText = ExplorationPausedByWar;
    }
    bAtlasOpen = bResearchScreenOpen = bTreasuryOpen = false;
    Shell->ResetForCampaign();
    bDiplomacyOpen = true;
    DropPresses();
    // War takes precedence: if both notices arrive together, the arguments are false and true.
    Shell->SetDiplomacyNotices(bFirstContact && !bWar, bWar);
    Shell->RefreshDiplomacyScreen();
    UpdateInputMode();
}

void ATavroPlayerController::RefreshHoverYields() {
    if (!bHoverInfoShown) {
        return;
    }
    HoverYieldText = Session->DescribeTileYields(HoverHex);
    // No yield text means there is nothing to show for this hex, so the whole hover display goes.
    if (HoverYieldText.empty()) {
        HideHoverInfo();
    }
}

void ATavroPlayerController::NoteNewNotices() {
    bool bNew = false;
    const std::int32_t Count = Session->GetNoticeCount();
    for (std::int32_t Index = 0; Index < Count; ++Index) {
        // The insert stands left of the "or" so that it runs for each notice. The other way round,
        // ids after the first new one would go unrecorded and sound again at the next refresh.
        bNew = SeenNoticeIds.insert(Session->GetNoticeId(Index)).second || bNew;
    }
    // The notices already there at the first refresh make no sound.
    if (bNew && bNoticeCuesPrimed) {
        PlayUiCue(NotificationCue);
    }
    bNoticeCuesPrimed = true;
}

// Rebuilt from nothing at each refresh, so units that recovered or vanished lose their marker.
// Status 1 gives a marker with 0, status 2 one with 1, and other statuses give none.
void ATavroPlayerController::RebuildSupplyMarkers() {
    constexpr std::uint8_t Strained = 1;
    constexpr std::uint8_t Isolated = 2;
    SupplyMarkers.clear();
    for (const presentation_v9::PresentationUnit& Unit : Session->GetPresentation().units) {
        if (Unit.owned == 0) {
            continue;
        }
        const FTavroFoundRecord<tavro::RestForecast> Forecast = Session->FindRestForecast(Unit.id);
        if (Forecast.Found == 0 || Forecast.Value.supplyRules == 0) {
            continue;
        }
        if (Forecast.Value.supplyStatus == Strained || Forecast.Value.supplyStatus == Isolated) {
            SupplyMarkers.push_back(FTavroUnitSupplyMarker{
                Unit.id, static_cast<std::uint8_t>(Forecast.Value.supplyStatus == Isolated)});
        }
    }
}

void ATavroPlayerController::PresentPendingMasteredArt() {
    if (bIntroductionCardOpen || PendingMasteredArt == 0) {
        return;
    }
    // The art stays pending while one of these is open, and the next refresh tries again.
    if (Shell == nullptr || Shell->IsMenuVisible() || Shell->HasInspectedCity() ||
        Shell->IsCityDashboardOpen() || bAtlasOpen || bDiplomacyOpen || bTreasuryOpen) {
        return;
    }
    const std::uint8_t Art = PendingMasteredArt;
    // Cleared before the card is shown, so a refresh during the calls below would find nothing
    // left to present.
    PendingMasteredArt = 0;
    bResearchScreenOpen = true;
    // Keeps FindPendingReminder from raising the research choice again as a turn prompt.
    bResearchPromptShown = true;
    DropPresses();
    PlayUiCue(ResearchCompleteCue);
    Shell->ShowMasteredArt(Art);
    UpdateInputMode();
}

void ATavroPlayerController::PruneQuietedCityPrompts() {
    const std::uint64_t Mastered = Session->GetResearchState().masteredArts;
    const std::size_t Before = QuietedCityPrompts.size();
    // A record goes when its settlement is no longer idle and owned, or when the mastered arts
    // differ from those stored with it.
    std::erase_if(QuietedCityPrompts, [&](const auto& Entry) {
        return !IsIdleOwnSettlement(Entry.first) || Entry.second != Mastered;
    });
    // Erasing does not shrink the bucket table, so it is rehashed when far too large. With 3
    // entries left the limit is 4 * (3 + 1) = 16 buckets; the added 1 keeps the limit above zero
    // for an empty map.
    if (QuietedCityPrompts.size() < Before &&
        QuietedCityPrompts.bucket_count() > OversizedHashFactor * (QuietedCityPrompts.size() + 1)) {
        QuietedCityPrompts.rehash(0);
    }
}

void ATavroPlayerController::RefreshStandingOrderMarkers() {
    if (MapActor == nullptr) {
        return;
    }
    std::vector<tavro::EntityId> Movers;
    for (const auto& [Mover, Order] : StandingOrders) {
        // The current selection is left out, so its order gets no marker here.
        if (Mover != SelectedUnit && Mover != SelectedParty) {
            Movers.push_back(Mover);
        }
    }
    // In id order, so the map draws the same markers for the same orders.
    std::sort(Movers.begin(), Movers.end());
    std::vector<tavro::HexCoord> Destinations;
    std::vector<std::string> Labels;
    Destinations.reserve(Movers.size());
    Labels.reserve(Movers.size());
    for (const tavro::EntityId Mover : Movers) {
        const FTavroStandingOrder& Order = StandingOrders.at(Mover);
        // The two lists run in parallel: a label belongs to the destination at the same index.
        Destinations.push_back(Order.Destination);
        Labels.push_back(Order.JourneyTurnsText);
    }
    MapActor->ShowStandingOrderPreview(Destinations, Labels);
}

void ATavroPlayerController::ClearStandingOrders(const std::string& Text) {
    StandingOrders.clear();
    OrderStatusText = Text;
    // With no orders left, this passes empty lists to the map.
    RefreshStandingOrderMarkers();
}

void ATavroPlayerController::ShowRoutePreview(const FTavroMovePreview& Preview) {
    // Stored even without a map, because RefreshPresentation uses a non-empty text as the sign
    // that a preview should be shown again.
    RoutePreviewText = Preview.Message;
    if (MapActor == nullptr) {
        return;
    }
    const std::uint8_t Knowledge = Session->GetTileKnowledge(Preview.Destination);
    // Knowledge 2 or 3 counts as reachable at once, 1 only with a nonzero estimate, and any other
    // value not at all.
    const bool bReachable = Knowledge == 2 || Knowledge == 3 || (Knowledge == 1 && Preview.Estimate != 0);
    MapActor->ShowPathPreview(Preview.RouteHexes, Preview.Destination, bReachable);

    const std::string Badge = FormatJourneyTurns(Preview);
    MapActor->ShowJourneyBadge(Preview.Destination, Badge, bReachable);
}

} // namespace tavro::saga
