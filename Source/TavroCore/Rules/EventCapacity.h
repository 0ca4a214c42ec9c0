#pragma once

#include "Rules/CommandRejection.h"
#include "Rules/RejectionReasons.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace tavro {

// A command that may append up to the given number of events is refused while the sequence has not that
// many values left, counting the values it keeps free for others.
inline std::optional<CommandRejection> domainEventRoomRejection(std::uint64_t nextDomainEventSequence,
                                                                std::uint64_t events) {
    if (std::numeric_limits<std::uint64_t>::max() - nextDomainEventSequence < events) {
        return CommandRejection{kRejectSequenceExhausted,
                                "domain event sequence is at its maximum and cannot advance"};
    }
    return std::nullopt;
}

// The same for a command that appends one event.
inline std::optional<CommandRejection> domainEventCapacityRejection(std::uint64_t nextDomainEventSequence) {
    return domainEventRoomRejection(nextDomainEventSequence, 1);
}

} // namespace tavro
