#include "World/HexCoord.h"

#include <cstdlib>
#include <limits>

namespace tavro {

std::uint32_t hexDistance(HexCoord a, HexCoord b) {
    const std::int64_t dq = std::int64_t{a.q} - b.q;
    const std::int64_t dr = std::int64_t{a.r} - b.r;
    const std::int64_t sum = std::llabs(dq) + std::llabs(dr) + std::llabs(dq + dr);
    const std::int64_t distance = sum / 2;
    if (distance > std::numeric_limits<std::uint32_t>::max()) {
        return std::numeric_limits<std::uint32_t>::max();
    }
    return static_cast<std::uint32_t>(distance);
}

std::array<HexCoord, 6> hexNeighbours(HexCoord h) {
    auto at = [h](std::int64_t dq, std::int64_t dr) {
        return HexCoord{static_cast<std::int32_t>(static_cast<std::uint32_t>(h.q + dq)),
                        static_cast<std::int32_t>(static_cast<std::uint32_t>(h.r + dr))};
    };
    return {at(1, 0), at(1, -1), at(0, -1), at(-1, 0), at(-1, 1), at(0, 1)};
}

std::string formatHexCoord(HexCoord h) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on the operator+ chain when optimising.
    std::string text = "(";
    text += std::to_string(h.q);
    text += ", ";
    text += std::to_string(h.r);
    text += ')';
    return text;
}

} // namespace tavro
