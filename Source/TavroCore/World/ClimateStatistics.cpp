/*
 * Reduces a climate to its ranges, runoff totals and tile counts in one pass over the tiles.
 * Validation runs first, so a climate that does not fit the map is rejected before a figure is
 * taken.
 */
#include "World/ClimateStatistics.h"

#include "Foundation/SerializationError.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <algorithm>
#include <limits>

namespace tavro {

ClimateStatistics climateStatistics(const WorldMap& map, const WorldClimate& climate) {
    WorldClimate::validate(map, climate);
    const std::vector<ClimateTile>& tiles = climate.tiles();
    ClimateStatistics stats;
    // The ranges start from the first tile because a zero start would give a false minimum when
    // all values are positive. This needs at least one tile.
    stats.minimumTemperature = stats.maximumTemperature = tiles.front().temperature;
    stats.minimumRainfall = stats.maximumRainfall = tiles.front().rainfall;
    for (const ClimateTile& tile : tiles) {
        stats.minimumTemperature = std::min(stats.minimumTemperature, tile.temperature);
        stats.maximumTemperature = std::max(stats.maximumTemperature, tile.temperature);
        stats.minimumRainfall = std::min(stats.minimumRainfall, tile.rainfall);
        stats.maximumRainfall = std::max(stats.maximumRainfall, tile.rainfall);
        const std::uint64_t source = sourceRunoff(tile.rainfall);
        // Tested by subtraction before adding, since the unsigned sum would wrap silently.
        if (stats.totalSourceRunoff > std::numeric_limits<std::uint64_t>::max() - source) {
            throw SerializationError("climate total source runoff overflow");
        }
        stats.totalSourceRunoff += source;
        stats.largestAccumulatedRunoff = std::max(stats.largestAccumulatedRunoff, tile.accumulatedRunoff);
        stats.terminalOutlets += tile.drainageDirection == kDrainageTerminal ? 1 : 0;
        stats.freshwaterTiles += tile.freshwaterClass == 1 ? 1 : 0;
        stats.freshwaterClass2Tiles += tile.freshwaterClass == 2 ? 1 : 0;
    }
    return stats;
}

} // namespace tavro
