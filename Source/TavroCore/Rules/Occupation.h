#pragma once

#include <cstdint>

namespace tavro {

// A captured settlement recovers for this many turns.
inline constexpr std::uint8_t kRecoveryTurnsAfterCapture = 8;
// An occupied settlement's happiness target is this much lower.
inline constexpr std::uint32_t kOccupiedHappinessPenalty = 15;
// The phase an occupation event reports: a capture begins the occupation.
inline constexpr std::uint8_t kOccupationPhaseOccupied = 0;

// The phase an occupation event reports: begun by a capture, or ended by recovery.
inline constexpr std::uint8_t kOccupationBegun = 0;
inline constexpr std::uint8_t kOccupationRecovered = 1;
// A recovered settlement works at its whole production again.
inline constexpr std::uint32_t kRecoveredProductionPercent = 100;

} // namespace tavro
