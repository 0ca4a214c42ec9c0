#pragma once

#include <cstdint>
#include <string>

namespace tavro::saga {

// "Greece" for 1, "Persia" for 2, "Unassigned civilization" for any other kind.
std::string CivilizationDisplayName(std::uint8_t Civilization);

} // namespace tavro::saga
