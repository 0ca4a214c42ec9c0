#pragma once

#include <cstdint>

namespace tavro {

// A captured settlement recovers for this many turns.
inline constexpr std::uint8_t kRecoveryTurnsAfterCapture = 8;

} // namespace tavro
