#pragma once

#include <cstdint>

namespace tavro {

// Reason codes of the attack; the unit's existence, ownership and the frontline slot share the move's
// codes.
inline constexpr std::uint32_t kRejectNoMovementToAttack = 28;
inline constexpr std::uint32_t kRejectAttackOutOfReach = 29;
inline constexpr std::uint32_t kRejectNoHostileTarget = 30;
inline constexpr std::uint32_t kRejectCaptureNeedsMelee = 39;
inline constexpr std::uint32_t kRejectAttackAtPeace = 40;
inline constexpr std::uint32_t kRejectCannotEngageLayer = 59;
inline constexpr std::uint32_t kRejectNoMeaningfulDamage = 60;
inline constexpr std::uint32_t kRejectOutOfAmmunition = 61;
inline constexpr std::uint32_t kRejectAlreadyAttacked = 62;
inline constexpr std::uint32_t kRejectUndeployedEngine = 63;

} // namespace tavro
