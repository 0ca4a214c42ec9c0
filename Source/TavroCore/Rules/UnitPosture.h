#pragma once

#include <cstdint>

namespace tavro {

// What a posture order shows the player: a resting unit's healing and a fortified unit's defence bonus.
inline constexpr std::uint32_t kRestingHealingShown = 15;
inline constexpr std::uint32_t kFortifiedDefenceBonusPercent = 25;
// Before the supply rules the new turn heals a resting unit by the amount shown, any other unit by this.
inline constexpr std::uint32_t kIdleHealing = 5;

} // namespace tavro
