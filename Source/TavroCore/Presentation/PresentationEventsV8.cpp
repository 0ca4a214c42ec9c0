/*
 * Turns domain events into the v8 presentation events of one polity by building on the v7 records.
 * Each event goes alone to the v7 builder, and what comes back is moved across unchanged, except
 * for a population placement, which also takes source figures from the domain event. Resolved food
 * for the polity's own settlements is added here straight from the domain event. Both public
 * overloads end in buildStep, run under guardedBuild, and the sight marked at the top is shared
 * with the v7 call.
 */
#include "Presentation/PresentationEventsV8.h"

#include "Play/Visibility/PolitySight.h"
#include "Presentation/BuildFailureInjection.h"
#include "Presentation/EventsFromBelow.h"
#include "Presentation/GuardedBuild.h"
#include "Presentation/PolityPresence.h"
#include "Presentation/RetainedBuildFailure.h"
#include "State/SimulationState.h"

#include <stdexcept>

namespace tavro::presentation_v8 {
namespace {

// Every alternative but the population placed one keeps its record.
struct OneToOne {
    // A placement needs its domain event to fill in the source figures, and this visitor sees only
    // the record. Throwing makes a placement that bypasses withSource fail the build instead of
    // losing those figures.
    PresentationEvent operator()(presentation_v7::PresentationPopulationPlaced&&) const {
        throw std::logic_error("retained population transfer requires v8 mapping");
    }
    // The v8 names for these records are aliases of the v7 types, so the same object fits the v8
    // variant and is moved without field mapping.
    template <typename Alternative> PresentationEvent operator()(Alternative&& alternative) const {
        return std::move(alternative);
    }
};

// The base part is copied for whoever receives the event, but the four source fields are filled
// only when the event's owner is the polity asked for. Otherwise they stay 0, and sourceOwned at 0
// tells a withheld figure from a real zero.
PresentationPopulationPlaced withSource(const presentation_v7::PresentationPopulationPlaced& below,
                                        const PopulationPlacedEvent& event, EntityId polity) {
    PresentationPopulationPlaced placed{below};
    if (event.ownerPolity == polity) {
        placed.sourceOwned = 1;
        placed.sourcePopulationBefore = event.sourcePopulationBefore;
        placed.peopleMoved = event.populationMoved;
        placed.sourcePopulationAfter = event.sourcePopulationAfter;
    }
    return placed;
}

// Copies figures already worked out in the event and computes nothing. It does not test ownership,
// so the caller must do that first.
PresentationFoodResolved foodResolved(const FoodResolvedEvent& event) {
    PresentationFoodResolved food;
    food.sequence = event.sequence;
    food.settlement = event.settlement;
    food.outcome = event.foodStep.outcome;
    food.foodIncome = event.foodStep.foodProduced;
    food.storedAfter = event.foodStep.storedAfter;
    food.populationBefore = event.foodStep.populationBefore;
    food.populationAfter = event.foodStep.populationAfter;
    food.workedTiles.reserve(event.workedTiles.size());
    for (const WorkedTile& tile : event.workedTiles) {
        // The values are matched by position, so this order has to follow the field order of
        // PresentationWorkedTile.
        food.workedTiles.push_back(PresentationWorkedTile{tile.hex, tile.farm, tile.yield.totalFood,
                                                          tile.yield.gold, tile.yield.science,
                                                          tile.yield.resource});
    }
    // The bonus comes from the event itself, while the other food amounts come from its foodStep.
    food.sustenanceBonus = event.focusBonus;
    food.consumption = event.foodStep.consumption;
    food.netFood = event.foodStep.netFood;
    food.storageCapacity = event.foodStep.storageCapacity;
    food.storedBefore = event.foodStep.storedBefore;
    return food;
}

std::vector<PresentationEvent> buildStep(const SimulationState& state, EntityId polity,
                                         const PolitySight& sight, std::span<const DomainEvent> events) {
    presentation_detail::failIfArmed(presentation_detail::BuildKind::Events, 8);
    // Looked up once for the whole batch and reused by the last callback for each food event.
    const bool exists = presentation_detail::polityExists(state, polity);
    return presentation_detail::eventsFromBelow<PresentationEvent, presentation_v7::PresentationEvent>(
        events,
        [&](const DomainEvent& event, std::vector<presentation_v7::PresentationEvent>& below) {
            // A span of one event keeps the v7 records tied to the event they came from, which the
            // next callback needs. A status other than Built counts as failure.
            return presentation_v7::buildPresentationEvents(state, polity, sight, std::span(&event, 1),
                                                            below) == PresentationBuildStatus::Built;
        },
        [&](presentation_v7::PresentationEvent&& older, const DomainEvent& event) -> PresentationEvent {
            // Placements are picked out before the visit because OneToOne throws on them. std::get
            // throws too if the domain event is of another type, so a placement record must come
            // from a PopulationPlacedEvent.
            if (auto* placed = std::get_if<presentation_v7::PresentationPopulationPlaced>(&older)) {
                return withSource(*placed, std::get<PopulationPlacedEvent>(event), polity);
            }
            return std::visit(OneToOne{}, std::move(older));
        },
        [&](const DomainEvent& event, std::vector<PresentationEvent>& built) {
            const FoodResolvedEvent* food = std::get_if<FoodResolvedEvent>(&event);
            // Another polity's food result gives no record at all, rather than one with blanks.
            // The exists test also stops a record for an id that matches the event's owner but is
            // not a polity in the state.
            if (food != nullptr && exists && food->ownerPolity == polity) {
                built.push_back(foodResolved(*food));
            }
        });
}

} // namespace

PresentationBuildStatus buildPresentationEvents(const SimulationState& state, EntityId polity,
                                                const PolitySight& sight, std::span<const DomainEvent> events,
                                                std::vector<PresentationEvent>& out) {
    return presentation_detail::guardedBuild(out, [&] { return buildStep(state, polity, sight, events); });
}

// For callers without a marked sight: obtains one for the polity and passes it to the overload
// above, so both give their records by the same path.
PresentationBuildStatus buildPresentationEvents(const SimulationState& state, EntityId polity,
                                                std::span<const DomainEvent> events,
                                                std::vector<PresentationEvent>& out) {
    return presentation_detail::withPolitySight(state, polity, [&](const PolitySight& sight) {
        return buildPresentationEvents(state, polity, sight, events, out);
    });
}

} // namespace tavro::presentation_v8
