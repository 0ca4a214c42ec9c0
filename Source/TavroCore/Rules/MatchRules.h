#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace tavro {

// The rules revision a campaign is started under; it never changes afterwards.
using GameplayRevision = std::uint8_t;

inline constexpr GameplayRevision kFirstGameplayRevision = 1;
inline constexpr GameplayRevision kLatestGameplayRevision = 22;

enum class CivilizationKind : std::uint8_t {
    Unassigned = 0,
    Greece = 1,
    Persia = 2,
};

// Bits of the victory set.
enum class VictoryCondition : std::uint8_t {
    Conquest = 1,
    Score = 2,
    Mastery = 4,
    Wealth = 8,
};

enum class ResearchPacing : std::uint8_t {
    Swift = 1,
    Standard = 2,
    Epic = 3,
    Marathon = 4,
};

enum class Era : std::uint8_t {
    One = 1,
    Two = 2,
    Three = 3,
};

// Fields are raw bytes so that rules read from a stream or a save can be held and then judged.
// A default-constructed record is the default rules of a fresh state.
struct MatchRules {
    std::uint8_t victorySet = static_cast<std::uint8_t>(VictoryCondition::Conquest);
    std::uint32_t turnLimit = 0;
    std::uint8_t eraPacing = static_cast<std::uint8_t>(ResearchPacing::Standard);
    std::uint8_t startingEra = static_cast<std::uint8_t>(Era::One);
    std::uint8_t finalEra = static_cast<std::uint8_t>(Era::Three);
    GameplayRevision gameplayRevision = kFirstGameplayRevision;

    constexpr bool allows(VictoryCondition condition) const {
        return (victorySet & static_cast<std::uint8_t>(condition)) != 0;
    }

    friend constexpr bool operator==(const MatchRules&, const MatchRules&) = default;
};

inline constexpr MatchRules kDefaultMatchRules{};

// The first canonical state version that may carry a campaign of each revision; 0 means any version
// (states before the revision field mean revision 1).
struct GameplayRevisionRow {
    GameplayRevision revision;
    std::uint32_t minimumStateVersion;
};

inline constexpr std::array<GameplayRevisionRow, 22> GameplayRevisionTable{{
    {1, 0},   {2, 29},  {3, 30},  {4, 31},  {5, 32},  {6, 33},  {7, 34},  {8, 35},
    {9, 36},  {10, 37}, {11, 38}, {12, 39}, {13, 40}, {14, 41}, {15, 42}, {16, 42},
    {17, 42}, {18, 42}, {19, 43}, {20, 43}, {21, 43}, {22, 43},
}};

inline constexpr bool isSupportedGameplayRevision(GameplayRevision revision) {
    return revision >= kFirstGameplayRevision && revision <= kLatestGameplayRevision;
}

// Empty for a revision outside 1..22.
inline constexpr std::optional<std::uint32_t> minimumStateVersionForRevision(GameplayRevision revision) {
    for (const GameplayRevisionRow& row : GameplayRevisionTable) {
        if (row.revision == revision) {
            return row.minimumStateVersion;
        }
    }
    return std::nullopt;
}

} // namespace tavro
