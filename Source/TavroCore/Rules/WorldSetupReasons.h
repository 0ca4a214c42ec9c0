/*
 * Sets the numbers that tell why a world command or match setup is refused. They are not
 * consecutive, and some numbers in the gaps, such as 13 to 17, are already used as supply route
 * reasons.
 */
#pragma once

#include <cstdint>

namespace tavro {

// Reason codes of the world commands and the match setup.
inline constexpr std::uint32_t kRejectWorldRadius = 4;
inline constexpr std::uint32_t kRejectWorldInitialized = 5;
inline constexpr std::uint32_t kRejectWorldSetupTurn = 6;
inline constexpr std::uint32_t kRejectWorldSetupEntities = 7;
inline constexpr std::uint32_t kRejectWorldSetupExtent = 8;
inline constexpr std::uint32_t kRejectSeedingWorld = 11;
inline constexpr std::uint32_t kRejectSeedingLocation = 32;
inline constexpr std::uint32_t kRejectSeedingCivilization = 35;
inline constexpr std::uint32_t kRejectSeedingDifficulty = 36;
inline constexpr std::uint32_t kRejectAuthoredWorld = 38;
inline constexpr std::uint32_t kRejectMatchRules = 55;
inline constexpr std::uint32_t kRejectWorldGenerationRevision = 56;

} // namespace tavro
