#pragma once

#include <cstdint>

namespace tavro {

// What a posture order shows the player: a resting unit's healing and a fortified unit's defence bonus.
inline constexpr std::uint32_t kRestingHealingShown = 15;
inline constexpr std::uint32_t kFortifiedDefenceBonusPercent = 25;

} // namespace tavro
