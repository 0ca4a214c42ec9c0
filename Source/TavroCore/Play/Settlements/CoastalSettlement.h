#pragma once

#include "State/EntityRecords.h"
#include "World/WorldMap.h"

namespace tavro {

// A settlement beside Ocean on the map, where ships can be built and berthed.
bool isCoastalHex(const WorldMap& map, const Settlement& settlement);

} // namespace tavro
