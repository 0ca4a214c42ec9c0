#include "Presentation/PresentationEventsV7.h"

#include "Play/Visibility/PolitySight.h"
#include "Presentation/BuildFailureInjection.h"
#include "Presentation/PolityPresence.h"
#include "State/SimulationState.h"

namespace tavro::presentation_v7 {
namespace {

PresentationEvent fromBelow(presentation_v6::PresentationEvent&& below) {
    return std::visit([](auto&& alternative) -> PresentationEvent { return std::move(alternative); },
                      std::move(below));
}

std::vector<PresentationEvent> buildStep(const SimulationState& state, EntityId polity,
                                         const PolitySight& sight, std::span<const DomainEvent> events) {
    presentation_detail::failIfArmed(presentation_detail::BuildKind::Events, 7);
    const bool exists = presentation_detail::polityExists(state, polity);
    std::vector<PresentationEvent> built;
    built.reserve(events.size());
    std::vector<presentation_v6::PresentationEvent> below;
    for (const DomainEvent& event : events) {
        below.clear();
        presentation_v6::appendPresentationEvents(state, polity, exists, sight, event, below);
        for (presentation_v6::PresentationEvent& older : below) {
            built.push_back(fromBelow(std::move(older)));
        }
        const UnitPostureEvent* posture = std::get_if<UnitPostureEvent>(&event);
        if (posture != nullptr && exists &&
            (posture->issuer == polity || sight.isVisible(posture->location))) {
            built.push_back(PresentationUnitPostureChanged{
                posture->sequence, posture->issuer, posture->unit, posture->location, posture->postureAfter,
                posture->postureBefore, posture->movementAfter,
                static_cast<std::int32_t>(posture->restingHealing), posture->fortifiedBonus});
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

} // namespace tavro::presentation_v7
