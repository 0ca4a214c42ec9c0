/*
 * Builds the v9 events of one polity from the v8 ones and adds a record for happiness changes.
 * Each domain event goes alone through the v8 builder, whose records are all carried over as they
 * are, and a happiness change in the polity's own settlement is then appended from the domain
 * event. The sight is passed down the chain, so it is marked once for all the generations.
 */
#include "Presentation/PresentationEventsV9.h"

#include "Play/Visibility/PolitySight.h"
#include "Presentation/BuildFailureInjection.h"
#include "Presentation/EventsFromBelow.h"
#include "Presentation/GuardedBuild.h"
#include "Presentation/PolityPresence.h"
#include "Presentation/RetainedBuildFailure.h"
#include "State/SimulationState.h"

namespace tavro::presentation_v9 {
namespace {

// Flattens the event's preview into one record, copying the figures without recomputing them.
PresentationHappinessChanged happinessChanged(const HappinessChangedEvent& event) {
    const SettlementHappinessPreview& p = event.preview;
    // Values are matched by position. The last seven fields share one type, so two of them swapped
    // would still compile and show the wrong cause.
    return PresentationHappinessChanged{
        event.sequence, event.settlement, p.currentHappiness, p.targetHappiness, p.change,
        p.newHappiness, p.moodBand,       p.baseline,         p.foodSecurity,    p.storehouse,
        p.monument,     p.crowding,       p.damagedDefenses,  p.occupation};
}

std::vector<PresentationEvent> buildStep(const SimulationState& state, EntityId polity,
                                         const PolitySight& sight, std::span<const DomainEvent> events) {
    presentation_detail::failIfArmed(presentation_detail::BuildKind::Events, 9);
    const bool exists = presentation_detail::polityExists(state, polity);
    return presentation_detail::eventsFromBelow<PresentationEvent, presentation_v8::PresentationEvent>(
        events,
        [&](const DomainEvent& event, std::vector<presentation_v8::PresentationEvent>& below) {
            return presentation_v8::buildPresentationEvents(state, polity, sight, std::span(&event, 1),
                                                            below) == PresentationBuildStatus::Built;
        },
        [](presentation_v8::PresentationEvent&& older, const DomainEvent&) {
            // No special case is needed, because each v8 alternative is also an alternative of the
            // v9 variant.
            return presentation_detail::sameRecord<PresentationEvent>(std::move(older));
        },
        [&](const DomainEvent& event, std::vector<PresentationEvent>& built) {
            const HappinessChangedEvent* happiness = std::get_if<HappinessChangedEvent>(&event);
            // Happiness of other polities' settlements is left out entirely, as is that of an
            // owner id with no polity in the state.
            if (happiness != nullptr && exists && happiness->ownerPolity == polity) {
                built.push_back(happinessChanged(*happiness));
            }
        });
}

} // namespace

PresentationBuildStatus buildPresentationEvents(const SimulationState& state, EntityId polity,
                                                const PolitySight& sight, std::span<const DomainEvent> events,
                                                std::vector<PresentationEvent>& out) {
    // The step returns a fresh list, and guardedBuild deals with out and turns the outcome into a
    // status.
    return presentation_detail::guardedBuild(out, [&] { return buildStep(state, polity, sight, events); });
}

PresentationBuildStatus buildPresentationEvents(const SimulationState& state, EntityId polity,
                                                std::span<const DomainEvent> events,
                                                std::vector<PresentationEvent>& out) {
    // The sight is used only within this call, by the overload above and the v8 builder under it.
    return presentation_detail::withPolitySight(state, polity, [&](const PolitySight& sight) {
        return buildPresentationEvents(state, polity, sight, events, out);
    });
}

} // namespace tavro::presentation_v9
