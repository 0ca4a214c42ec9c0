#pragma once

#include "Rules/Arts.h"
#include "Rules/MatchDifficulty.h"
#include "Rules/RivalForces.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tavro {

// The rival's research preference, used when nothing else steers its choice.
inline constexpr std::array<std::uint8_t, 36> kRivalResearchPreference{
    2,  6,  3,  9,  4,  5,  18, 12, 19, 25, 7,  8,  10, 11, 13, 14, 15, 16,
    17, 20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37};

// A rival that does not play for conquest researches the final era's arts, lowest first.
struct ArtBand {
    std::uint8_t first;
    std::uint8_t last;
};
constexpr ArtBand rivalResearchBand(std::uint8_t finalEra) {
    if (finalEra == 2) {
        return {lastArtOfEra(1) + 1, lastArtOfEra(2)};
    }
    if (finalEra == 3) {
        return {lastArtOfEra(2) + 1, kLastArt};
    }
    return {kFlintknappingArt, lastArtOfEra(1)};
}

// A rival playing for wealth, or for neither conquest nor mastery, heads for trade and coin.
inline constexpr std::array<std::uint8_t, 5> kRivalWealthResearch{kCoinageArt, kSaltRoadsArt, kEnvoyRoadsArt,
                                                                  kGlyphTalliesArt, kStarReckoningArt};

// Under Easy the rival keeps the peace until this turn, and for this many turns after a peace.
inline constexpr std::uint64_t kEasyRivalFirstWarTurn = 80;
inline constexpr std::uint64_t kEasyRivalPeaceRespite = 40;
// With conquest in play, a Standard or Hard rival sends envoys only while its capturing force is weaker.
inline constexpr std::uint64_t kRivalEnvoyForceCeiling = 30;
// Settlements this populous may turn to expansion, while the rival holds fewer towns than this.
inline constexpr std::uint32_t kRivalExpansionPopulation = 600;
inline constexpr std::size_t kRivalExpansionTownLimit = 3;
// The rival keeps this many ships at most before it stops laying down new ones.
inline constexpr std::uint32_t kRivalNavalTarget = 2;
// A focus change costs gold; the rival changes a fed settlement's focus only with this much in hand.
inline constexpr std::uint64_t kRivalFocusChangeReserve = 10;

} // namespace tavro
