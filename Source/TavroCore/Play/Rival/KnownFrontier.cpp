#include "Play/Rival/KnownFrontier.h"

#include <algorithm>
#include <cstdint>

namespace tavro {
namespace {

bool isOfElement(const WorldMap& map, HexCoord tile, bool naval) {
    const std::optional<SurfaceTile> surface = map.surfaceAt(tile);
    return surface && (surface->terrainClass == kTerrainOcean) == naval;
}

} // namespace

std::vector<HexCoord> knownFrontier(const WorldMap& map, const KnownTileSet& known, HexCoord origin,
                                    bool naval) {
    const std::int64_t radius = map.radius();
    const auto knownAt = [&](std::int64_t index) {
        const auto word = static_cast<std::size_t>(index >> 6);
        return word < known.words.size() && ((known.words[word] >> (index & 63)) & 1u) != 0;
    };
    const auto rowLength = [radius](std::int64_t r) { return 2 * radius + 1 - (r < 0 ? -r : r); };
    const auto firstQ = [radius](std::int64_t r) { return std::max(-radius, -radius - r); };
    std::vector<HexCoord> frontier;
    std::int64_t rowStart = 0;
    std::int64_t previousRowStart = 0;
    for (std::int64_t r = -radius; r <= radius; ++r) {
        const std::int64_t length = rowLength(r);
        const std::int64_t q0 = firstQ(r);
        const std::int64_t nextRowStart = rowStart + length;
        // The index of (q, row) when the row is on the map and q on it, else -1.
        const auto indexIn = [&](std::int64_t q, std::int64_t row, std::int64_t start) -> std::int64_t {
            if (row < -radius || row > radius) {
                return -1;
            }
            const std::int64_t first = firstQ(row);
            return q < first || q >= first + rowLength(row) ? -1 : start + (q - first);
        };
        for (std::int64_t i = 0; i < length; ++i) {
            const std::int64_t index = rowStart + i;
            if (!knownAt(index)) {
                continue;
            }
            const std::int64_t q = q0 + i;
            // The six neighbours: along the row, and the two each in the rows above and below.
            const std::int64_t around[6] = {
                i > 0 ? index - 1 : -1,
                i + 1 < length ? index + 1 : -1,
                indexIn(q, r - 1, previousRowStart),
                indexIn(q + 1, r - 1, previousRowStart),
                indexIn(q - 1, r + 1, nextRowStart),
                indexIn(q, r + 1, nextRowStart),
            };
            const bool bordersUnknown = std::any_of(std::begin(around), std::end(around),
                                                    [&](std::int64_t n) { return n >= 0 && !knownAt(n); });
            const HexCoord tile{static_cast<std::int32_t>(q), static_cast<std::int32_t>(r)};
            if (bordersUnknown && tile != origin && isOfElement(map, tile, naval)) {
                frontier.push_back(tile);
            }
        }
        previousRowStart = rowStart;
        rowStart = nextRowStart;
    }
    return frontier;
}

std::vector<HexCoord> knownFrontierByHex(const WorldMap& map, const KnownTileSet& known, HexCoord origin,
                                         bool naval) {
    std::vector<HexCoord> frontier;
    map.forEachTile([&](HexCoord tile) {
        if (tile == origin || !known.contains(map, tile) || !isOfElement(map, tile, naval)) {
            return;
        }
        const std::array<HexCoord, 6> around = hexNeighbours(tile);
        if (std::ranges::any_of(around,
                                [&](HexCoord n) { return map.contains(n) && !known.contains(map, n); })) {
            frontier.push_back(tile);
        }
    });
    return frontier;
}

} // namespace tavro
