#pragma once

#include <cstdint>

namespace tavro {

// A captured settlement recovers for this many turns.
inline constexpr std::uint8_t kRecoveryTurnsAfterCapture = 8;

// The phase an occupation event reports: begun by a capture, or ended by recovery.
inline constexpr std::uint8_t kOccupationBegun = 0;
inline constexpr std::uint8_t kOccupationRecovered = 1;
// A recovered settlement works at its whole production again.
inline constexpr std::uint32_t kRecoveredProductionPercent = 100;

} // namespace tavro
