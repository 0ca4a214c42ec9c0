/*
 * Turns temperature and rainfall bands into a finished climate. A flood from the outlets gives
 * each tile its drainage direction, a reverse walk over the flood's order sums runoff downstream,
 * and rivers are marked from those totals, so the passes can't be reordered. The result is handed
 * to validate before it is returned. The lookup by coordinate goes through the map's tile index.
 */
#include "Foundation/SerializationError.h"
#include "World/TileGrid.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <functional>
#include <limits>
#include <queue>
#include <utility>

namespace tavro {

WorldClimate WorldClimate::build(const WorldMap& map, const std::vector<Fixed>& temperatures,
                                 const std::vector<Fixed>& rainfalls) {
    const TileGrid grid(map);
    const std::size_t n = grid.size();
    if (temperatures.size() != n || rainfalls.size() != n) {
        throw SerializationError("authored climate bands do not match map tile count");
    }
    const DenseSurface surface = denseSurfaceOf(map, grid);

    std::vector<ClimateTile> tiles(n);
    for (std::size_t i = 0; i < n; ++i) {
        tiles[i].temperature = temperatures[i];
        tiles[i].rainfall = rainfalls[i];
        // Each tile starts with its own rain only; the backward walk below adds what flows in.
        tiles[i].accumulatedRunoff = sourceRunoff(rainfalls[i]);
    }

    // Priority flood from the sea: each tile drains into the tile the flood first reached it from, so
    // water leaves a depression over its lowest rim. Equal levels go to the lower canonical index.
    using Entry = std::pair<std::int64_t, std::size_t>;
    std::vector<Entry> heapStorage;
    heapStorage.reserve(n);
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue(std::greater<>{},
                                                                         std::move(heapStorage));
    std::vector<std::uint8_t> visited(n, 0);
    std::vector<std::size_t> order;
    order.reserve(n);

    bool anyOcean = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (surface.terrainClass[i] == kTerrainOcean) {
            anyOcean = true;
            visited[i] = 1;
            // Ocean tiles are marked visited up front, so no neighbour can claim them and they
            // keep the default terminal direction.
            queue.push({surface.elevation[i].raw(), i});
        }
    }
    // A map without Ocean still needs one outlet. It has to be tile 0, the only terminal validate
    // accepts there.
    if (!anyOcean) {
        visited[0] = 1;
        queue.push({surface.elevation[0].raw(), 0});
    }
    while (!queue.empty()) {
        const auto [level, t] = queue.top();
        queue.pop();
        order.push_back(t);
        for (int j = 0; j < 6; ++j) {
            const std::int64_t neighbour = grid.neighbourOf(t, j);
            if (neighbour == TileGrid::kOffMap || visited[static_cast<std::size_t>(neighbour)]) {
                continue;
            }
            const auto ni = static_cast<std::size_t>(neighbour);
            // Directions j and j + 3 are opposite: a tile reached through direction 1 drains back
            // through direction 4.
            const int back = (j + 3) % 6;
            if (grid.neighbourOf(ni, back) != static_cast<std::int64_t>(t)) {
                throw SerializationError("climate drainage target is not a neighboring tile");
            }
            visited[ni] = 1;
            tiles[ni].drainageDirection = static_cast<std::uint8_t>(back);
            // The queued level never falls below the level it was reached from. A tile at height 3
            // reached over a rim at 5 is queued at 5, the height water must rise to before it gets
            // out.
            const std::int64_t spill = std::max(surface.elevation[ni].raw(), level);
            queue.push({spill, ni});
        }
    }

    // Every tile was reached after the tile it drains into, so walking backwards passes complete totals.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const ClimateTile& tile = tiles[*it];
        if (tile.drainageDirection >= kDrainageTerminal) {
            continue;
        }
        const std::int64_t target = grid.neighbourOf(*it, tile.drainageDirection);
        if (target == TileGrid::kOffMap) {
            continue;
        }
        std::uint64_t& into = tiles[static_cast<std::size_t>(target)].accumulatedRunoff;
        // Unsigned addition would wrap silently, so the room left is compared before adding.
        if (into > std::numeric_limits<std::uint64_t>::max() - tile.accumulatedRunoff) {
            throw SerializationError("climate accumulated runoff overflow");
        }
        into += tile.accumulatedRunoff;
    }

    for (std::size_t i = 0; i < n; ++i) {
        ClimateTile& tile = tiles[i];
        const bool river = surface.terrainClass[i] == kTerrainLand &&
                           tile.drainageDirection != kDrainageTerminal &&
                           tile.accumulatedRunoff >= kFreshwaterRunoff;
        tile.freshwaterClass = river ? kFreshwaterFresh : kFreshwaterNone;
    }

    WorldClimate climate(std::move(tiles));
    validate(map, climate);
    return climate;
}

std::optional<ClimateTile> WorldClimate::climateAt(const WorldMap& map, HexCoord h) const {
    const std::optional<std::uint64_t> index = map.tileIndex(h);
    // A default-constructed climate has no records, so it gives no value even for a tile that is
    // on the map.
    if (!index || *index >= tiles_.size()) {
        return std::nullopt;
    }
    return tiles_[*index];
}

} // namespace tavro
