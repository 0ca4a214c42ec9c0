#pragma once

#include "World/HexCoord.h"

#include <functional>

namespace tavro::saga {

// The shown surface height of a hex (0 where the map has none), as the map's builders read it.
using TileHeightLookup = std::function<float(HexCoord hex)>;

} // namespace tavro::saga
