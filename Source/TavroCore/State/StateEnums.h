#pragma once

#include <cstdint>

namespace tavro {

// Records hold these as raw bytes so that a value read from a stream can be held and then judged;
// the enums name the values.

enum class SettlementFocus : std::uint8_t {
    Unassigned = 0,
    Sustenance = 1,
    Expansion = 2,
    Wayfaring = 3,
    Craft = 4,
    Learning = 5,
};

enum class SettlementProject : std::uint8_t {
    None = 0,
    Warband = 1,
    Storehouse = 2,
    Monument = 3,
    Farm = 4,
    Archer = 5,
    WarGalley = 6,
    SiegeShip = 7,
    Market = 8,
    Spearline = 9,
    Swordband = 10,
    JavelinHunters = 11,
    Slingers = 12,
    CompositeBowmen = 13,
    Catapult = 14,
    SupplyCaravan = 15,
};

enum class MatchDifficulty : std::uint8_t {
    Easy = 1,
    Standard = 2,
    Hard = 3,
    Chill = 4,
};

enum class WorldMapKind : std::uint8_t {
    Generated = 1,
    Authored = 2,
};

// Unit posture byte.
inline constexpr std::uint8_t kPostureNone = 0;
inline constexpr std::uint8_t kPostureResting = 1;
inline constexpr std::uint8_t kPostureFortified = 2;

// Match outcome byte.
inline constexpr std::uint8_t kMatchRunning = 0;
inline constexpr std::uint8_t kMatchPlayerWon = 1;
inline constexpr std::uint8_t kMatchPlayerLost = 2;

} // namespace tavro
