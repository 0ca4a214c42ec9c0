#pragma once

#include "Rules/MatchDifficulty.h"
#include "Rules/SettlementProjectKind.h"

#include <cstdint>

namespace tavro {

// Records hold these as raw bytes so that a value read from a stream can be held and then judged;
// the enums name the values.

enum class SettlementFocus : std::uint8_t {
    Unassigned = 0,
    Sustenance = 1,
    Expansion = 2,
    Wayfaring = 3,
    Craft = 4,
    Learning = 5,
};

enum class WorldMapKind : std::uint8_t {
    Generated = 1,
    Authored = 2,
};

// Unit posture byte.
inline constexpr std::uint8_t kPostureNone = 0;
inline constexpr std::uint8_t kPostureResting = 1;
inline constexpr std::uint8_t kPostureFortified = 2;

// Match outcome byte.
inline constexpr std::uint8_t kMatchRunning = 0;
inline constexpr std::uint8_t kMatchPlayerWon = 1;
inline constexpr std::uint8_t kMatchPlayerLost = 2;

} // namespace tavro
