#pragma once

#include <cstdint>

namespace tavro::saga {

// The number of a unit kind's catalog code without its letter ("U001" is 1); 0 for a kind without one.
std::uint16_t GetUnitCatalogCode(std::uint8_t UnitKind);

} // namespace tavro::saga
