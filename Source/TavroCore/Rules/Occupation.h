#pragma once

#include <cstdint>

namespace tavro {

// A captured settlement recovers for this many turns.
inline constexpr std::uint8_t kRecoveryTurnsAfterCapture = 8;
// An occupied settlement's happiness target is this much lower.
inline constexpr std::uint32_t kOccupiedHappinessPenalty = 15;
// The phase an occupation event reports: a capture begins the occupation.
inline constexpr std::uint8_t kOccupationPhaseOccupied = 0;

} // namespace tavro
