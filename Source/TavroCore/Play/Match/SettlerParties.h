#pragma once

#include "State/EntityRecords.h"

#include <cstdint>
#include <span>

namespace tavro {

// The polity's explorers that carry a band of settlers.
std::uint32_t countSettlerParties(std::span<const Explorer> explorers, EntityId polity);

} // namespace tavro
