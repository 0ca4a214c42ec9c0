#pragma once

#include "State/DomainEvent.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace tavro {

// The state's event history. A copy keeps spare room at its end: a coordinated attack strikes on a
// scratch copy of the state and appends each strike's events to it, which would otherwise move the
// whole history to new storage on the first.
class EventHistory : public std::vector<DomainEvent> {
public:
    // More than the strikes of a full formation can append.
    static constexpr std::size_t kCopyRoom = 32;

    EventHistory() = default;
    EventHistory(std::vector<DomainEvent>&& events) : std::vector<DomainEvent>(std::move(events)) {}
    EventHistory(const EventHistory& other) : std::vector<DomainEvent>() {
        reserve(other.size() + kCopyRoom);
        insert(end(), other.begin(), other.end());
    }
    EventHistory(EventHistory&&) noexcept = default;
    EventHistory& operator=(const EventHistory&) = default;
    EventHistory& operator=(EventHistory&&) noexcept = default;
    ~EventHistory() = default;
};

} // namespace tavro
