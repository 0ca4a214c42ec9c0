#pragma once

#include "Foundation/Fixed.h"
#include "World/WorldMap.h"

#include <cstdint>

namespace tavro {

// How well a tile feeds people: 1 on Land at sea level, falling to 1/2 at elevation 1 and above; 0 off Land.
Fixed surfaceFertility(const SurfaceTile& surface);

// The tile's weight when population groups are drawn: floor(fertility x 256), so 128..256 on Land.
std::uint32_t selectionWeight(const SurfaceTile& surface);

} // namespace tavro
