/*
 * Builds presentation snapshots from hand-made tiles for the mountain tests. A test usually starts
 * from lowlandDisc, changes some hexes with setTiles and passes the list to snapshotOf, which
 * converts elevations to fixed point. The tile list stays plain data until then, so a test may
 * reorder it or set fields directly.
 */
#pragma once

#include "Presentation/PresentationSnapshotV9.h"
#include "World/WorldMap.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace tavro::saga::relief_fixtures {

// One hand-made tile: Land by default, at an elevation in [0, 1] (mountains from 0.75).
struct MadeTile {
    HexCoord hex;
    double elevation = 0.3;
    std::uint8_t visibility = presentation_v6::kTileInSight;
    std::uint8_t terrainClass = kTerrainLand;
};

// Rounds to the nearest raw step, so 0.5 becomes half of kOneRaw.
inline Fixed fixedOf(double value) {
    return Fixed::fromRaw(
        static_cast<std::int64_t>(std::llround(value * static_cast<double>(Fixed::kOneRaw))));
}

inline presentation_v9::PresentationSnapshot snapshotOf(const std::vector<MadeTile>& made) {
    presentation_v9::PresentationSnapshot snapshot;
    for (const MadeTile& one : made) {
        presentation_v9::PresentationTile tile;
        tile.hex = one.hex;
        tile.visibility = one.visibility;
        // An unknown tile carries only its hex and visibility; the other fields keep their
        // defaults, whatever the made tile says.
        if (one.visibility != presentation_v6::kTileUnknown) {
            tile.terrainClass = one.terrainClass;
            tile.elevation = fixedOf(one.elevation);
            tile.temperature = fixedOf(0.5);
            tile.rainfall = fixedOf(0.5);
        }
        snapshot.tiles.push_back(tile);
    }
    return snapshot;
}

// Every hex within the radius of the origin, canonical order, as lowland in view.
inline std::vector<MadeTile> lowlandDisc(int radius) {
    std::vector<MadeTile> made;
    for (int r = -radius; r <= radius; ++r) {
        for (int q = -radius; q <= radius; ++q) {
            // The sum is twice the distance from the origin: (1, -2) gives 1 + 2 + 1 = 4, distance
            // 2. Radius 2 keeps 19 tiles.
            if (std::abs(q) + std::abs(r) + std::abs(q + r) <= 2 * radius) {
                made.push_back({{q, r}});
            }
        }
    }
    return made;
}

// Changes the tiles at those hexes.
inline void setTiles(std::vector<MadeTile>& made, const std::vector<HexCoord>& hexes, double elevation,
                     std::uint8_t visibility = presentation_v6::kTileInSight) {
    // Hexes that are not in the list are passed over without adding tiles. Visibility is written
    // on each call, so leaving it out puts a tile back in sight.
    for (MadeTile& one : made) {
        for (const HexCoord hex : hexes) {
            if (one.hex == hex) {
                one.elevation = elevation;
                one.visibility = visibility;
            }
        }
    }
}

} // namespace tavro::saga::relief_fixtures
