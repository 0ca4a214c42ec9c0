#pragma once

#include <cstdint>
#include <limits>

namespace tavro {

// Sums of gold that stop at 2^64 - 1 instead of wrapping; a sum at the top fails every headroom test
// that follows.
constexpr std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    return b > most - a ? most : a + b;
}

} // namespace tavro
