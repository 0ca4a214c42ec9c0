/*
 * Sorts hexes by the full key of distance, q and r, so the result does not depend on the input
 * order and equal hexes end up adjacent, as unique requires.
 */
#include "Play/Rival/RivalTargetOrder.h"

#include <algorithm>
#include <tuple>

namespace tavro {

void sortInTargetOrder(std::vector<HexCoord>& hexes, HexCoord reference) {
    std::ranges::sort(hexes, [reference](HexCoord a, HexCoord b) {
        return std::tuple(hexDistance(a, reference), a.q, a.r) <
               std::tuple(hexDistance(b, reference), b.q, b.r);
    });
    const auto [end, last] = std::ranges::unique(hexes);
    hexes.erase(end, last);
}

} // namespace tavro
