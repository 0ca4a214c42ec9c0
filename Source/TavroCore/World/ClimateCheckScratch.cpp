#include "World/ClimateCheckScratch.h"

#include <algorithm>

namespace tavro {

ClimateCheckScratch& ClimateCheckScratch::forMap(const WorldMap& map) {
    // Per thread, so the core stays free of locks; at radius 512 this keeps some 11 MB alive per thread.
    thread_local ClimateCheckScratch scratch;
    if (scratch.radius_ != map.radius()) {
        scratch.resizeFor(map.radius());
    }
    std::size_t i = 0;
    map.forEachSurfaceTile(
        [&](HexCoord, SurfaceTile tile) { scratch.terrainClass[i++] = tile.terrainClass; });
    return scratch;
}

void ClimateCheckScratch::resizeFor(std::int32_t radius) {
    const auto n = static_cast<std::size_t>(WorldMap::tileCountFor(radius));
    // Shrink to fit on a change of size: a small map after a large one does not keep the large buffers.
    terrainClass = std::vector<std::uint8_t>(n);
    target = std::vector<std::uint32_t>(n);
    walkState = std::vector<std::uint8_t>(n);
    inflow = std::vector<std::uint64_t>(n);
    rowStart_.assign(2 * static_cast<std::size_t>(radius) + 1, 0);
    std::uint32_t start = 0;
    for (std::int32_t r = -radius; r <= radius; ++r) {
        rowStart_[static_cast<std::size_t>(r + radius)] = start;
        start += static_cast<std::uint32_t>(2 * radius + 1 - (r < 0 ? -r : r));
    }
    radius_ = radius;
}

} // namespace tavro
