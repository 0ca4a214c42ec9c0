#pragma once

#include "Rules/CommandRejection.h"
#include "Rules/RejectionReasons.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace tavro {

// A command that appends a domain event is refused while the sequence has no value left to give it.
inline std::optional<CommandRejection> domainEventCapacityRejection(std::uint64_t nextDomainEventSequence) {
    if (nextDomainEventSequence == std::numeric_limits<std::uint64_t>::max()) {
        return CommandRejection{kRejectSequenceExhausted,
                                "domain event sequence is at its maximum and cannot advance"};
    }
    return std::nullopt;
}

// The same refusal for a command that may append up to the given number of events, counting the values
// it keeps free for others.
inline std::optional<CommandRejection> domainEventRoomRejection(std::uint64_t nextDomainEventSequence,
                                                                std::uint64_t events) {
    if (std::numeric_limits<std::uint64_t>::max() - nextDomainEventSequence < events) {
        return CommandRejection{kRejectSequenceExhausted,
                                "domain event sequence is at its maximum and cannot advance"};
    }
    return std::nullopt;
}

} // namespace tavro
