#pragma once

#include "Rules/Combat.h"

#include <cstdint>

namespace tavro {

// A formation's strength at its health: full at full health, half at 0 or below, never below 1.
std::uint32_t effectiveStrength(std::uint32_t strength, std::int32_t health);

// The damage a responder deals back at the scale (at most 100; 60 is a retaliation), weakened as the
// attacker's protection exceeds the responder's penetration.
std::int32_t responseDamage(std::uint32_t responderStrength, std::uint32_t attackerStrength,
                            std::uint8_t responderPenetration, std::uint8_t attackerProtection,
                            std::uint32_t scale);

// The squared-ratio contest of a strength against another at an efficiency percentage: the coefficient
// is the strike's or the response's.
std::int32_t contestDamage(std::uint64_t strength, std::uint64_t against, std::uint64_t efficiency,
                           std::uint64_t coefficient);

// The clamped linear ratio of the revisions before combined arms.
std::int32_t linearDamage(std::uint64_t strength, std::uint64_t against, const LinearDamage& ratio);

// A prepared shot or a breach; a fortified defender.
std::uint64_t sharpenedStrength(std::uint64_t strength);
std::uint64_t fortifiedStrength(std::uint64_t strength);

// The attack strength with a support bonus in percent, saturating at the u32 range.
std::uint32_t supportedStrength(std::uint64_t strength, std::uint8_t supportBonus);

} // namespace tavro
