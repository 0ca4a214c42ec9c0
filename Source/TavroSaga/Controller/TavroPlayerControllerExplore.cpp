/*
 * Keeps the exploring units in AutoExploring and moves them by repeated search, trimmed step and
 * submitted move. Switching a unit on steps it at once, and StepAllAutoExplorers resumes the rest
 * at the end of a turn. A unit leaves the set through StopAutoExplore; one that has merely run out
 * of movement stays in it and is tried again next time. Enemy and supply checks surround the
 * moves, so control returns to the player before the unit goes further.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Controller/TavroRouteTexts.h"
#include "TavroSaga/Research/TavroUnitLinkClass.h"
#include "TavroSaga/Text/FormattedLine.h"

#include "Rules/UnitKinds.h"
#include "World/WorldMap.h"

#include <algorithm>

// Auto-explore: a unit heads for the nearest known tile beside unknown land or water, again and again, until
// nothing is left to find or something needs the player.

namespace tavro::saga {
namespace {

using presentation_v9::PresentationTile;
using presentation_v9::PresentationUnit;

// A tile must be known above this value to be a destination, while a neighbour must equal it
// exactly to count as unknown.
constexpr std::uint8_t UnknownTile = 1;
const char* const ExploreActive = "Auto-explore active; seeking the nearest unknown frontier.";

struct FExploreCandidate {
    tavro::HexCoord Hex;
    std::uint32_t Distance = 0;
    std::int32_t UnknownNeighbours = 0;
};

// Lower cost wins, then more unknown neighbours, then the smaller q, then the smaller r.
bool Beats(std::uint32_t Cost, const FExploreCandidate& Candidate, std::uint32_t BestCost,
           const FExploreCandidate& Best) {
    // A tile at cost 3 with one unknown neighbour beats one at cost 4 with five. The coordinate
    // tie-breaks make the choice independent of the order in which tiles are listed.
    if (Cost != BestCost) {
        return Cost < BestCost;
    }
    if (Candidate.UnknownNeighbours != Best.UnknownNeighbours) {
        return Candidate.UnknownNeighbours > Best.UnknownNeighbours;
    }
    if (Candidate.Hex.q != Best.Hex.q) {
        return Candidate.Hex.q < Best.Hex.q;
    }
    return Candidate.Hex.r < Best.Hex.r;
}

} // namespace

// May be called for a unit that is not exploring, as the erase then does nothing. An empty text
// keeps the previous exploration status.
void ATavroPlayerController::StopAutoExplore(tavro::EntityId Unit, const std::string& StatusText) {
    RemovePausedSavedOrder(Unit);
    AutoExploring.erase(Unit);
    if (!StatusText.empty()) {
        ExplorationStatusText = StatusText;
    }
}

std::string ATavroPlayerController::GetAutoExploreHint() const {
    // The last recorded status comes before anything about the current selection, so it may speak
    // of a different unit.
    if (!ExplorationStatusText.empty()) {
        return ExplorationStatusText;
    }
    if (SelectedUnit != 0 && AutoExploring.contains(SelectedUnit)) {
        return ExploreActive;
    }
    if (SelectedUnit != 0 && IsNavalUnitType(Session->GetUnitType(SelectedUnit))) {
        return "Explore unknown coasts automatically along reachable water routes.";
    }
    return "Select a unit or ship to explore automatically.";
}

void ATavroPlayerController::ToggleAutoExplore() {
    if (!HasOwnUnitSelected()) {
        return;
    }
    const tavro::EntityId Unit = SelectedUnit;
    if (AutoExploring.contains(Unit)) {
        StopAutoExplore(Unit, "Auto-explore stopped.");
        SelectUnit(Unit, true);
        ClearTargeting();
        RefreshPresentation(false);
        return;
    }
    // The standing order goes first, so that the unit is not driven by two automatic orders at
    // once.
    CancelStandingOrder(Unit, {});
    ClearTargeting();
    // Must precede StepAutoExplore, which returns at once for a unit outside the set. The status
    // is set beforehand too, because the step may replace it with a more exact one.
    AutoExploring.insert(Unit);
    ExplorationStatusText = ExploreActive;
    StepAutoExplore(Unit);
    RefreshPresentation(false);
}

// Returns true only when it has stopped the unit, which tells StepAutoExplore to make no further
// move. A hostile 2 hexes away stops it; one at 3 does not.
bool ATavroPlayerController::StopAutoExploreOnEnemy(tavro::EntityId Unit) {
    constexpr std::uint32_t SpottingDistance = 2;
    const PresentationUnit* Own = FindOwnUnit(Unit);
    if (Own == nullptr) {
        return false;
    }
    const std::vector<tavro::HexCoord> Hostile = Session->GetHostileHexes();
    const bool bSpotted = std::any_of(Hostile.begin(), Hostile.end(), [Own](tavro::HexCoord Hex) {
        return tavro::hexDistance(Own->location, Hex) <= SpottingDistance;
    });
    if (!bSpotted) {
        return false;
    }
    StopAutoExplore(Unit, "Auto-explore stopped: enemy spotted. Choose how to respond.");
    SelectUnit(Unit, true);
    ClearTargeting();
    RefreshPresentation(false);
    return true;
}

void ATavroPlayerController::StepAutoExplore(tavro::EntityId Unit) {
    if (!AutoExploring.contains(Unit) || !Session->IsCampaignRunning() || StopAutoExploreOnEnemy(Unit)) {
        return;
    }
    // Every accepted move should spend movement; the rounds are bounded all the same, so a move that
    // changes nothing cannot hold the turn.
    const std::uint32_t Rounds = tavro::unitKindMovement(Session->GetUnitType(Unit)) + 1;
    // A unit with movement 2 gets at most 3 rounds: two for single-cost steps and one to find that
    // no step remains.
    for (std::uint32_t Round = 0; Round < Rounds; ++Round) {
        // Asked again each round, because the previous move may have changed the supply outlook.
        // It comes before the move, so the unit halts where it stands.
        const FTavroFoundRecord<tavro::RestForecast> Forecast = Session->FindRestForecast(Unit);
        if (Forecast.Found != 0 && Forecast.Value.supplyRules != 0 && Forecast.Value.nextUpkeepLoss > 0) {
            StopAutoExplore(Unit, "Auto-explore paused: supply loss next turn. Choose how to resupply.");
            SelectUnit(Unit, true);
            ClearTargeting();
            RefreshPresentation(false);
            return;
        }
        const PresentationUnit* Own = FindOwnUnit(Unit);
        if (Own == nullptr) {
            StopAutoExplore(Unit, "Auto-explore stopped: unit unavailable.");
            return;
        }
        // Copied by value so that it can still be compared after the move has been submitted.
        const tavro::HexCoord From = Own->location;
        FTavroMovePreview Route;
        if (!FindExploreTarget(Unit, From, Route)) {
            StopAutoExplore(Unit, "Auto-explore complete: no reachable unknown frontier remains.");
            return;
        }
        // The route may be longer than this turn's movement, so only its furthest reachable hex is
        // ordered.
        const tavro::HexCoord Step = FurthestReachableStep(Route, Session->GetBlockedHexes(Unit));
        // No progress is possible now, but the unit remains in AutoExploring and so continues on a
        // later turn.
        if (Step == From) {
            ExplorationStatusText = "Auto-explore waiting for next turn's movement.";
            return;
        }
        if (!Session->Submit(tavro::MoveUnitPayload{Unit, Step})) {
            StopAutoExplore(Unit, "Auto-explore stopped: the authoritative move was rejected.");
            return;
        }
        ExplorationStatusText =
            FormatLine("Auto-exploring from (%d, %d); continues next turn.", {Step.q, Step.r});
        // Checked after the new status is written, so that a sighting's message replaces it.
        if (StopAutoExploreOnEnemy(Unit)) {
            return;
        }
        const PresentationUnit* Moved = FindOwnUnit(Unit);
        // Ends the rounds without taking the unit out of the set; if it is gone, the next step
        // finds that and stops it.
        if (Moved == nullptr || Moved->location == From) {
            return;
        }
    }
}

void ATavroPlayerController::StepAllAutoExplorers() {
    // Works on a copy because a step can erase its unit from AutoExploring during the loop.
    // Sorting fixes the order of moves, which matters since one unit's move can block another's.
    std::vector<tavro::EntityId> Ids(AutoExploring.begin(), AutoExploring.end());
    std::sort(Ids.begin(), Ids.end());
    for (const tavro::EntityId Id : Ids) {
        StepAutoExplore(Id);
    }
}

// OutRoute is written only when a candidate wins, so on false it keeps what the caller passed in.
bool ATavroPlayerController::FindExploreTarget(tavro::EntityId Unit, tavro::HexCoord Start,
                                               FTavroMovePreview& OutRoute) const {
    const presentation_v9::PresentationSnapshot& Snapshot = Session->GetPresentation();
    const PresentationUnit* Own = FindOwnUnit(Unit);
    const std::uint8_t Wanted =
        Own != nullptr && IsNavalUnitType(Own->kind) ? tavro::kTerrainOcean : tavro::kTerrainLand;
    const std::vector<tavro::HexCoord> Foreign = Session->GetForeignOccupiedHexes();
    const std::int32_t Radius = Session->GetMapRadius();

    std::vector<FExploreCandidate> Candidates;
    for (const PresentationTile& Tile : Snapshot.tiles) {
        // Foreign-occupied tiles and the unit's own tile are dropped here, before the costlier
        // route previews.
        if (Tile.terrainClass != Wanted || Tile.hex == Start ||
            Session->GetTileKnowledge(Tile.hex) <= UnknownTile ||
            std::find(Foreign.begin(), Foreign.end(), Tile.hex) != Foreign.end()) {
            continue;
        }
        std::int32_t Unknown = 0;
        for (const tavro::HexCoord Neighbour : tavro::hexNeighbours(Tile.hex)) {
            // Hexes beyond the map radius, measured from the origin, are not counted; otherwise
            // the map's edge would look like endless frontier.
            if (tavro::hexDistance(Neighbour, {}) <= static_cast<std::uint32_t>(Radius) &&
                Session->GetTileKnowledge(Neighbour) == UnknownTile) {
                ++Unknown;
            }
        }
        if (Unknown > 0) {
            Candidates.push_back({Tile.hex, tavro::hexDistance(Start, Tile.hex), Unknown});
        }
    }
    // A step costs at least 1, so a route is never cheaper than its distance in hexes: once the next
    // candidate lies farther than the best cost found, no later one can win.
    std::stable_sort(
        Candidates.begin(), Candidates.end(),
        [](const FExploreCandidate& A, const FExploreCandidate& B) { return A.Distance < B.Distance; });
    // Points into Candidates, which must therefore not grow or be reordered from here on.
    const FExploreCandidate* Best = nullptr;
    std::uint32_t BestCost = 0;
    for (const FExploreCandidate& Candidate : Candidates) {
        // With a best cost of 4, a candidate at distance 4 is still tried, as it could tie on cost
        // and win on unknown neighbours; distance 5 ends the search.
        if (Best != nullptr && Candidate.Distance > BestCost) {
            break;
        }
        if (!Session->PreviewUnitMove(Unit, Candidate.Hex)) {
            continue;
        }
        const FTavroMovePreview& Route = Session->GetUnitMovePreview();
        // A usable route holds the start and at least one more hex, and has a cost above zero.
        if (Route.RouteHexes.size() < 2 || Route.RouteCost == 0) {
            continue;
        }
        if (Best == nullptr || Beats(Route.RouteCost, Candidate, BestCost, *Best)) {
            Best = &Candidate;
            BestCost = Route.RouteCost;
            // Kept as a copy, because the session's own preview may belong to a later, losing
            // candidate by the time the loop ends.
            OutRoute = Route;
        }
    }
    return Best != nullptr;
}

} // namespace tavro::saga
