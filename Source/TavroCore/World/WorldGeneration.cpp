/*
 * Generates a map's surface from radius, seed and revision. Landmasses are drawn first; each
 * tile's height then combines the strongest landmass, a random detail and a falloff from the map's
 * centre, and its sign decides between Land and Ocean. Ocean cut off from the rim is turned into
 * Land before the tiles are stored. Landmasses and details use separate random streams, and the
 * number and order of draws in each are part of what a seed means.
 */
#include "Foundation/Pcg32Stream.h"
#include "World/TileGrid.h"
#include "World/WorldMap.h"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <vector>

namespace tavro {
namespace {

// Strength is a reach in tiles: influence is 1 at the centre, 0 at that distance and negative
// beyond it.
struct Landmass {
    HexCoord centre;
    std::int32_t strength = 1;
};

constexpr Fixed kIslandElevation = Fixed::fromRaw(std::int64_t{1} << 24); // 1/256
constexpr Fixed kRimElevation = Fixed::fromRaw(-(std::int64_t{1} << 24));

// The map's centre always holds a landmass, so it is removed from the candidates. For R = 20 it
// has strength 9, and up to five others within 10 tiles get 6 to 8.
std::vector<Landmass> drawLandmasses(std::int32_t R, std::uint64_t seed) {
    std::vector<HexCoord> candidates = canonicalCoordinates(R / 2);
    std::erase(candidates, HexCoord{0, 0});
    const std::size_t wanted = R < 4 ? 1 : (R < 12 ? 3 : 5);
    // Small maps can have fewer candidates than wanted; the minimum keeps the draws below from
    // running out.
    const std::size_t n = std::min(wanted, candidates.size());

    std::vector<Landmass> landmasses;
    landmasses.reserve(n + 1);
    landmasses.push_back({HexCoord{0, 0}, std::max(1, 9 * R / 20)});
    Pcg32Stream stream(seed, kLandmassStream);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t pick = stream.nextBounded(static_cast<std::uint32_t>(candidates.size()));
        const HexCoord centre = candidates[pick];
        // Removing the pick keeps centres distinct. Erasing in place preserves the order of the
        // rest, which later picks index into.
        candidates.erase(candidates.begin() + pick);
        const std::int32_t strength =
            std::max(1, 3 * R / 10) +
            static_cast<std::int32_t>(stream.nextBounded(static_cast<std::uint32_t>(R / 8 + 1)));
        landmasses.push_back({centre, strength});
    }
    return landmasses;
}

// fromRatio is a 128-bit division; the few distinct ratios of a map are computed once.
class InfluenceTable {
public:
    InfluenceTable(const std::vector<Landmass>& landmasses, std::int32_t R) : landmasses_(landmasses) {
        // No two tiles of the map lie more than 2R apart.
        const std::int64_t farthest = 2 * std::int64_t{R};
        ratios_.reserve(landmasses.size());
        for (const Landmass& mass : landmasses) {
            std::vector<Fixed> row;
            row.reserve(static_cast<std::size_t>(farthest + 1));
            for (std::int64_t d = 0; d <= farthest; ++d) {
                // For strength 4 the row runs 1 at distance 0, 0 at distance 4 and -1 at distance
                // 8.
                row.push_back(Fixed::fromRatio(mass.strength - d, mass.strength));
            }
            ratios_.push_back(std::move(row));
        }
    }

