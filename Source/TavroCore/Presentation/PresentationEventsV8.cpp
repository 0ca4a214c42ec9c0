#include "Presentation/PresentationEventsV8.h"

#include "Play/Visibility/PolitySight.h"
#include "Presentation/BuildFailureInjection.h"
#include "Presentation/PolityPresence.h"
#include "Presentation/RetainedBuildFailure.h"
#include "State/SimulationState.h"

#include <stdexcept>

namespace tavro::presentation_v8 {
namespace {

// Every alternative but the population placed one keeps its record.
struct OneToOne {
    PresentationEvent operator()(presentation_v7::PresentationPopulationPlaced&&) const {
        throw std::logic_error("retained population transfer requires v8 mapping");
    }
    template <typename Alternative> PresentationEvent operator()(Alternative&& alternative) const {
        return std::move(alternative);
    }
};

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
        food.workedTiles.push_back(PresentationWorkedTile{tile.hex, tile.farm, tile.yield.totalFood,
                                                          tile.yield.gold, tile.yield.science,
                                                          tile.yield.resource});
    }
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
    const bool exists = presentation_detail::polityExists(state, polity);
    std::vector<PresentationEvent> built;
    built.reserve(events.size());
    std::vector<presentation_v7::PresentationEvent> below;
    for (const DomainEvent& event : events) {
        if (presentation_v7::buildPresentationEvents(state, polity, sight, std::span(&event, 1), below) !=
            PresentationBuildStatus::Built) {
            throw presentation_detail::RetainedEventBuildFailure();
        }
        for (presentation_v7::PresentationEvent& older : below) {
            if (auto* placed = std::get_if<presentation_v7::PresentationPopulationPlaced>(&older)) {
                built.push_back(withSource(*placed, std::get<PopulationPlacedEvent>(event), polity));
            } else {
                built.push_back(std::visit(OneToOne{}, std::move(older)));
            }
        }
        const FoodResolvedEvent* food = std::get_if<FoodResolvedEvent>(&event);
        if (food != nullptr && exists && food->ownerPolity == polity) {
            built.push_back(foodResolved(*food));
        }
    }
    return built;
}

} // namespace

PresentationBuildStatus buildPresentationEvents(const SimulationState& state, EntityId polity,
                                                const PolitySight& sight, std::span<const DomainEvent> events,
                                                std::vector<PresentationEvent>& out) {
    try {
        out = buildStep(state, polity, sight, events);
        return PresentationBuildStatus::Built;
    } catch (...) {
        return PresentationBuildStatus::Failed;
    }
}

PresentationBuildStatus buildPresentationEvents(const SimulationState& state, EntityId polity,
                                                std::span<const DomainEvent> events,
                                                std::vector<PresentationEvent>& out) {
    try {
        const PolitySight sight(state, polity);
        return buildPresentationEvents(state, polity, sight, events, out);
    } catch (...) {
        return PresentationBuildStatus::Failed;
    }
}

} // namespace tavro::presentation_v8
