#pragma once

#include "Rules/MatchDifficulty.h"

#include <cstdint>

namespace tavro {

// The city-capturing units a rival wants before it expands or goes to war; a gentler rival wants fewer.
constexpr std::uint32_t rivalRecruitmentTarget(std::uint8_t difficulty) {
    switch (static_cast<MatchDifficulty>(difficulty)) {
    case MatchDifficulty::Chill:
        return 1;
    case MatchDifficulty::Easy:
        return 2;
    default:
        return 3;
    }
}

} // namespace tavro
