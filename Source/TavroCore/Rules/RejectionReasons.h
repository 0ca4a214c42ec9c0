#pragma once

#include <cstdint>

namespace tavro {

// Reason codes shared by the command frame and the validators of many kinds; each other code belongs to
// the validators of its own kind.
inline constexpr std::uint32_t kRejectTurnOutOfRange = 2;
inline constexpr std::uint32_t kRejectUnknownPolity = 3;
inline constexpr std::uint32_t kRejectSequenceExhausted = 9;
inline constexpr std::uint32_t kRejectEntitySequenceExhausted = 10;
inline constexpr std::uint32_t kRejectLocationNotVisible = 20;
inline constexpr std::uint32_t kRejectMatchEnded = 33;
inline constexpr std::uint32_t kRejectTreasuryOverflow = 53;

} // namespace tavro
