#pragma once

#include <cstdint>

namespace tavro {

// Reason codes of the assign and clear supply route commands.
inline constexpr std::uint32_t kRejectNoSuchCaravan = 13;
inline constexpr std::uint32_t kRejectCaravanNotOwned = 14;
inline constexpr std::uint32_t kRejectCampUndiscovered = 15;
inline constexpr std::uint32_t kRejectCampImpassable = 16;
inline constexpr std::uint32_t kRejectNoSupplyRoad = 17;
inline constexpr std::uint32_t kRejectCampAtSource = 19;
inline constexpr std::uint32_t kRejectNoSuchSource = 22;
inline constexpr std::uint32_t kRejectSourceNotOwned = 24;
inline constexpr std::uint32_t kRejectNoLogistics = 58;

} // namespace tavro
