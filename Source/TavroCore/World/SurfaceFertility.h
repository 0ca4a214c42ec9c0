#pragma once

#include "Foundation/Fixed.h"
#include "World/WorldMap.h"

namespace tavro {

// How well a tile feeds people: 1 on Land at sea level, falling to 1/2 at elevation 1 and above; 0 off Land.
Fixed surfaceFertility(const SurfaceTile& surface);

} // namespace tavro
