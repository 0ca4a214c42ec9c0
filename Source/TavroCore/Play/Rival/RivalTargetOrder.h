#pragma once

#include "World/HexCoord.h"

#include <vector>

namespace tavro {

// Nearest to the reference first, then by q, then by r, each hex once: the order in which a rival unit
// tries its targets and its marching steps.
void sortInTargetOrder(std::vector<HexCoord>& hexes, HexCoord reference);

} // namespace tavro
