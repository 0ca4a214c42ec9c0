#pragma once

#include <cstdint>

namespace tavro {

// The most gold of one kind (Market or local commerce) a settlement earns in one turn.
inline constexpr std::uint64_t kMostGoldOfOneKindPerSettlementTurn = 9;

} // namespace tavro
