/*
 * Runs the move, attack, assault and supply route targeting modes and keeps the map's preview in
 * step with them. The Begin methods check the selection, reset every mode, set the new one and
 * clear old drawings. UpdateTargetPreview then asks the session about a hex and turns the answer
 * into text, paths and badges, while StepTargetCursor moves that hex by keyboard. The session
 * keeps its latest move and attack previews, so a preview must be requested before its result is
 * read.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Controller/Services/TavroCameraServices.h"
#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Geometry/MapViewAxes.h"
#include "TavroSaga/Text/FormattedLine.h"

#include <algorithm>
#include <array>
#include <cmath>

// The targeting modes and the preview that follows the hovered or selected hex.

namespace tavro::saga {
namespace {

using presentation_v9::PresentationExplorer;
using presentation_v9::PresentationUnit;

// The cursor tries the neighbours in this order; on a tie the earlier one wins.
constexpr std::array<tavro::HexCoord, 6> CursorNeighbours = {tavro::HexCoord{1, 0},  tavro::HexCoord{-1, 0},
                                                             tavro::HexCoord{0, 1},  tavro::HexCoord{0, -1},
                                                             tavro::HexCoord{1, -1}, tavro::HexCoord{-1, 1}};

// Compared with a squared length, so vectors shorter than 0.0001 count as having no direction.
constexpr double ZeroDirectionSquared = 1e-8;

// A vector without direction comes back as zero, which avoids a division by zero and makes its
// product with any direction 0.
MapPlaneVector Normalised(MapPlaneVector Vector) {
    const double Squared = Vector.x * Vector.x + Vector.y * Vector.y;
    if (Squared < ZeroDirectionSquared) {
        return {};
    }
    const double Length = std::sqrt(Squared);
    return {Vector.x / Length, Vector.y / Length};
}

} // namespace

// The pointer leads into the session's presentation, so use it at once and do not keep it across a
// refresh. Null covers id 0, an id that is no settler party and a party the presentation does not
// list. Callers that must exclude caravans test for them separately.
const PresentationExplorer* ATavroPlayerController::FindOwnExplorer(tavro::EntityId Party) const {
    if (Party == 0 || !Session->IsSettlerParty(Party)) {
        return nullptr;
    }
    for (const PresentationExplorer& Explorer : Session->GetPresentation().explorers) {
        if (Explorer.id == Party) {
            return &Explorer;
        }
    }
    return nullptr;
}

bool ATavroPlayerController::IsHostileHex(tavro::HexCoord Hex) const {
    const std::vector<tavro::HexCoord> Hostile = Session->GetHostileHexes();
    return std::find(Hostile.begin(), Hostile.end(), Hex) != Hostile.end();
}

// Kind 2 moves a unit and any other value an explorer. A destination with knowledge 1 gets an
// estimate, any other a full preview. The result is read afterwards from GetUnitMovePreview or
// GetExplorerMovePreview, whichever matches the kind.
bool ATavroPlayerController::PreviewMoveOf(std::uint8_t Kind, tavro::EntityId Mover,
                                           tavro::HexCoord Destination) {
    constexpr std::uint8_t UnknownTile = 1;
    const bool bEstimate = Session->GetTileKnowledge(Destination) == UnknownTile;
    if (Kind == 2) {
        return bEstimate ? Session->EstimateUnitRoute(Mover, Destination)
                         : Session->PreviewUnitMove(Mover, Destination);
    }
    return bEstimate ? Session->EstimateExplorerRoute(Mover, Destination)
                     : Session->PreviewExplorerMove(Mover, Destination);
}

// Resets the mode and its flags but leaves the map's drawings alone; ClearTargeting does both.
// Since it clears AssaultPlanning too, callers must set their own mode after this call.
void ATavroPlayerController::LeaveTargeting() {
    TargetingMode = ETavroTargetingMode::None;
    RetreatPlanning = false;
    AssaultPlanning = false;
    SupplyRouteTargeting = false;
    SupplyRouteSource = 0;
}

void ATavroPlayerController::ClearAttackTargetMarkers() {
    if (MapActor != nullptr && !MapActor->SuppressesAttackTargetMarkers()) {
        MapActor->ClearAttackTargetMarkers();
    }
}

// The text and the flag are reset even without a map. Attack target markers go as well, so attack
// modes must call CollectAttackReadyUnits afterwards to get them back.
void ATavroPlayerController::ClearRoutePreview() {
    RoutePreviewText.clear();
    AttackPreviewShown = false;
    if (MapActor == nullptr) {
        return;
    }
    MapActor->ShowPathPreview({}, {}, false);
    MapActor->ShowJourneyBadge({}, {}, false);
    MapActor->ClearAttackReadyRings();
    ClearAttackTargetMarkers();
}

void ATavroPlayerController::ClearTargeting() {
    if (Shell != nullptr) {
        Shell->CloseSupplyCaravanMenu();
    }
    LeaveTargeting();
    ClearRoutePreview();
}

bool ATavroPlayerController::CanMoveSelectedUnit() const {
    if (IsMapInputBlocked()) {
        return false;
    }
    // A unit that attacked may still plan a route that starts next turn; a resting or fortified one may not.
    const PresentationUnit* Unit = FindOwnUnit(SelectedUnit);
    // Either condition is enough: movement 0 with posture 0 passes, and so does movement 2 with
    // posture 1, but movement 0 with posture 1 does not.
    return Unit != nullptr && (Unit->movement > 0 || Unit->posture == 0);
}

void ATavroPlayerController::BeginMoveTargeting() {
    if (IsMapInputBlocked() || !Session->IsCampaignRunning()) {
        return;
    }
    // A selected unit takes precedence over a party. Caravans are refused here because they travel
    // by supply route.
    const bool bEnter = SelectedUnit == 0 ? FindOwnExplorer(SelectedParty) != nullptr &&
                                                !Session->IsSupplyCaravan(SelectedParty)
                                          : CanMoveSelectedUnit();
    if (!bEnter) {
        return;
    }
    LeaveTargeting();
    TargetingMode = ETavroTargetingMode::Move;
    ClearRoutePreview();
}

void ATavroPlayerController::BeginAttackTargeting() {
    if (IsMapInputBlocked() || GetAttackAvailability() != ETavroAttackAvailability::Available) {
        return;
    }
    LeaveTargeting();
    TargetingMode = ETavroTargetingMode::Attack;
    ClearRoutePreview();
    CollectAttackReadyUnits();
}

void ATavroPlayerController::BeginAssaultPlanning() {
    if (!CanPlanAssaultWithSelectedUnit()) {
        return;
    }
    LeaveTargeting();
    TargetingMode = ETavroTargetingMode::Attack;
    // Shares the Attack mode and differs only by this flag, which must be set before
    // CollectAttackReadyUnits because that method picks its test by it.
    AssaultPlanning = true;
    ClearRoutePreview();
    CollectAttackReadyUnits();
}

// The branches run in a fixed order: supply route, standing journey, attack on a hostile hex, then
// an ordinary move. Each one that applies returns, so a later branch can rely on the earlier ones
// not holding. Without a running campaign only the clearing is done.
void ATavroPlayerController::UpdateTargetPreview(tavro::HexCoord Hex) {
    if (!Session->IsCampaignRunning()) {
        ClearRoutePreview();
        return;
    }
    const bool bHostile = IsHostileHex(Hex);

    if (SupplyRouteTargeting) {
        // An empty answer means the route is valid. It gives the CAMP badge; any text is the
        // reason for refusal and gives NO.
        RoutePreviewText = Session->ValidateSupplyRoute(SelectedParty, SupplyRouteSource, Hex.q, Hex.r);
        if (MapActor != nullptr) {
            MapActor->ShowPathPreview({}, {}, false);
            MapActor->ShowJourneyBadge(Hex, RoutePreviewText.empty() ? "CAMP" : "NO", true);
        }
        return;
    }

    const bool bPartyView = SelectedUnit == 0 && FindOwnExplorer(SelectedParty) != nullptr;
    if ((SelectedUnit != 0 || bPartyView) && TargetingMode == ETavroTargetingMode::None) {
        // Without a mode the selection shows where its journey goes.
        const tavro::EntityId Mover = SelectedUnit != 0 ? SelectedUnit : SelectedParty;
        const auto Order = StandingOrders.find(Mover);
        if (Order != StandingOrders.end()) {
            const std::uint8_t Kind = SelectedUnit != 0 ? 2 : 1;
            const bool bPreviewed = PreviewMoveOf(Kind, Mover, Order->second.Destination);
            const FTavroMovePreview& Preview =
                Kind == 2 ? Session->GetUnitMovePreview() : Session->GetExplorerMovePreview();
            // A unit's journey needs a successful preview. A party's is also shown after a failed
            // one if the route has at least two hexes, a start and one step; a route of one hex
            // has nothing to draw.
            if (bPreviewed || (Kind == 1 && Preview.RouteHexes.size() >= 2)) {
                ShowRoutePreview(Preview);
                return;
            }
        }
        ClearRoutePreview();
        return;
    }

    if (bHostile && SelectedUnit != 0 && TargetingMode == ETavroTargetingMode::Attack) {
        AttackTargetHex = Hex;
        AttackPreviewShown = true;
        // The call takes the hostile hex and returns the ids of the units that can strike it.
        // Ready counts all of them, while the drawing uses only those FindOwnUnit can place.
        const std::vector<tavro::EntityId> Strikers = Session->FindTargetsInRange(Hex);
        std::vector<tavro::HexCoord> StrikerHexes;
        for (const tavro::EntityId Striker : Strikers) {
            if (const PresentationUnit* Unit = FindOwnUnit(Striker)) {
                StrikerHexes.push_back(Unit->location);
            }
        }
        if (MapActor != nullptr) {
            MapActor->ShowAttackPreview(StrikerHexes, Hex);
        }
        const std::int32_t Ready = static_cast<std::int32_t>(Strikers.size());
        // Planning stops here, before the forecast for the selected unit, because the formations
        // are chosen only after the click.
        if (AssaultPlanning) {
            RoutePreviewText = FormatLine("PLAN ASSAULT · %d eligible · click to select formations", {Ready});
            if (MapActor != nullptr) {
                MapActor->ShowJourneyBadge(Hex, "PLAN", true);
            }
            return;
        }
        const bool bPreviewed = Session->PreviewAttack(SelectedUnit, Hex);
        const FTavroAttackForecast& Forecast = Session->GetAttackPreview();
        // A preview can succeed and still forbid the attack, so both results count. With 3 ready,
        // an allowed attack shows its forecast and "3 ready"; a forbidden one shows just its
        // reason, if it has one. Otherwise the number ready decides: 1 gives "1 ATTACK-READY
        // UNIT", and 0 gives the advice to move into range.
        const bool bValid = bPreviewed && Forecast.Allowed != 0;
        if (bValid) {
            RoutePreviewText = FormatLine("%s · %d ready", {Forecast.Text, Ready});
        } else if (bPreviewed && !Forecast.Text.empty()) {
            RoutePreviewText = Forecast.Text;
        } else if (Ready > 0) {
            RoutePreviewText =
                FormatLine("%d ATTACK-READY UNIT%s · Select a green ring", {Ready, Ready == 1 ? "" : "S"});
        } else {
            RoutePreviewText = "NO ATTACK-READY UNITS · Move into range first";
        }
        if (MapActor != nullptr) {
            MapActor->ShowPathPreview({}, {}, false);
            // Negative damage is raised to 0 so that the badge never shows two minus signs; damage
            // of 12 reads "-12".
            const std::int32_t Damage = std::max(Forecast.DamageDealt, 0);
            MapActor->ShowJourneyBadge(Hex, bValid ? FormatLine("-%d", {Damage}) : std::string(), bValid);
        }
        return;
    }

    // From here on the hex is not a hostile one aimed at in Attack mode, so what an earlier hover
    // drew for an attack has to go.
    AttackPreviewShown = false;
    ClearAttackTargetMarkers();
    if (SelectedUnit != 0) {
        if (TargetingMode != ETavroTargetingMode::Move) {
            ClearRoutePreview();
            if (TargetingMode == ETavroTargetingMode::Attack) {
                // Clearing the preview has just removed the markers, so they are put back while
                // the player hovers over a hex that is no target.
                CollectAttackReadyUnits();
            }
            return;
        }
        if (!PreviewMoveOf(2, SelectedUnit, Hex)) {
            ClearRoutePreview();
            return;
        }
        ShowRoutePreview(Session->GetUnitMovePreview());
        // Comes after ShowRoutePreview because the waiting member's name is put in front of the
        // route text in place at that point.
        if (const std::string Waiting = FindWaitingMember(SelectedUnit); !Waiting.empty()) {
            RoutePreviewText = FormatLine("Group waits for %s · %s", {Waiting, RoutePreviewText});
        }
        return;
    }
    if (!bPartyView || TargetingMode != ETavroTargetingMode::Move) {
        ClearRoutePreview();
        return;
    }
    // Follows the same rule as a party's standing journey: a failed preview is still drawn when
    // its route has two or more hexes.
    if (!PreviewMoveOf(1, SelectedParty, Hex) && Session->GetExplorerMovePreview().RouteHexes.size() < 2) {
        ClearRoutePreview();
        return;
    }
    ShowRoutePreview(Session->GetExplorerMovePreview());
}

// Moves the cursor to the known neighbour whose direction lies closest to the wanted one on
// screen. It does nothing outside a targeting mode, and with no known neighbour the cursor stays
// where it is.
void ATavroPlayerController::StepTargetCursor(std::int32_t ScreenStepX, std::int32_t ScreenStepY) {
    const bool bTargeting = TargetingMode != ETavroTargetingMode::None || SupplyRouteTargeting;
    if (!bTargeting || IsMapInputBlocked() || !Session->IsCampaignRunning()) {
        return;
    }
    // The first step starts from the party's hex, or from TargetHex when no party leads the
    // selection. Later steps continue from the cursor's own hex.
    if (!TargetCursorActive) {
        const bool bParty = SelectedUnit == 0 && FindOwnExplorer(SelectedParty) != nullptr;
        TargetCursorHex = bParty ? Session->GetSettlerPartyHex(SelectedParty) : TargetHex;
        TargetCursorActive = true;
    }
    // The arrows follow the view: right along the map's right axis, up along its forward axis, as the
    // camera pans.
    const platform::Vector3 Forward = GetMapForwardAxis();
    const platform::Vector3 Right = GetMapRightAxis();
    const MapPlaneVector Wanted = Normalised(
        {ScreenStepX * Right.x + ScreenStepY * Forward.x, ScreenStepX * Right.y + ScreenStepY * Forward.y});
    const MapPlaneVector From = HexCentreOnPlane(TargetCursorHex);
    // The product of two unit vectors is at least -1, so -2 lets the first known neighbour win
    // whatever its direction. A cursor with one known neighbour can therefore always leave its
    // hex.
    double Best = -2.0;
    tavro::HexCoord Chosen = TargetCursorHex;
    for (const tavro::HexCoord Offset : CursorNeighbours) {
        const tavro::HexCoord Candidate{TargetCursorHex.q + Offset.q, TargetCursorHex.r + Offset.r};
        // Knowledge 0 keeps the cursor off a hex. Knowledge 1 is allowed, since PreviewMoveOf can
        // estimate a route there.
        if (Session->GetTileKnowledge(Candidate) == 0) {
            continue;
        }
        const MapPlaneVector To = HexCentreOnPlane(Candidate);
        const MapPlaneVector Step = Normalised({To.x - From.x, To.y - From.y});
        const double Product = Step.x * Wanted.x + Step.y * Wanted.y;
        // The strict comparison keeps the earlier neighbour on a tie. With the wanted direction
        // (1, 0), a step at 60 degrees scores 0.5 and loses to one straight along it, which scores
        // 1.
        if (Product > Best) {
            Best = Product;
            Chosen = Candidate;
        }
    }
    TargetCursorHex = Chosen;
    if (ITavroCameraServices* Pawn = GetCameraPawn()) {
        const MapPlaneVector Centre = HexCentreOnPlane(Chosen);
        Pawn->MoveOverMapPoint(Centre.x, Centre.y);
    }
    // Runs last, once both the cursor and the camera are at the new hex.
    UpdateHover();
}

// Marks the hostile hexes that can be attacked now. Assault planning accepts a hex that any unit
// can strike; otherwise the selected unit itself must be allowed to attack it.
void ATavroPlayerController::CollectAttackReadyUnits() {
    if (MapActor == nullptr || SelectedUnit == 0 || !Session->IsCampaignRunning()) {
        return;
    }
    std::vector<tavro::HexCoord> Ready;
    for (const tavro::HexCoord Hostile : Session->GetHostileHexes()) {
        // GetAttackPreview is read straight after its own PreviewAttack call, because the next hex
        // in the loop asks for a new preview.
        const bool bReady = AssaultPlanning ? !Session->FindTargetsInRange(Hostile).empty()
                                            : Session->PreviewAttack(SelectedUnit, Hostile) &&
                                                  Session->GetAttackPreview().Allowed != 0;
        if (bReady) {
            Ready.push_back(Hostile);
        }
    }
    if (MapActor->SuppressesAttackTargetMarkers()) {
        return;
    }
    // Old markers go first, so repeated calls while hovering do not pile rings on one another.
    MapActor->ClearAttackTargetMarkers();
    constexpr double RingLift = 29.0;
    const platform::Vector3 RingScale{78.0, 78.0, 18.0};
    for (const tavro::HexCoord Hex : Ready) {
        const MapPlaneVector Centre = HexCentreOnPlane(Hex);
        // The lift is added to the tile's surface height, so a surface at 100 puts the ring at 129
        // and it follows the terrain.
        MapActor->AddAttackImpactRing({Centre.x, Centre.y, MapActor->GetTileSurfaceHeight(Hex) + RingLift},
                                      RingScale);
    }
}

// The most specific text wins: the current preview, then the last order's status, then a prompt to
// pick a hex, and finally the message of the session's latest move preview.
std::string ATavroPlayerController::GetRoutePreviewText() const {
    if (!RoutePreviewText.empty()) {
        return RoutePreviewText;
    }
    if (!OrderStatusText.empty()) {
        return OrderStatusText;
    }
    if (!TargetHexSet) {
        return "Select a known destination to preview a route.";
    }
    const std::string& Message =
        SelectedUnit != 0 ? Session->GetUnitMovePreview().Message : Session->GetExplorerMovePreview().Message;
    return Message.empty() ? std::string("No explorer route is available.") : Message;
}

} // namespace tavro::saga
