#pragma once

#include "Foundation/Fixed.h"

#include <cstdint>

namespace tavro::test {

// Thresholds and their nearest neighbours, for tests at the edge of a rule.
inline Fixed ratio(std::int64_t n, std::int64_t d) {
    return Fixed::fromRatio(n, d);
}
inline Fixed above(Fixed f) {
    return Fixed::fromRaw(f.raw() + 1);
}
inline Fixed below(Fixed f) {
    return Fixed::fromRaw(f.raw() - 1);
}

} // namespace tavro::test
