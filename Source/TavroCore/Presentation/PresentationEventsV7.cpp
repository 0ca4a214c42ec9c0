/*
 * Builds the event list of this generation on top of the presentation_v6 one. For each domain
 * event, the older mapping runs first, its record is carried up unchanged, and then a posture
 * change is added if the viewer may know of it. One sight and one existence check serve the whole
 * list. The result is built in a local vector and replaces the caller's only on success.
 */
#include "Presentation/PresentationEventsV7.h"

#include "Play/Visibility/PolitySight.h"
#include "Presentation/BuildFailureInjection.h"
#include "Presentation/EventsFromBelow.h"
#include "Presentation/GuardedBuild.h"
#include "Presentation/PolityPresence.h"
#include "State/SimulationState.h"

namespace tavro::presentation_v7 {
namespace {

// The owner field is filled from the event's issuer.
PresentationUnitPostureChanged postureChanged(const UnitPostureEvent& posture) {
    return PresentationUnitPostureChanged{
        posture.sequence,      posture.issuer,
        posture.unit,          posture.location,
        posture.postureAfter,  posture.postureBefore,
        posture.movementAfter, static_cast<std::int32_t>(posture.restingHealing),
        posture.fortifiedBonus};
}

std::vector<PresentationEvent> buildStep(const SimulationState& state, EntityId polity,
                                         const PolitySight& sight, std::span<const DomainEvent> events) {
    presentation_detail::failIfArmed(presentation_detail::BuildKind::Events, 7);
    const bool exists = presentation_detail::polityExists(state, polity);
    return presentation_detail::eventsFromBelow<PresentationEvent, presentation_v6::PresentationEvent>(
        events,
        [&](const DomainEvent& event, std::vector<presentation_v6::PresentationEvent>& below) {
            // The same scratch vector is handed in for each event and the older function only
            // appends. Without the clear, two events with one record each would give three: the
            // first again with the second.
            below.clear();
            presentation_v6::appendPresentationEvents(state, polity, exists, sight, event, below);
            // The older step reports failure by throwing, so there is no false result to return.
            return true;
        },
        [](presentation_v6::PresentationEvent&& older, const DomainEvent&) {
            return presentation_detail::sameRecord<PresentationEvent>(std::move(older));
        },
        [&](const DomainEvent& event, std::vector<PresentationEvent>& built) {
            // The older generation has no mapping for postures and returns nothing for them, so
            // adding one here keeps the limit of one record per domain event.
            const UnitPostureEvent* posture = std::get_if<UnitPostureEvent>(&event);
            if (posture != nullptr && exists &&
                (posture->issuer == polity || sight.isVisible(posture->location))) {
                built.push_back(postureChanged(*posture));
            }
        });
}

} // namespace

PresentationBuildStatus buildPresentationEvents(const SimulationState& state, EntityId polity,
                                                const PolitySight& sight, std::span<const DomainEvent> events,
                                                std::vector<PresentationEvent>& out) {
    return presentation_detail::guardedBuild(out, [&] { return buildStep(state, polity, sight, events); });
}

PresentationBuildStatus buildPresentationEvents(const SimulationState& state, EntityId polity,
                                                std::span<const DomainEvent> events,
                                                std::vector<PresentationEvent>& out) {
    // An exception while making the sight also ends as Failed, before out is touched.
    return presentation_detail::withPolitySight(state, polity, [&](const PolitySight& sight) {
        return buildPresentationEvents(state, polity, sight, events, out);
    });
}

} // namespace tavro::presentation_v7
