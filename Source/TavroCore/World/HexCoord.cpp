#include "World/HexCoord.h"

#include <cstdlib>
#include <limits>

namespace tavro {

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
