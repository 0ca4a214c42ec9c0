#pragma once

#include <cstdint>

namespace tavro {

struct TurnPhaseLogEntry {
    std::uint64_t turn = 0; // the turn counter when the phase ran
    std::uint8_t phase = 0; // 0..4

    friend bool operator==(const TurnPhaseLogEntry&, const TurnPhaseLogEntry&) = default;
};

struct TurnBoundary {
    std::uint64_t completedTurn = 0; // the turn counter before the end of turn advanced it
    std::uint64_t stateHash = 0;     // canonical hash after the end of turn

    friend bool operator==(const TurnBoundary&, const TurnBoundary&) = default;
};

} // namespace tavro
