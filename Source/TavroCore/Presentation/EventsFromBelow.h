#pragma once

#include "Presentation/RetainedBuildFailure.h"
#include "State/DomainEvent.h"

#include <span>
#include <utility>
#include <vector>

namespace tavro::presentation_detail {

// A generation's events: each domain event is mapped by the generation below on its own, its events are
// carried up, then the generation adds what it reports itself. At most one event per domain event.
template <typename Event, typename BelowEvent, typename BuildBelow, typename CarryUp, typename AddOwn>
std::vector<Event> eventsFromBelow(std::span<const DomainEvent> events, BuildBelow&& buildBelow,
                                   CarryUp&& carryUp, AddOwn&& addOwn) {
    std::vector<Event> built;
    built.reserve(events.size());
    std::vector<BelowEvent> below;
    for (const DomainEvent& event : events) {
        if (!buildBelow(event, below)) {
            throw RetainedEventBuildFailure();
        }
        for (BelowEvent& older : below) {
            built.push_back(carryUp(std::move(older), event));
        }
        addOwn(event, built);
    }
    return built;
}

// An older event whose record is unchanged in the newer generation.
template <typename Event, typename Older> Event sameRecord(Older&& older) {
    return std::visit([](auto&& alternative) -> Event { return std::move(alternative); }, std::move(older));
}

} // namespace tavro::presentation_detail
