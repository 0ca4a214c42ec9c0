#pragma once

#include <cstdint>
#include <string>

namespace tavro::saga {

// The display name of a people's settlement by the order in which the session first saw it: a list for
// the first eight, then "Greek City %d" or "Persian City %d" counting from one.
std::string MakeCityName(std::uint8_t Civilization, std::int64_t Ordinal);

} // namespace tavro::saga
