#include "Play/Combat/EffectiveStrength.h"

namespace tavro {

std::uint32_t effectiveStrength(std::uint32_t strength, std::int32_t) {
    // Pending: a wounded formation fights at less than its full strength (attacks).
    return strength;
}

} // namespace tavro
