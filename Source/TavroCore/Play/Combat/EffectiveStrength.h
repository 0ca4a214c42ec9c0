#pragma once

#include <cstdint>

namespace tavro {

// The strength a formation fights at for its health; defined in Play/Combat/EffectiveStrength.cpp.
std::uint32_t effectiveStrength(std::uint32_t strength, std::int32_t health);

} // namespace tavro
