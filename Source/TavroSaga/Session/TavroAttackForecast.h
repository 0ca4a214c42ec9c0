/*
 * Carries the numbers and flags of one attack forecast to the text that shows them, with 0 as the
 * default throughout.
 */
#pragma once

#include "Foundation/EntityId.h"

#include <cstdint>
#include <string>

namespace tavro::saga {

// What an attack would do, as the attack order shows it.
struct FTavroAttackForecast {
    tavro::EntityId Attacker = 0;
    tavro::EntityId TargetUnit = 0;
    // Nonzero makes the text treat the target as a city.
    tavro::EntityId TargetSettlement = 0;
    tavro::EntityId GarrisonUnit = 0;
    std::uint8_t GarrisonReactions = 0;
    std::uint8_t GarrisonAmmunition = 0;
    // At 0 the text leaves out the garrison line altogether.
    std::uint8_t GarrisonRules = 0;
    std::int32_t TargetQ = 0;
    std::int32_t TargetR = 0;
    std::int32_t AttackerHealthBefore = 0;
    std::int32_t AttackerHealthAfter = 0;
    std::int32_t TargetHealthBefore = 0;
    // May fall below 0; the text shows 0 then.
    std::int32_t TargetHealthAfter = 0;
    std::int32_t DamageDealt = 0;
    std::int32_t DamageTaken = 0;
    std::uint8_t AttackerKind = 0;
    std::int32_t MinimumRange = 0;
    std::int32_t MaximumRange = 0;
    std::string Text;
    std::uint8_t Allowed = 0;
    std::uint8_t AttackerDestroyed = 0;
    std::uint8_t TargetDestroyed = 0;
    // Takes precedence over TargetDestroyed in the text.
    std::uint8_t Captures = 0;
    std::uint8_t CanCapture = 0;
};

} // namespace tavro::saga
