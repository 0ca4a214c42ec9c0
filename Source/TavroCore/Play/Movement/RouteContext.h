#pragma once

#include "Play/Movement/RouteScratch.h"
#include "Play/Movement/RouteStepCost.h"
#include "World/HexCoord.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <cstdint>
#include <vector>

namespace tavro {

// What a caller running many searches over one unchanged world keeps between them: each tile's terrain
// facts, looked up once on first use, and the search's working arrays. The cache is never invalidated,
// so a context must not outlive a change to the surface or the climate it was made for.
class RouteContext {
public:
    RouteContext(const WorldMap& map, const WorldClimate& climate) : map_(&map), climate_(&climate) {}

    const WorldMap& map() const { return *map_; }
    const WorldClimate& climate() const { return *climate_; }

    // The facts of an on-map tile, computed on the first ask. Inline: a search asks again for most tiles.
    TerrainFacts terrainAt(std::uint64_t index, HexCoord hex) {
        if (!terrain_.empty()) {
            const std::uint16_t packed = terrain_[index];
            if ((packed & 0xFF) != 0) {
                return TerrainFacts{static_cast<std::uint8_t>(packed & 0xFF),
                                    (packed & kPassableOnLandBit) != 0, (packed & kOceanBit) != 0,
                                    (packed & kLandBit) != 0};
            }
        }
        return computeTerrainAt(index, hex);
    }
    std::uint64_t computedTileCount() const { return computedTiles_; }

    RouteScratch& scratch() { return scratch_; }

    // A map row: its first tile's canonical index and its q range.
    struct Row {
        std::uint64_t start;
        std::int32_t firstQ;
        std::int32_t lastQ;
    };
    // The map's rows by r ascending, laid out on the first ask, so that a search finds a neighbour's index
    // as an offset in its row.
    const std::vector<Row>& rows();

private:
    static constexpr std::uint16_t kPassableOnLandBit = 1u << 8;
    static constexpr std::uint16_t kOceanBit = 1u << 9;
    static constexpr std::uint16_t kLandBit = 1u << 10;

    TerrainFacts computeTerrainAt(std::uint64_t index, HexCoord hex);

    const WorldMap* map_;
    const WorldClimate* climate_;
    // Each tile's facts packed in two bytes, so that a context for one search costs a cleared array:
    // the step cost in the low byte (0 for a tile not yet asked), the three flags above it.
    std::vector<std::uint16_t> terrain_;
    std::uint64_t computedTiles_ = 0;
    RouteScratch scratch_;
    std::vector<Row> rows_;
};

} // namespace tavro
