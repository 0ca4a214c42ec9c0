#include "Presentation/PresentationEventsV9.h"

#include "Play/Visibility/PolitySight.h"
#include "Presentation/BuildFailureInjection.h"
#include "Presentation/PolityPresence.h"
#include "Presentation/RetainedBuildFailure.h"
#include "State/SimulationState.h"

namespace tavro::presentation_v9 {
namespace {

PresentationHappinessChanged happinessChanged(const HappinessChangedEvent& event) {
    const SettlementHappinessPreview& p = event.preview;
    return PresentationHappinessChanged{
        event.sequence, event.settlement, p.currentHappiness, p.targetHappiness, p.change,
        p.newHappiness, p.moodBand,       p.baseline,         p.foodSecurity,    p.storehouse,
        p.monument,     p.crowding,       p.damagedDefenses,  p.occupation};
}

std::vector<PresentationEvent> buildStep(const SimulationState& state, EntityId polity,
                                         const PolitySight& sight, std::span<const DomainEvent> events) {
    presentation_detail::failIfArmed(presentation_detail::BuildKind::Events, 9);
    const bool exists = presentation_detail::polityExists(state, polity);
    std::vector<PresentationEvent> built;
    built.reserve(events.size());
    std::vector<presentation_v8::PresentationEvent> below;
    for (const DomainEvent& event : events) {
        if (presentation_v8::buildPresentationEvents(state, polity, sight, std::span(&event, 1), below) !=
            PresentationBuildStatus::Built) {
            throw presentation_detail::RetainedEventBuildFailure();
        }
        for (presentation_v8::PresentationEvent& older : below) {
            built.push_back(
                std::visit([](auto&& alternative) -> PresentationEvent { return std::move(alternative); },
                           std::move(older)));
        }
        const HappinessChangedEvent* happiness = std::get_if<HappinessChangedEvent>(&event);
        if (happiness != nullptr && exists && happiness->ownerPolity == polity) {
            built.push_back(happinessChanged(*happiness));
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

} // namespace tavro::presentation_v9
