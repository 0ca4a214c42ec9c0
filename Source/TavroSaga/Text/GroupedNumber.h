#pragma once

#include <cstdint>
#include <string>

namespace tavro::saga {

// A count with its thousands grouped: 12345 gives "12,345".
std::string FormatGroupedNumber(std::uint64_t Value);

} // namespace tavro::saga
