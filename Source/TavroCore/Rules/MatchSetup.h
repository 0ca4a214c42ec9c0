#pragma once

#include "Rules/MatchDifficulty.h"
#include "Rules/MatchRules.h"

#include <cstdint>

namespace tavro {

// The two starting hexes of a match lie at least this far apart.
inline constexpr std::uint32_t kMinimumStartDistance = 6;

// A seeded population group holds 800 people and a draw of up to 400 more.
inline constexpr std::uint32_t kSeededGroupBaseSize = 800;
inline constexpr std::uint32_t kSeededGroupSizeDrawBound = 401;

// Without a requested count, one group is seeded for every 256 candidate tiles, rounded up.
inline constexpr std::uint64_t kCandidatesPerDefaultGroup = 256;

// A request for exactly two groups is the two-band skirmish: the player against one rival.
inline constexpr std::uint32_t kSkirmishGroupCount = 2;

// The rival leads the other playable civilization.
constexpr CivilizationKind rivalCivilizationOf(CivilizationKind player) {
    return player == CivilizationKind::Greece ? CivilizationKind::Persia : CivilizationKind::Greece;
}

// Under Hard the rival's town starts with a second warband.
constexpr std::uint32_t rivalStartingUnits(std::uint8_t difficulty) {
    return difficulty == static_cast<std::uint8_t>(MatchDifficulty::Hard) ? 2 : 1;
}

// A later starting era musters units as the match begins: a warband for the player from the second
// era on, and an archer for each of the two polities in the third.
constexpr bool startsWithPlayerWarband(std::uint8_t startingEra) {
    return startingEra == static_cast<std::uint8_t>(Era::Two) ||
           startingEra == static_cast<std::uint8_t>(Era::Three);
}
constexpr bool startsWithArchers(std::uint8_t startingEra) {
    return startingEra == static_cast<std::uint8_t>(Era::Three);
}
// The entity ids those units may take in a match of two polities.
constexpr std::uint64_t startingEraUnitReserve(std::uint8_t startingEra) {
    return (startsWithPlayerWarband(startingEra) ? 1 : 0) + (startsWithArchers(startingEra) ? 2 : 0);
}

} // namespace tavro
