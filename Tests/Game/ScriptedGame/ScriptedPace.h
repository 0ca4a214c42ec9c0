#pragma once

#include <cstdint>

namespace tavro::game::scripted {

// Frames given to a screen to settle before its picture, and to a key's effect to show.
inline constexpr long kSettleFrames = 12;
inline constexpr long kReactFrames = 3;
// The rival is looked for until this turn.
inline constexpr std::uint64_t kLastTurnToMeetTheRival = 90;

} // namespace tavro::game::scripted
