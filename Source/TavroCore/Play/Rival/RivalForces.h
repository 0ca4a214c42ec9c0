#pragma once

#include "Foundation/EntityId.h"
#include "State/EntityRecords.h"

#include <cstdint>
#include <vector>

namespace tavro {

// The polity's military count: its units whose kind captures cities.
std::uint32_t rivalMilitaryCount(const std::vector<Unit>& units, EntityId polity);

} // namespace tavro
