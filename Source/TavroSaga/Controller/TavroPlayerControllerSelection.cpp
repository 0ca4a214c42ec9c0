/*
 * Keeps track of what is selected on the map: a target hex and at most one unit or settler party,
 * so setting SelectedUnit or SelectedParty to an id clears the other. HandleMapClick first offers
 * a click to the active targeting mode and otherwise passes it to SelectHex. SelectHex, SelectUnit
 * and SelectParty store the selection before updating the marker's hex, preview and focus as
 * needed. The queries at the end read the session's presentation, and most treat a campaign that
 * is not running as nothing selected or owned.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Controller/Services/TavroCameraServices.h"
#include "TavroSaga/Geometry/HexLayout.h"

#include <algorithm>
#include <optional>
#include <string>

namespace tavro::saga {
namespace {

using presentation_v9::PresentationExplorer;
using presentation_v9::PresentationSettlement;
using presentation_v9::PresentationSnapshot;
using presentation_v9::PresentationUnit;

// A settler party's selection cue is the civilian one.
constexpr std::uint8_t PartyCueKind = 0;

// The one after Current in Ids (ascending), wrapping; the first when Current is not among them.
tavro::EntityId NextWrapping(const std::vector<tavro::EntityId>& Ids, tavro::EntityId Current) {
    const auto Found = std::find(Ids.begin(), Ids.end(), Current);
    if (Found == Ids.end() || std::next(Found) == Ids.end()) {
        return Ids.front();
    }
    return *std::next(Found);
}

} // namespace

// Id 0 stands for no unit. The search ends at the first matching id, so a unit that is not the
// player's gives null, and the pointer refers to the session's own presentation data.
const PresentationUnit* ATavroPlayerController::FindOwnUnit(tavro::EntityId Unit) const {
    if (Unit == 0 || !Session->IsCampaignRunning()) {
        return nullptr;
    }
    for (const PresentationUnit& Entry : Session->GetPresentation().units) {
        if (Entry.id == Unit) {
            return Entry.owned != 0 ? &Entry : nullptr;
        }
    }
    return nullptr;
}

const PresentationSettlement* ATavroPlayerController::FindOwnSettlementAt(tavro::HexCoord Hex) const {
    if (!Session->IsCampaignRunning()) {
        return nullptr;
    }
    for (const PresentationSettlement& Settlement : Session->GetPresentation().settlements) {
        if (Settlement.owned != 0 && Settlement.location == Hex) {
            return &Settlement;
        }
    }
    return nullptr;
}

// Resets only the fields. The selecting methods that call it update the preview and focus
// themselves afterwards.
void ATavroPlayerController::ClearTargetingMembers() {
    TargetingMode = ETavroTargetingMode::None;
    RetreatPlanning = false;
    AssaultPlanning = false;
    SupplyRouteTargeting = false;
    SupplyRouteSource = 0;
    PendingFollowUp = 0;
}

void ATavroPlayerController::MoveCameraToHex(tavro::HexCoord Hex) {
    if (ITavroCameraServices* Pawn = GetCameraPawn()) {
        const MapPlaneVector Centre = HexCentreOnPlane(Hex);
        Pawn->MoveOverMapPoint(Centre.x, Centre.y);
    }
}

void ATavroPlayerController::HandleMapClick(tavro::HexCoord Hex) {
    // Route targeting comes before the unit modes, so it takes the click whatever is selected.
    if (SupplyRouteTargeting) {
        AssignSupplyRoute(Hex);
        return;
    }
    if (SelectedUnit != 0 && TargetingMode == ETavroTargetingMode::Move) {
        const PresentationUnit* Unit = FindOwnUnit(SelectedUnit);
        // A click on the unit's own hex is no move; it falls through to SelectHex, where clicking
        // again can step to the next unit there.
        if (Unit == nullptr || Unit->location != Hex) {
            IssueOrderAtHex(Hex);
            return;
        }
    }
    // The same rule for a settler party, whose hex comes from the session.
    if (SelectedUnit == 0 && SelectedParty != 0 && TargetingMode == ETavroTargetingMode::Move &&
        Session->GetSettlerPartyHex(SelectedParty) != Hex) {
        IssueOrderAtHex(Hex);
        return;
    }
    if (SelectedUnit != 0 && TargetingMode == ETavroTargetingMode::Attack) {
        const std::vector<tavro::HexCoord> Hostile = Session->GetHostileHexes();
        // In attack mode only a hostile hex gives an order. A click anywhere else is treated as a
        // selection.
        if (std::find(Hostile.begin(), Hostile.end(), Hex) != Hostile.end()) {
            IssueOrderAtHex(Hex);
            return;
        }
    }
    // Remembered so that the sound plays only when the click selects a different unit or party,
    // not when it picks the same one again.
    const tavro::EntityId UnitBefore = SelectedUnit;
    const tavro::EntityId PartyBefore = SelectedParty;
    SelectHex(Hex);
    std::optional<std::uint8_t> CueKind;
    if (SelectedUnit != 0 && SelectedUnit != UnitBefore) {
        CueKind = Session->GetUnitType(SelectedUnit);
    } else if (SelectedParty != 0 && SelectedParty != PartyBefore) {
        CueKind = PartyCueKind;
    }
    if (CueKind && MapActor != nullptr) {
        if (const std::string Cue = MapActor->SelectCueForUnitKind(*CueKind); !Cue.empty()) {
            PlayUiCue(Cue);
        }
    }
}

void ATavroPlayerController::SelectHex(tavro::HexCoord Hex) {
    if (Shell != nullptr) {
        Shell->CloseSupplyCaravanMenu();
    }
    const tavro::EntityId UnitBefore = SelectedUnit;
    const tavro::EntityId PartyBefore = SelectedParty;

    // A hex the player knows nothing about ends targeting and removes the marker and previews, but
    // the selected unit or party is kept.
    if (Session->GetTileKnowledge(Hex) == 0) {
        TargetHexSet = false;
        TargetingMode = ETavroTargetingMode::None;
        RetreatPlanning = AssaultPlanning = SupplyRouteTargeting = false;
        SupplyRouteSource = 0;
        Session->ClearExplorerMovePreview();
        Session->ClearUnitMovePreview();
        if (MapActor != nullptr) {
            MapActor->SetSelectionMarker(Hex, false);
        }
        ClearRoutePreview();
        RefreshSelectionFocus();
        return;
    }

    // Must be worked out before TargetHex is overwritten, or every click would look like a second
    // click on the same hex.
    const bool bReclick = TargetHexSet && TargetHex == Hex;
    TargetHex = Hex;
    TargetHexSet = true;
    if (MapActor != nullptr) {
        MapActor->SetSelectionMarker(Hex, true);
    }

    const PresentationSnapshot& Snapshot = Session->GetPresentation();
    std::vector<tavro::EntityId> Parties;
    for (const PresentationExplorer& Party : Snapshot.explorers) {
        if (Party.location == Hex) {
            Parties.push_back(Party.id);
        }
    }
    std::vector<tavro::EntityId> Units;
    for (const PresentationUnit& Unit : Snapshot.units) {
        if (Unit.owned != 0 && Unit.location == Hex) {
            Units.push_back(Unit.id);
        }
    }
    // Ascending order makes the lowest id come first and fixes the cycling order; the upper_bound
    // search below also depends on it.
    std::sort(Parties.begin(), Parties.end());
    std::sort(Units.begin(), Units.end());
    const bool bOwnSettlement = FindOwnSettlementAt(Hex) != nullptr;

    // A party on the hex takes the click ahead of a settlement or units there.
    if (!Parties.empty()) {
        SelectedParty = bReclick ? NextWrapping(Parties, SelectedParty) : Parties.front();
        SelectedUnit = 0;
        Session->ClearUnitMovePreview();
    } else if (bOwnSettlement) {
        // The settlement itself comes first, then each unit in it, then the settlement again.
        tavro::EntityId Next = 0;
        // With units 4 and 8 in the settlement, repeated clicks select the settlement, 4, 8 and
        // then the settlement again. Next stays 0 for the settlement itself.
        if (bReclick && SelectedUnit == 0 && !Units.empty()) {
            Next = Units.front();
        } else if (bReclick && SelectedUnit != 0) {
            // Finds the next higher id even when the selected unit is not on this hex: 5 with 4
            // and 8 present gives 8.
            const auto After = std::upper_bound(Units.begin(), Units.end(), SelectedUnit);
            Next = After != Units.end() ? *After : 0;
        }
        SelectedParty = 0;
        SelectedUnit = Next;
        if (Next == 0) {
            Session->ClearUnitMovePreview();
        }
    } else if (!Units.empty()) {
        SelectedParty = 0;
        SelectedUnit = bReclick ? NextWrapping(Units, SelectedUnit) : Units.front();
    } else if (SelectedUnit != 0 && FindOwnUnit(SelectedUnit) == nullptr) {
        SelectedUnit = 0;
        Session->ClearUnitMovePreview();
    }

    // Targeting lasts while the selection stays the same and ends as soon as another unit or party
    // is chosen.
    if (SelectedUnit != UnitBefore || SelectedParty != PartyBefore) {
        ClearTargetingMembers();
    }
    // Runs last, so that preview and focus work from the final selection and targeting mode.
    UpdateTargetPreview(TargetHex);
    RefreshSelectionFocus();
}

void ATavroPlayerController::SelectUnit(tavro::EntityId Unit, bool bMoveCamera) {
    if (Shell != nullptr) {
        Shell->CloseSupplyCaravanMenu();
    }
    const PresentationUnit* Entry = FindOwnUnit(Unit);
    // An id that is not one of the player's units changes neither selection nor camera.
    if (Entry == nullptr) {
        return;
    }
    // Choosing the selected unit again keeps its targeting mode, while SelectParty below always
    // ends targeting.
    if (Unit != SelectedUnit) {
        ClearTargetingMembers();
    }
    // Copied out, so nothing below depends on the presentation entry staying in place.
    const tavro::HexCoord Hex = Entry->location;
    SelectedParty = 0;
    SelectedUnit = Unit;
    TargetChosenHex(Hex, bMoveCamera);
}

void ATavroPlayerController::SelectParty(tavro::EntityId Party, bool bMoveCamera) {
    if (Shell != nullptr) {
        Shell->CloseSupplyCaravanMenu();
    }
    if (!Session->IsCampaignRunning() || !Session->IsSettlerParty(Party)) {
        return;
    }
    ClearTargetingMembers();
    const tavro::HexCoord Hex = Session->GetSettlerPartyHex(Party);
    SelectedUnit = 0;
    SelectedParty = Party;
    TargetChosenHex(Hex, bMoveCamera);
}

// Shared last step of SelectUnit and SelectParty. The selection must already be set, since the
// preview and focus are refreshed here.
void ATavroPlayerController::TargetChosenHex(tavro::HexCoord Hex, bool bMoveCamera) {
    TargetHex = Hex;
    TargetHexSet = true;
    if (MapActor != nullptr) {
        MapActor->SetSelectionMarker(Hex, true);
    }
    UpdateTargetPreview(Hex);
    RefreshSelectionFocus();
    if (bMoveCamera) {
        MoveCameraToHex(Hex);
    }
}

// Steps through parties and units as one ring ordered by id, forwards for a positive Step and
// backwards for a negative one.
void ATavroPlayerController::CycleSelection(std::int32_t Step) {
    if (IsMapInputBlocked() || !Session->IsCampaignRunning()) {
        return;
    }
    // Dropped as soon as cycling is allowed, even if there turns out to be nothing to select.
    PendingFollowUp = 0;
    std::vector<tavro::EntityId> Candidates = Session->GetSettlerPartyIds();
    for (const PresentationUnit& Unit : Session->GetPresentation().units) {
        if (Unit.owned != 0) {
            Candidates.push_back(Unit.id);
        }
    }
    if (Candidates.empty()) {
        return;
    }
    std::sort(Candidates.begin(), Candidates.end());
    const tavro::EntityId Current = SelectedUnit != 0 ? SelectedUnit : SelectedParty;
    const auto Found = std::find(Candidates.begin(), Candidates.end(), Current);
    const std::int64_t Count = static_cast<std::int64_t>(Candidates.size());
    tavro::EntityId Next = 0;
    if (Current != 0 && Found != Candidates.end()) {
        const std::int64_t Index = Found - Candidates.begin();
        // In C++ a remainder keeps the sign of the left side, so Count is added and the remainder
        // taken again. From index 0 of 4, a step of -1 gives -1, then 3, the last one; from index
        // 3, a step of 1 gives 0.
        Next = Candidates[static_cast<std::size_t>(((Index + Step) % Count + Count) % Count)];
    } else {
        // With no current candidate, going forwards starts at the lowest id and going backwards at
        // the highest.
        Next = Step > 0 ? Candidates.front() : Candidates.back();
    }
    // Both kinds share the list, so the session is asked which one this id is.
    if (Session->IsSettlerParty(Next)) {
        SelectParty(Next, true);
    } else {
        SelectUnit(Next, true);
    }
}

void ATavroPlayerController::SelectNextUnit() {
    CycleSelection(1);
}

void ATavroPlayerController::SelectPreviousUnit() {
    CycleSelection(-1);
}

void ATavroPlayerController::SkipSelectedUnit() {
    if (!CanSkipSelection()) {
        return;
    }
    // Kept in a local because the calls below may change the selection. It is put in the set
    // before moving on, so UnitNeedsOrders already passes over it.
    const tavro::EntityId SetAside = SelectedUnit != 0 ? SelectedUnit : SelectedParty;
    SetAsideThisTurn.insert(SetAside);
    ClearTargeting();
    AdvanceSelectionAfterOrder(SetAside);
}

// A unit can be skipped exactly when UnitNeedsOrders says it is waiting. A party is tested here:
// it must have movement left, no standing order, and not be set aside yet.
bool ATavroPlayerController::CanSkipSelection() const {
    if (IsMapInputBlocked() || !Session->IsCampaignRunning()) {
        return false;
    }
    if (SelectedUnit != 0) {
        for (const PresentationUnit& Unit : Session->GetPresentation().units) {
            if (Unit.id == SelectedUnit) {
                return UnitNeedsOrders(Unit);
            }
        }
        return false;
    }
    if (SelectedParty == 0 || SetAsideThisTurn.contains(SelectedParty) ||
        StandingOrders.contains(SelectedParty)) {
        return false;
    }
    for (const PresentationExplorer& Party : Session->GetPresentation().explorers) {
        if (Party.id == SelectedParty) {
            return Party.movement > 0;
        }
    }
    return false;
}

// Tells whether a unit still waits for the player. Having no movement, being set aside, following
// an order, exploring, being fortified or having a planned retreat each rule it out; resting is
// judged further on.
bool ATavroPlayerController::UnitNeedsOrders(const PresentationUnit& Unit) const {
    if (Unit.owned == 0 || Unit.movement == 0) {
        return false;
    }
    if (SetAsideThisTurn.contains(Unit.id) || StandingOrders.contains(Unit.id) ||
        AutoExploring.contains(Unit.id)) {
        return false;
    }
    constexpr std::uint8_t Resting = 1;
    constexpr std::uint8_t Fortified = 2;
    if (Unit.posture == Fortified) {
        return false;
    }
    const FTavroFoundRecord<tavro::UnitDetails> Details = Session->FindRetreatStatus(Unit.id);
    constexpr std::uint8_t RetreatPlanned = 0;
    // Planned is status 0, which a blank record would also show, so the two flags must be tested
    // first.
    if (Details.Found != 0 && Details.Value.hasRetreatOrder != 0 &&
        Details.Value.retreatOrder.status == RetreatPlanned) {
        return false;
    }
    if (Unit.posture == Resting) {
        // Reloading means ammunition below capacity, such as 3 of 5, and counts only where the
        // details say that action rules and ammunition apply.
        const bool bReloading = Details.Found != 0 && Details.Value.actionRules != 0 &&
                                Details.Value.usesAmmunition != 0 &&
                                Details.Value.ammunition < Details.Value.ammunitionCapacity;
        // A hurt or reloading unit is left to rest unless the forecast says nothing resupplies it
        // there; without a forecast it is left alone. At health 100 with full ammunition it has no
        // reason to rest and falls through to need orders.
        if (Unit.health < 100 || bReloading) {
            // Resting where nothing resupplies it would wait for ever: it needs orders after all.
            const FTavroFoundRecord<tavro::RestForecast> Forecast = Session->FindRestForecast(Unit.id);
            constexpr std::uint8_t NoResupplyHere = 2;
            return Forecast.Found != 0 && Forecast.Value.supplyRules != 0 &&
                   Forecast.Value.supplyStatus == NoResupplyHere;
        }
    }
    return true;
}

void ATavroPlayerController::CycleSettlementDecisions() {
    const bool bBlocked = IsMapInputBlocked();
    if (!bBlocked) {
        // When the target hex already holds one of the player's settlements, that one is opened
        // and no other is looked for.
        if (const tavro::EntityId Selected = GetSelectedSettlement(); Selected != 0) {
            if (Shell != nullptr) {
                Shell->SelectCity(Selected);
            }
            return;
        }
    }
    if (bBlocked || !Session->IsCampaignRunning()) {
        return;
    }
    const tavro::EntityId After = GetSelectedSettlement();
    const PresentationSettlement* Next = nullptr;
    const PresentationSettlement* Lowest = nullptr;
    for (const PresentationSettlement& Settlement : Session->GetPresentation().settlements) {
        if (Settlement.owned == 0) {
            continue;
        }
        // Lowest is the fallback for wrapping round, used when no owned settlement has an id above
        // After.
        if (Lowest == nullptr || Settlement.id < Lowest->id) {
            Lowest = &Settlement;
        }
        if (Settlement.id > After && (Next == nullptr || Settlement.id < Next->id)) {
            Next = &Settlement;
        }
    }
    const PresentationSettlement* Chosen = Next != nullptr ? Next : Lowest;
    if (Chosen == nullptr) {
        return;
    }
    const tavro::HexCoord Hex = Chosen->location;
    SelectedUnit = 0;
    SelectedParty = 0;
    // This makes the settlement's hex the target, which is how GetSelectedSettlement finds it, so
    // it comes before the decisions are opened.
    SelectHex(Hex);
    MoveCameraToHex(Hex);
    OpenSettlementDecisions();
}

void ATavroPlayerController::OnSettlementBannerClicked(tavro::EntityId Settlement) {
    if (!Session->IsCampaignRunning() || Shell == nullptr || IsMapInputBlocked()) {
        return;
    }
    for (const PresentationSettlement& Entry : Session->GetPresentation().settlements) {
        if (Entry.id != Settlement) {
            continue;
        }
        // While a supply route is being chosen, a click on any settlement's banner picks its hex.
        // Otherwise the player's own settlement opens in the shell, one of the rival's toggles
        // diplomacy, and others do nothing.
        if (SupplyRouteTargeting) {
            AssignSupplyRoute(Entry.location);
        } else if (Entry.owned != 0) {
            Shell->SelectCity(Settlement);
        } else if (Entry.owner == Session->GetRivalCivilization().Polity) {
            ToggleDiplomacy();
        }
        return;
    }
}

void ATavroPlayerController::OnUnitRowClicked(tavro::EntityId Unit) {
    if (!IsMapInputBlocked()) {
        SelectUnit(Unit, true);
    }
}

// Answers 0 when no campaign is running, even if the field still holds an id.
tavro::EntityId ATavroPlayerController::GetSelectedUnitId() const {
    return Session->IsCampaignRunning() ? SelectedUnit : 0;
}

tavro::EntityId ATavroPlayerController::GetSelectedPartyId() const {
    return Session->IsCampaignRunning() ? SelectedParty : 0;
}

// Worked out from the target hex rather than stored, so it can name a settlement while a unit
// inside it is selected.
tavro::EntityId ATavroPlayerController::GetSelectedSettlement() const {
    if (!TargetHexSet) {
        return 0;
    }
    const PresentationSettlement* Settlement = FindOwnSettlementAt(TargetHex);
    return Settlement != nullptr ? Settlement->id : 0;
}

bool ATavroPlayerController::IsOwnSettlement(tavro::EntityId Settlement) const {
    if (!Session->IsCampaignRunning()) {
        return false;
    }
    for (const PresentationSettlement& Entry : Session->GetPresentation().settlements) {
        if (Entry.id == Settlement) {
            return Entry.owned != 0;
        }
    }
    return false;
}

bool ATavroPlayerController::IsIdleOwnSettlement(tavro::EntityId Settlement) const {
    if (!Session->IsCampaignRunning()) {
        return false;
    }
    for (const PresentationSettlement& Entry : Session->GetPresentation().settlements) {
        if (Entry.id == Settlement) {
            // Project 0 means that nothing is being produced.
            return Entry.owned != 0 && Entry.project == 0;
        }
    }
    return false;
}

bool ATavroPlayerController::HasOwnUnitSelected() const {
    return !IsMapInputBlocked() && FindOwnUnit(SelectedUnit) != nullptr;
}

bool ATavroPlayerController::IsSupplyCaravanSelected() const {
    return SelectedUnit == 0 && SelectedParty != 0 && Session->IsSupplyCaravan(SelectedParty);
}

// A unit is measured by its own attack range, a settler party only by the hexes next to it. Any
// other kind, or an id that does not fit its kind, gives false.
bool ATavroPlayerController::IsEnemyInReach(std::uint8_t Kind, tavro::EntityId Id) const {
    constexpr std::uint8_t PartyKind = 1;
    constexpr std::uint8_t UnitKind = 2;
    if (!Session->IsCampaignRunning()) {
        return false;
    }
    tavro::HexCoord From;
    if (Kind == UnitKind) {
        const PresentationUnit* Unit = FindOwnUnit(Id);
        if (Unit == nullptr) {
            return false;
        }
        From = Unit->location;
    } else if (Kind == PartyKind && Session->IsSettlerParty(Id)) {
        From = Session->GetSettlerPartyHex(Id);
    } else {
        return false;
    }
    for (const tavro::HexCoord Hostile : Session->GetHostileHexes()) {
        const std::int32_t Distance = static_cast<std::int32_t>(tavro::hexDistance(From, Hostile));
        // A hostile hex at distance 2 counts for a unit whose range covers it, but not for a
        // party.
        if (Kind == UnitKind ? Session->IsWithinAttackRange(Id, Distance) : Distance == 1) {
            return true;
        }
    }
    return false;
}

} // namespace tavro::saga
