/*
 * Turns one domain event into at most one presentation event, filtered by what a polity may know.
 * The public function bundles state, polity and sight into a Viewer, and std::visit picks the
 * mapped overload for the event's type; each overload either returns a filled record or nothing.
 * Sight and ownership are looked up in the state passed in, not in the state as it was when the
 * event happened, while owners stored in an event are taken from the event. Exceptions pass
 * through to the caller.
 */
#include "Presentation/PresentationEventsV6.h"

#include "Play/Visibility/PolitySight.h"
#include "Presentation/BuildFailureInjection.h"
#include "Rules/RuleFeatures.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <algorithm>

namespace tavro::presentation_v6 {
namespace {

// Borrows the state and the sight, so it must not outlive the call that builds it. The sight must
// have been made for the same polity, or the ownership and visibility tests would answer for
// different viewers.
struct Viewer {
    const SimulationState& state;
    EntityId polity;
    bool exists;
    const PolitySight& sight;

    bool sees(HexCoord hex) const { return sight.isVisible(hex); }
    // Tests the settlement's location in the current state; an id that is not found there counts
    // as unseen.
    bool seesSettlement(EntityId id) const {
        const Settlement* s = findSettlement(state.settlements(), id);
        return s != nullptr && sees(s->location);
    }
    bool ownsSettlement(EntityId id) const {
        const Settlement* s = findSettlement(state.settlements(), id);
        return s != nullptr && s->ownerPolity == polity;
    }
    bool ownsUnit(EntityId id) const {
        const Unit* u = findUnit(state.units(), id);
        return u != nullptr && u->ownerPolity == polity;
    }
    // One hidden step is enough to withhold the move, because the record carries the full path.
    // With an empty path only the two ends are tested.
    bool seesWholeRoute(HexCoord from, HexCoord to, const std::vector<RouteStep>& path) const {
        return sees(from) && sees(to) && std::all_of(path.begin(), path.end(), [this](const RouteStep& step) {
                   return sees(step.destination);
               });
    }
};

std::vector<PresentationRouteStep> routeOf(const std::vector<RouteStep>& path) {
    std::vector<PresentationRouteStep> steps;
    steps.reserve(path.size());
    for (const RouteStep& step : path) {
        // The steep flag becomes 1 or 0 to fit the record's integer field.
        steps.push_back(PresentationRouteStep{step.destination, step.cost, step.elevationChange,
                                              static_cast<std::uint32_t>(step.steep ? 1 : 0)});
    }
    return steps;
}

std::optional<PresentationEvent> mapped(const Viewer& v, const SettlementFoundedEvent& e) {
    if (!v.exists || !v.sees(e.location)) {
        return std::nullopt;
    }
    return PresentationSettlementFounded{e.sequence,   e.settlement,      e.location,
                                         e.population, e.populationGroup, e.foundingPopulationGroup,
                                         e.founders,   e.settlerParty};
}

// The event carries no location, so sight is tested through the settlement it names.
std::optional<PresentationEvent> mapped(const Viewer& v, const FocusChangedEvent& e) {
    if (!v.exists || !v.seesSettlement(e.settlement)) {
        return std::nullopt;
    }
    return PresentationFocusChanged{e.sequence, e.settlement, e.focus, e.previousFocus, e.selectedFocus};
}

// The one event reported even when the polity does not exist; its climate summary is then all
// zero. For an existing polity the summary covers the tiles known when the event is mapped, which
// can be more than at generation.
std::optional<PresentationEvent> mapped(const Viewer& v, const WorldGeneratedEvent& e) {
    return PresentationWorldGenerated{
        e.sequence,       e.radius,
        e.seed,           e.climateAlgorithmVersion,
        e.windDirection,  e.rainfallReach,
        e.riverThreshold, presentation_detail_v4::knownClimateSummary(v.state, v.polity, v.exists)};
}

std::optional<PresentationEvent> mapped(const Viewer& v, const PopulationPlacedEvent& e) {
    // Seeing either end is enough: the place where the group appears, or the settlement it came
    // from. A source of 0 means there is none, so only the location counts.
    if (!v.exists ||
        !(v.sees(e.location) || (e.sourceSettlement != 0 && v.seesSettlement(e.sourceSettlement)))) {
        return std::nullopt;
    }
    return PresentationPopulationPlaced{e.sequence,
                                        e.populationGroup,
                                        e.location,
                                        e.size,
                                        e.cultureTag,
                                        e.occupationClass,
                                        e.terrainClass,
                                        Fixed::fromRaw(e.elevationRaw),
                                        Fixed::fromRaw(e.fertilityRaw),
                                        e.selectionWeight,
                                        e.sourceSettlement,
                                        e.sourceFocus,
                                        e.thresholdTurns};
}

std::optional<PresentationEvent> mapped(const Viewer& v, const PopulationChangedEvent& e) {
    if (!v.exists || !v.sees(e.location)) {
        return std::nullopt;
    }
    // The two zeros fill carriedMarker and carriedValue, which stand between sizeAfter and
    // fertility in the record; leaving them out would shift the later values into the wrong
    // fields.
    return PresentationPopulationChanged{e.sequence,
                                         e.populationGroup,
                                         e.location,
                                         e.sizeBefore,
                                         e.change,
                                         e.sizeAfter,
                                         0,
                                         0,
                                         Fixed::fromRaw(e.fertilityRaw),
                                         e.carryingCapacity,
                                         Fixed::fromRaw(e.responseRateRaw)};
}

std::optional<PresentationEvent> mapped(const Viewer& v, const ExplorerMovedEvent& e) {
    if (!v.exists) {
        return std::nullopt;
    }
    // Stays 0 for an onlooker, who learns the route but not how many tiles it revealed to the
    // owner.
    std::uint64_t discovered = 0;
    // The polity must have both issued the move and own the explorer. Otherwise the move is shown
    // only for a supply caravan, under rules that have supply routes, and with its whole route in
    // sight.
    if (e.issuer == v.polity && e.ownerPolity == v.polity) {
        discovered = e.tilesRevealed;
    } else if (!(hasSupplyRoutes(v.state.gameplayRevision()) && v.state.isSupplyCaravan(e.explorer) &&
                 v.seesWholeRoute(e.from, e.to, e.path))) {
        return std::nullopt;
    }
    return PresentationExplorerMoved{e.sequence,    e.issuer,        e.explorer,  e.from,         e.to,
                                     e.ownerPolity, routeOf(e.path), e.routeCost, e.movementLeft, discovered};
}

// Projects are private to the owner: seeing the settlement is not enough. Ownership is read from
// the state, so after a capture it is the new owner who passes this test.
std::optional<PresentationEvent> mapped(const Viewer& v, const ProjectBegunEvent& e) {
    if (!v.exists || !v.ownsSettlement(e.settlement)) {
        return std::nullopt;
    }
    return PresentationProjectBegun{e.sequence, e.settlement,        e.project,        e.previousProject,
                                    e.cost,     e.productionPerTurn, e.turnsToComplete};
}

std::optional<PresentationEvent> mapped(const Viewer& v, const ProjectCompletedEvent& e) {
    if (!v.exists || !v.ownsSettlement(e.settlement)) {
        return std::nullopt;
    }
    return PresentationProjectCompleted{e.sequence, e.settlement, e.project,          e.createdEntity,
                                        e.location, e.cost,       e.productionApplied};
}

// Own moves pass without a sight test. For others the whole route must be visible, so a unit that
// steps out of the fog into view is not reported.
std::optional<PresentationEvent> mapped(const Viewer& v, const UnitMovedEvent& e) {
    if (!v.exists ||
        !((e.issuer == v.polity && e.ownerPolity == v.polity) || v.seesWholeRoute(e.from, e.to, e.path))) {
        return std::nullopt;
    }
    return PresentationUnitMoved{e.sequence,     e.issuer,       e.unit,          e.from,
                                 e.to,           e.ownerPolity,  routeOf(e.path), e.routeCost,
                                 e.movementLeft, e.tilesRevealed};
}

std::optional<PresentationEvent> mapped(const Viewer& v, const AttackResolvedEvent& e) {
    // The owners stored in the event still match when a unit can no longer be found in the state.
    // The lookups add the case where the polity owns a named unit or settlement now.
    const bool involved = e.attackerOwner == v.polity || e.targetOwner == v.polity ||
                          v.ownsUnit(e.attackerUnit) || v.ownsUnit(e.targetUnit) ||
                          v.ownsSettlement(e.targetSettlement);
    // A bystander needs sight of the target hex; seeing only the attacker does not reveal the
    // fight.
    if (!v.exists || !(involved || v.sees(e.targetHex))) {
        return std::nullopt;
    }
    return PresentationAttackResolved{e.sequence,
                                      e.attackerUnit,
                                      e.targetUnit,
                                      e.targetSettlement,
                                      e.targetHex,
                                      static_cast<std::uint32_t>(e.attackerHealthAfter),
                                      static_cast<std::uint32_t>(e.targetAfter),
                                      e.attackerDestroyed,
                                      e.defenderDestroyed,
                                      e.attackStrength,
                                      e.defenseStrength,
                                      e.damageDealt,
                                      e.damageTaken};
}

std::optional<PresentationEvent> mapped(const Viewer& v, const SettlementCapturedEvent& e) {
    // Both the loser and the winner are told. A third polity needs only to have discovered the
    // location, a weaker test than the current sight used for attacks.
    if (!v.exists || !(e.previousOwner == v.polity || e.newOwner == v.polity ||
                       v.state.isHexDiscovered(v.polity, e.location))) {
        return std::nullopt;
    }
    return PresentationSettlementCaptured{e.sequence, e.settlement,       e.previousOwner,   e.newOwner,
                                          e.location, e.populationBefore, e.populationAfter, e.defenseAfter};
}

std::optional<PresentationEvent> mapped(const Viewer& v, const MatchResultEvent& e) {
    // The result is written from one player's side, so no other polity receives it.
    if (!v.exists || e.playerPolity != v.polity) {
        return std::nullopt;
    }
    return PresentationMatchResolved{e.sequence,         e.matchOutcome,      e.playerPolity,
                                     e.winnerPolity,     e.playerSettlements, e.playerSettlerParties,
                                     e.otherSettlements, e.winningCondition,  e.winnerScore,
                                     e.otherScore};
}

// Later generations report these kinds themselves, or nobody does.
template <typename Other> std::optional<PresentationEvent> mapped(const Viewer&, const Other&) {
    return std::nullopt;
}

} // namespace

void appendPresentationEvents(const SimulationState& state, EntityId polity, bool polityExists,
                              const PolitySight& sight, const DomainEvent& event,
                              std::vector<PresentationEvent>& out) {
    // Comes before any work, so an injected failure leaves out unchanged.
    presentation_detail::failIfArmed(presentation_detail::BuildKind::Events, 6);
    const Viewer viewer{state, polity, polityExists, sight};
    // Overload resolution prefers a non-template mapped for an exact type match, so the catch-all
    // takes only the kinds without an overload of their own. Adding an overload above is enough to
    // start reporting a kind.
    std::optional<PresentationEvent> presented =
        std::visit([&viewer](const auto& alternative) { return mapped(viewer, alternative); }, event);
    if (presented) {
        out.push_back(std::move(*presented));
    }
}

// Builds a sight for this single event. For a run of events over one state, make the sight once
// and pass it to the other overload.
void appendPresentationEvents(const SimulationState& state, EntityId polity, bool polityExists,
                              const DomainEvent& event, std::vector<PresentationEvent>& out) {
    const PolitySight sight(state, polity);
    appendPresentationEvents(state, polity, polityExists, sight, event, out);
}

} // namespace tavro::presentation_v6
