#pragma once

#include <cstdint>

namespace tavro {

// The reasons a founding is refused with; the order check names the two a settlement behind the fog causes.
inline constexpr std::uint32_t kRejectLocationOffMap = 0;
inline constexpr std::uint32_t kRejectSettlementOnHex = 1;
inline constexpr std::uint32_t kRejectNoFoundingGroup = 12;
inline constexpr std::uint32_t kRejectSettlementTooClose = 21;
inline constexpr std::uint32_t kRejectFoundingTerrain = 57;

} // namespace tavro
