#pragma once

#include "State/DiplomaticMemory.h"

#include <cstdint>

namespace tavro {

// The rival's evidence together with the match facts the rule weighs.
struct DiplomaticDecisionInput {
    DiplomaticAssessment assessment;
    std::uint8_t difficulty = 0; // MatchDifficulty
    std::uint8_t victorySet = 0;
    bool envoyAllowed = false;
};

// The fixed decision rule: the action in the low byte, the reason in the high byte.
std::uint16_t decideDiplomaticResponse(const DiplomaticDecisionInput& input);

constexpr std::uint8_t diplomaticDecisionAction(std::uint16_t decision) {
    return static_cast<std::uint8_t>(decision & 0xFF);
}
constexpr std::uint8_t diplomaticDecisionReason(std::uint16_t decision) {
    return static_cast<std::uint8_t>(decision >> 8);
}

} // namespace tavro
