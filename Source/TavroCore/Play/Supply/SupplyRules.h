#pragma once

#include "Foundation/EntityId.h"
#include "State/EntityRecords.h"
#include "State/SupplyRecords.h"
#include "World/WorldMap.h"

#include <cstdint>
#include <vector>

namespace tavro {

// Where the polity's supply starts for land units or for ships, in settlement order.
SupplyAnchors supplyAnchors(const WorldMap& map, const std::vector<Settlement>& settlements, EntityId polity,
                            bool naval);

// The ammunition a resting unit takes in at an upkeep: all of it when supplied, half (rounded up) when
// strained, none when cut off.
std::uint8_t ammunitionResupply(std::uint8_t status, std::uint8_t fullAmmunition);

} // namespace tavro
