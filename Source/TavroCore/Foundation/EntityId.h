#pragma once

#include <cstdint>

namespace tavro {

// Polities, settlements, population groups, units, explorers and caravans share one sequence of these;
// 0 never names an entity.
using EntityId = std::uint64_t;

} // namespace tavro
