#pragma once

#include <cstdint>

namespace tavro {

enum class MatchDifficulty : std::uint8_t {
    Easy = 1,
    Standard = 2,
    Hard = 3,
    Chill = 4,
};

constexpr bool isMatchDifficulty(std::uint8_t difficulty) {
    return difficulty >= static_cast<std::uint8_t>(MatchDifficulty::Easy) &&
           difficulty <= static_cast<std::uint8_t>(MatchDifficulty::Chill);
}

// A rival settlement's defense limit under the difficulty: Easy x 3 / 4, Hard x 5 / 4, Chill / 2, any
// other byte unchanged; divisions truncate toward zero.
constexpr std::int64_t difficultyScaled(std::int64_t value, std::uint8_t difficulty) {
    switch (static_cast<MatchDifficulty>(difficulty)) {
    case MatchDifficulty::Easy:
        return value * 3 / 4;
    case MatchDifficulty::Hard:
        return value * 5 / 4;
    case MatchDifficulty::Chill:
        return value / 2;
    default:
        return value;
    }
}

} // namespace tavro
