#pragma once

#include "Rules/UnitPosture.h"

#include <cstdint>

namespace tavro {

// Strengths and damage of an attack. Every division rounds down.

// A formation at full health fights at full strength, at 0 health or below at half.
inline constexpr std::int32_t kFullStrengthHealth = 100;
// The bonus of a prepared shot, a breach and a fortified defender, in percent of the strength.
inline constexpr std::uint64_t kSharpenedStrengthPercent = 115;
inline constexpr std::uint64_t kFortifiedStrengthPercent = 100 + kFortifiedDefenceBonusPercent;

// The squared-ratio contest: equal strengths at full efficiency deal 30 to the defender and 18 back.
inline constexpr std::uint64_t kStrikeCoefficient = 3000;
inline constexpr std::uint64_t kResponseCoefficient = 1800;
inline constexpr std::uint64_t kContestDivisor = 10000;
inline constexpr std::int32_t kMostContestDamage = 90;
// Strengths above this take no part in the contest.
inline constexpr std::uint64_t kMostContestStrength = 1000;
// The scale at which a retaliation answers; 100 is the most a scale may be.
inline constexpr std::uint32_t kRetaliationScale = 60;
inline constexpr std::uint32_t kMostResponseScale = 100;
// The response factor by how far the attacker's protection exceeds the responder's penetration.
inline constexpr std::uint64_t kResponseFactorPenetrated = 3000;
inline constexpr std::uint64_t kResponseFactorOneTierShort = 1500;
inline constexpr std::uint64_t kResponseFactorTwoTiersShort = 450;

// A settlement is struck as a ground formation of this protection.
inline constexpr std::uint8_t kSettlementProtection = 1;

// A settlement's garrison strength before its units: one per 400 people, plus 6.
inline constexpr std::uint32_t kGarrisonPeoplePerStrength = 400;
inline constexpr std::uint64_t kGarrisonBaseStrength = 6;

// The clamped linear ratios before combined arms: a factor, then the least and the most damage.
struct LinearDamage {
    std::uint64_t factor;
    std::int32_t least;
    std::int32_t most;
};
inline constexpr LinearDamage kLinearSettlementDamage{35, 15, 70};
inline constexpr LinearDamage kLinearGarrisonCounter{12, 4, 30};
inline constexpr LinearDamage kLinearUnitDamage{25, 8, 60};
inline constexpr LinearDamage kLinearRetaliation{18, 6, 45};

// Domain events an attack may append: the attack, the capture and the match result; an occupation under
// the occupation rules; two retreat moves under the retreat rules.
inline constexpr std::uint64_t kAttackEvents = 3;
inline constexpr std::uint64_t kAttackEventsWithOccupation = 4;
inline constexpr std::uint64_t kAttackEventsWithRetreats = 6;

// A captured settlement loses a quarter of its people and holds half its maximum defense.
inline constexpr std::uint32_t kCapturePopulationLossDivisor = 4;
inline constexpr std::int64_t kCapturedDefenseDivisor = 2;

} // namespace tavro
