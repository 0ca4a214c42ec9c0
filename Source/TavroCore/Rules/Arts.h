#pragma once

#include "Rules/MatchRules.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

namespace tavro {

// Arts are numbered 1 to 37 in three eras; a mastered-arts mask sets bit n - 1 for art n.
inline constexpr std::uint8_t kFirstArt = 1;
inline constexpr std::uint8_t kLastArt = 37;

inline constexpr std::uint8_t kTheHearthArt = 1;
inline constexpr std::uint8_t kFlintknappingArt = 2;
inline constexpr std::uint8_t kWatchCairnsArt = 3;
inline constexpr std::uint8_t kTrappingArt = 4;
inline constexpr std::uint8_t kGrainCultivationArt = 5;
inline constexpr std::uint8_t kBowyeryArt = 6;
inline constexpr std::uint8_t kDugoutCanoesArt = 7;
inline constexpr std::uint8_t kPottersKilnArt = 8;
inline constexpr std::uint8_t kBoundaryStonesArt = 9;
inline constexpr std::uint8_t kWeavingArt = 10;
inline constexpr std::uint8_t kHerbalLoreArt = 11;
inline constexpr std::uint8_t kStarReckoningArt = 12;
inline constexpr std::uint8_t kBurialRitesArt = 13;
inline constexpr std::uint8_t kCopperWorkingArt = 14;
inline constexpr std::uint8_t kBronzeCastingArt = 15;
inline constexpr std::uint8_t kIrrigationArt = 16;
inline constexpr std::uint8_t kOaredGalleysArt = 17;
inline constexpr std::uint8_t kEnvoyRoadsArt = 18;
inline constexpr std::uint8_t kGlyphTalliesArt = 19;
inline constexpr std::uint8_t kCompositeBowsArt = 20;
inline constexpr std::uint8_t kKilnBricksArt = 21;
inline constexpr std::uint8_t kFermentationArt = 22;
inline constexpr std::uint8_t kOracleHousesArt = 23;
inline constexpr std::uint8_t kChariotryArt = 24;
inline constexpr std::uint8_t kSaltRoadsArt = 25;
inline constexpr std::uint8_t kIronSmeltingArt = 26;
inline constexpr std::uint8_t kSurveyorsChainsArt = 27;
inline constexpr std::uint8_t kCropRotationArt = 28;
inline constexpr std::uint8_t kKeeledHullsArt = 29;
inline constexpr std::uint8_t kSiegecraftArt = 30;
inline constexpr std::uint8_t kAlphabeticScriptArt = 31;
inline constexpr std::uint8_t kCoinageArt = 32;
inline constexpr std::uint8_t kTempleCultsArt = 33;
inline constexpr std::uint8_t kFalconryScoutsArt = 34;
inline constexpr std::uint8_t kTerraceFarmingArt = 35;
inline constexpr std::uint8_t kMysterySchoolsArt = 36;
inline constexpr std::uint8_t kIronArrowheadsArt = 37;

// The last art of each era; an era byte other than 1 or 2 ends with the last art.
constexpr std::uint8_t lastArtOfEra(std::uint8_t era) {
    return era == 1 ? kBurialRitesArt : era == 2 ? kSaltRoadsArt : kLastArt;
}

// Every era after the first opens once this many arts of the era before are mastered.
inline constexpr int kArtsToOpenNextEra = 6;
// Each era holds twelve arts besides the hearth, which is always known.
inline constexpr std::uint32_t kArtsPerEra = 12;
inline constexpr std::uint32_t kArtsBeyondTheHearth = kLastArt - kTheHearthArt;

constexpr std::uint64_t artBit(std::uint8_t art) {
    return std::uint64_t{1} << (art - 1);
}

// Arts first..last; empty when last < first.
constexpr std::uint64_t artRangeMask(std::uint8_t first, std::uint8_t last) {
    std::uint64_t mask = 0;
    for (unsigned art = first; art <= last; ++art) {
        mask |= artBit(static_cast<std::uint8_t>(art));
    }
    return mask;
}

constexpr std::uint64_t artsThrough(std::uint8_t last) {
    return artRangeMask(kFirstArt, last);
}

// The twelve arts of an era (era one without the hearth); an era byte other than 1 or 2 means era three.
constexpr std::uint64_t eraArtMask(std::uint8_t era) {
    if (era == 1) {
        return artRangeMask(kFlintknappingArt, lastArtOfEra(1));
    }
    if (era == 2) {
        return artRangeMask(lastArtOfEra(1) + 1, lastArtOfEra(2));
    }
    return artRangeMask(lastArtOfEra(2) + 1, kLastArt);
}

inline constexpr std::uint64_t kArtsBeyondTheHearthMask = artRangeMask(kFlintknappingArt, kLastArt);

struct ArtRow {
    std::uint8_t art;
    std::string_view key;
    Era era;
    std::uint64_t prerequisites; // besides the era condition
};

namespace art_table_detail {
using enum Era;

constexpr std::uint64_t after(std::uint8_t art) {
    return artBit(art);
}
constexpr std::uint64_t after(std::uint8_t a, std::uint8_t b) {
    return artBit(a) | artBit(b);
}

// clang-format off
inline constexpr std::array<ArtRow, kLastArt> table{{
    {kTheHearthArt,        "the-hearth",        One,   0},
    {kFlintknappingArt,    "flintknapping",     One,   after(kTheHearthArt)},
    {kWatchCairnsArt,      "watch-cairns",      One,   after(kTheHearthArt)},
    {kTrappingArt,         "trapping",          One,   after(kTheHearthArt)},
    {kGrainCultivationArt, "grain-cultivation", One,   after(kTheHearthArt)},
    {kBowyeryArt,          "bowyery",           One,   after(kFlintknappingArt)},
    {kDugoutCanoesArt,     "dugout-canoes",     One,   after(kTheHearthArt)},
    {kPottersKilnArt,      "potters-kiln",      One,   after(kTheHearthArt)},
    {kBoundaryStonesArt,   "boundary-stones",   One,   after(kWatchCairnsArt)},
    {kWeavingArt,          "weaving",           One,   after(kTrappingArt)},
    {kHerbalLoreArt,       "herbal-lore",       One,   after(kTrappingArt)},
    {kStarReckoningArt,    "star-reckoning",    One,   after(kGrainCultivationArt)},
    {kBurialRitesArt,      "burial-rites",      One,   after(kHerbalLoreArt)},
    {kCopperWorkingArt,    "copper-working",    Two,   after(kFlintknappingArt)},
    {kBronzeCastingArt,    "bronze-casting",    Two,   after(kCopperWorkingArt)},
    {kIrrigationArt,       "irrigation",        Two,   after(kGrainCultivationArt)},
    {kOaredGalleysArt,     "oared-galleys",     Two,   after(kDugoutCanoesArt)},
    {kEnvoyRoadsArt,       "envoy-roads",       Two,   after(kBoundaryStonesArt)},
    {kGlyphTalliesArt,     "glyph-tallies",     Two,   after(kStarReckoningArt)},
    {kCompositeBowsArt,    "composite-bows",    Two,   after(kBowyeryArt)},
    {kKilnBricksArt,       "kiln-bricks",       Two,   after(kPottersKilnArt)},
    {kFermentationArt,     "fermentation",      Two,   after(kGrainCultivationArt)},
    {kOracleHousesArt,     "oracle-houses",     Two,   after(kBurialRitesArt)},
    {kChariotryArt,        "chariotry",         Two,   after(kBronzeCastingArt)},
    {kSaltRoadsArt,        "salt-roads",        Two,   after(kTrappingArt, kEnvoyRoadsArt)},
    {kIronSmeltingArt,     "iron-smelting",     Three, after(kBronzeCastingArt)},
    {kSurveyorsChainsArt,  "surveyors-chains",  Three, after(kBoundaryStonesArt)},
    {kCropRotationArt,     "crop-rotation",     Three, after(kIrrigationArt)},
    {kKeeledHullsArt,      "keeled-hulls",      Three, after(kOaredGalleysArt)},
    {kSiegecraftArt,       "siegecraft",        Three, after(kKilnBricksArt)},
    {kAlphabeticScriptArt, "alphabetic-script", Three, after(kGlyphTalliesArt)},
    {kCoinageArt,          "coinage",           Three, after(kSaltRoadsArt)},
    {kTempleCultsArt,      "temple-cults",      Three, after(kOracleHousesArt)},
    {kFalconryScoutsArt,   "falconry-scouts",   Three, after(kWatchCairnsArt)},
    {kTerraceFarmingArt,   "terrace-farming",   Three, after(kCropRotationArt)},
    {kMysterySchoolsArt,   "mystery-schools",   Three, after(kTempleCultsArt, kAlphabeticScriptArt)},
    {kIronArrowheadsArt,   "iron-arrowheads",   Three, after(kIronSmeltingArt, kCompositeBowsArt)},
}};
// clang-format on
} // namespace art_table_detail

// The 37 arts in art order; row n - 1 is art n.
inline constexpr const std::array<ArtRow, kLastArt>& ArtTable = art_table_detail::table;

constexpr bool isArt(std::uint32_t art) {
    return art >= kFirstArt && art <= kLastArt;
}

// Null for a number that is not an art.
constexpr const ArtRow* findArtRow(std::uint32_t art) {
    return isArt(art) ? &ArtTable[art - 1] : nullptr;
}

// The arts that must be mastered besides the era condition; 0 for a number that is not an art.
constexpr std::uint64_t artPrerequisites(std::uint32_t art) {
    return isArt(art) ? ArtTable[art - 1].prerequisites : 0;
}

constexpr bool isSelectableArt(std::uint8_t art) {
    return art >= kFlintknappingArt && art <= kLastArt;
}
constexpr bool isEraTwoArt(std::uint8_t art) {
    return art > lastArtOfEra(1) && art <= lastArtOfEra(2);
}
constexpr bool isEraThreeArt(std::uint8_t art) {
    return art > lastArtOfEra(2) && art <= kLastArt;
}

// A selectable art not yet mastered whose era is open (six arts of the era before) and whose
// prerequisites are all mastered.
constexpr bool isArtSelectable(std::uint64_t masteredArts, std::uint8_t art) {
    if (!isSelectableArt(art) || (masteredArts & artBit(art)) != 0) {
        return false;
    }
    if (isEraTwoArt(art) && std::popcount(masteredArts & eraArtMask(1)) < kArtsToOpenNextEra) {
        return false;
    }
    if (isEraThreeArt(art) && std::popcount(masteredArts & eraArtMask(2)) < kArtsToOpenNextEra) {
        return false;
    }
    const std::uint64_t prerequisites = artPrerequisites(art);
    return (masteredArts & prerequisites) == prerequisites;
}

// What every polity knows when a match starts in the era: the hearth, and every earlier era.
constexpr std::uint64_t startingEraKnowledge(std::uint8_t startingEra) {
    if (startingEra == 3) {
        return artsThrough(lastArtOfEra(2));
    }
    if (startingEra == 2) {
        return artsThrough(lastArtOfEra(1));
    }
    return artBit(kTheHearthArt);
}

} // namespace tavro
