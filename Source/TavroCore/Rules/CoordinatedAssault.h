#pragma once

#include "Rules/Combat.h"
#include "Rules/MatchRules.h"
#include "Rules/RuleFeatures.h"

#include <cstdint>

namespace tavro {

// The list an order names a formation in; support strikes first.
enum class AssaultList : std::uint8_t {
    Frontline = 0,
    Support = 1,
};

// A frontline that strikes from this many distinct hexes earns every strike of the assault its bonus.
inline constexpr std::uint8_t kApproachSectorsForBonus = 3;
inline constexpr std::uint8_t kApproachBonusPercent = 15;
// From this many hexes the defenders are engaged on several sides and a brace no longer holds.
inline constexpr std::uint8_t kApproachSectorsForFlanking = 2;

constexpr std::uint8_t approachAttackBonus(std::uint8_t approachSectors) {
    return approachSectors >= kApproachSectorsForBonus ? kApproachBonusPercent : 0;
}

constexpr bool approachFlanks(std::uint8_t approachSectors) {
    return approachSectors >= kApproachSectorsForFlanking;
}

// A support formation fires from beyond the adjacent hex; a frontline formation strikes from it.
inline constexpr std::uint32_t kFrontlineStrikeDistance = 1;
inline constexpr std::uint32_t kLeastSupportRange = 2;

// Domain events one strike may append: its attack's, with the occupation an assault's rules always bring.
constexpr std::uint64_t coordinatedStrikeEvents(GameplayRevision revision) {
    return hasTacticalRetreat(revision) ? kAttackEventsWithRetreats : kAttackEventsWithOccupation;
}

inline constexpr std::uint32_t kRejectCoordinatedRulesOff = 58;
inline constexpr std::uint32_t kRejectFormationSelection = 69;

} // namespace tavro
