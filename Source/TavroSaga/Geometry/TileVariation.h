#pragma once

#include "Presentation/PresentationSnapshotV9.h"
#include "World/HexCoord.h"

#include "Platform/World/Transform.h"

#include <cstdint>

namespace tavro::saga {

// The biome class of a presented tile (tavro::BiomeClass as a byte); 0 for a tile not explored.
std::uint8_t ClassifyTileBiome(const presentation_v9::PresentationTile& tile);

// Whether a tile of that biome holds a scenery piece: one snow tile in four, two tundra tiles in three,
// every other tile.
bool IsTileScatterSite(HexCoord hex, std::uint8_t biome);
// Woods and Jungle count as alike in any mix, and Swamp with Swamp.
bool AreScatterBiomesCompatible(std::uint8_t a, std::uint8_t b);

// The scenery piece of a tile with likeNeighbours (0..6) alike tiles around it: larger and looser in a
// thick wood or an open desert, dunes all facing one way.
platform::Transform MakeTileScatterTransform(HexCoord hex, std::uint8_t biome, int likeNeighbours,
                                             const platform::Vector3& basePosition, double size);
// A piece on the side two alike tiles share; the same for either order of the two.
platform::Transform MakeEdgeScatterTransform(HexCoord a, HexCoord b, const platform::Vector3& position,
                                             double size);

} // namespace tavro::saga
