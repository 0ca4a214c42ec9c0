#pragma once

#include <cstdint>

namespace tavro {

// What a Market earns in a turn for a settlement of the population.
std::uint64_t marketGoldOf(std::uint32_t population);

} // namespace tavro