    // The strongest landmass at h; a later one wins only when strictly stronger.
    Fixed at(HexCoord h) const {
        // The start value is also a floor: a tile more than three strengths away from every centre
        // stays at -2.
        Fixed influence = Fixed::fromInteger(-2);
        for (std::size_t i = 0; i < landmasses_.size(); ++i) {
            const Fixed value = ratios_[i][hexDistance(h, landmasses_[i].centre)];
            if (value > influence) {
                influence = value;
            }
        }
        return influence;
    }

private:
    // Held by reference, so the vector must outlive the table and stay unchanged.
    const std::vector<Landmass>& landmasses_;
    std::vector<std::vector<Fixed>> ratios_;
};

// Every Ocean tile must reach the rim through Ocean; the rest were lakes and become low Land.
void fillEnclosedSeas(const TileGrid& grid, std::int32_t R, std::vector<Fixed>& elevation,
                      std::vector<std::uint8_t>& terrain) {
    std::vector<std::uint8_t> connected(grid.size(), 0);
    std::deque<std::size_t> queue;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        // Starts from the whole outer ring without testing terrain; generate has already made that
        // ring Ocean.
        if (hexDistance(grid.coordinates()[i], HexCoord{0, 0}) == static_cast<std::uint32_t>(R)) {
            connected[i] = 1;
            queue.push_back(i);
        }
    }
    while (!queue.empty()) {
        const std::size_t t = queue.front();
        queue.pop_front();
        for (int j = 0; j < 6; ++j) {
            const std::int64_t n = grid.neighbourOf(t, j);
            if (n == TileGrid::kOffMap) {
                continue;
            }
            const auto ni = static_cast<std::size_t>(n);
            if (!connected[ni] && terrain[ni] == kTerrainOcean) {
                connected[ni] = 1;
                queue.push_back(ni);
            }
        }
    }
    for (std::size_t i = 0; i < grid.size(); ++i) {
        if (terrain[i] == kTerrainOcean && !connected[i]) {
            // Terrain and elevation change together, so a filled tile has the non-negative height
            // that goes with Land.
            terrain[i] = kTerrainLand;
            elevation[i] = kIslandElevation;
        }
    }
}

} // namespace

WorldMap WorldMap::generate(std::int32_t radius, std::uint64_t seed, std::uint8_t worldGenerationRevision) {
    if (!isWorldGenerationRevision(worldGenerationRevision)) {
        throw std::invalid_argument("world generation revision is invalid");
    }
    WorldMap map(radius);
    const std::int32_t R = radius;
    // A single tile is both centre and rim, and the falloff below would divide by zero, so it is
    // simply made Land.
    if (R == 0) {
        map.setSurface(HexCoord{0, 0}, SurfaceTile{kIslandElevation, kTerrainLand});
        return map;
    }

    const std::vector<Landmass> landmasses = drawLandmasses(R, seed);
    const TileGrid grid(map);
    const InfluenceTable influence(landmasses, R);
    std::vector<Fixed> details;
    details.reserve(257);
    for (std::int64_t v = 0; v <= 256; ++v) {
        // 257 evenly spaced details from -0.125 to 0.125, with 0 in the middle.
        details.push_back(Fixed::fromRatio(v - 128, 1024));
    }
    std::vector<Fixed> falloff;
    falloff.reserve(static_cast<std::size_t>(R) + 1);
    for (std::int64_t d = 0; d <= R; ++d) {
        // Grows from 0 at the centre to 0.2 at distance R.
        falloff.push_back(Fixed::fromRatio(d, 5 * std::int64_t{R}));
    }
    const Fixed lift = Fixed::fromRatio(1, 5);

    std::vector<Fixed> elevation(grid.size());
    std::vector<std::uint8_t> terrain(grid.size());
    Pcg32Stream detailStream(seed, kElevationDetailStream);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const HexCoord h = grid.coordinates()[i];
        const std::uint32_t d0 = hexDistance(h, HexCoord{0, 0});
        // Every tile takes one draw, even rim tiles whose height is replaced below. Skipping those
        // would shift the details of all later tiles.
        const Fixed detail = details[detailStream.nextBounded(257)];
        Fixed height = influence.at(h) + detail - falloff[d0];
        if (worldGenerationRevision == kLivingWorldGenerationRevision) {
            // Raises every height by 0.2 before the sign is read. With R = 20, influence 0, detail
            // 0.05 and distance 9, the height goes from -0.04 (Ocean) to 0.16 (Land).
            height = height + lift;
        }
        const auto d = static_cast<std::int32_t>(d0);
        // The outer ring is always Ocean, and the ring inside it too when R > 2, so the sea fill
        // has a rim to start from.
        if (d == R || (R > 2 && d >= R - 1)) {
            height = kRimElevation;
        }
        elevation[i] = height;
        terrain[i] = height.raw() < 0 ? kTerrainOcean : kTerrainLand;
    }

    // Needs the terrain of all tiles, so nothing is written to the map until it is done.
    fillEnclosedSeas(grid, R, elevation, terrain);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        map.setSurface(grid.coordinates()[i], SurfaceTile{elevation[i], terrain[i]});
    }
    return map;
}

} // namespace tavro
