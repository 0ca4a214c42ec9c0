/*
 * Turns strength, health and armour into damage with integers, so every division truncates. Health
 * first gives an effective strength, percentage bonuses then scale it, and a squared contest or a
 * clamped linear ratio sets two strengths against each other. A response picks its coefficient
 * from the armour gap and goes through the same contest as a strike.
 */
#include "Play/Combat/AttackArithmetic.h"

#include <algorithm>
#include <limits>

namespace tavro {

std::uint32_t effectiveStrength(std::uint32_t strength, std::int32_t health) {
    const std::uint64_t fit = static_cast<std::uint64_t>(std::clamp(health, 0, kFullStrengthHealth));
    // Strength 10 at half of full health gives 7, from 7.5 truncated.
    const std::uint64_t scaled =
        std::uint64_t{strength} * (fit + kFullStrengthHealth) / (2 * kFullStrengthHealth);
    return static_cast<std::uint32_t>(std::max<std::uint64_t>(1, scaled));
}

std::int32_t contestDamage(std::uint64_t strength, std::uint64_t against, std::uint64_t efficiency,
                           std::uint64_t coefficient) {
    // A zero on either side, or a strength past the limit, means no damage; this also keeps the
    // divisor above zero.
    if (strength == 0 || against == 0 || strength > kMostContestStrength || against > kMostContestStrength) {
        return 0;
    }
    // Strengths of at most 1000 and an efficiency of at most 100 keep the product far inside 64 bits.
    const std::uint64_t damage =
        strength * strength * coefficient * efficiency / (against * against * kContestDivisor);
    // Doubling the strength quadruples the damage before truncation and this cap.
    return static_cast<std::int32_t>(std::min<std::uint64_t>(kMostContestDamage, damage));
}

std::int32_t responseDamage(std::uint32_t responderStrength, std::uint32_t attackerStrength,
                            std::uint8_t responderPenetration, std::uint8_t attackerProtection,
                            std::uint32_t scale) {
    if (scale > kMostResponseScale) {
        return 0;
    }
    std::uint64_t factor = kResponseFactorPenetrated;
    // Penetration that matches or exceeds the protection keeps the full factor; a gap of three or
    // more leaves 0.
    if (attackerProtection > responderPenetration) {
        switch (attackerProtection - responderPenetration) {
        case 1:
            factor = kResponseFactorOneTierShort;
            break;
        case 2:
            factor = kResponseFactorTwoTiersShort;
            break;
        default:
            factor = 0;
            break;
        }
    }
    return contestDamage(responderStrength, attackerStrength, scale, factor);
}

std::int32_t linearDamage(std::uint64_t strength, std::uint64_t against, const LinearDamage& ratio) {
    // An opposing strength of 0 counts as 1, and a strength of 0 still deals ratio.least.
    const std::uint64_t damage = strength * ratio.factor / std::max<std::uint64_t>(against, 1);
    return static_cast<std::int32_t>(std::clamp<std::uint64_t>(
        damage, static_cast<std::uint64_t>(ratio.least), static_cast<std::uint64_t>(ratio.most)));
}

std::uint64_t sharpenedStrength(std::uint64_t strength) {
    return strength * kSharpenedStrengthPercent / 100;
}

std::uint64_t fortifiedStrength(std::uint64_t strength) {
    // The floor of 1 keeps a weak defender from becoming a zero, which contestDamage answers with
    // no damage.
    return std::max<std::uint64_t>(1, strength * kFortifiedStrengthPercent / 100);
}

std::uint32_t supportedStrength(std::uint64_t strength, std::uint8_t supportBonus) {
    // A bonus of 20 turns 15 into 18.
    const std::uint64_t supported = strength * (100 + std::uint64_t{supportBonus}) / 100;
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(supported, std::numeric_limits<std::uint32_t>::max()));
}

} // namespace tavro
