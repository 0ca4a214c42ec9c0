#pragma once

#include <cstdint>
#include <vector>

namespace tavro::test {

// An encoding as the tests build, cut and corrupt it.
using Bytes = std::vector<std::uint8_t>;

} // namespace tavro::test
