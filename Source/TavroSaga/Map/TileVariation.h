#pragma once

#include "Presentation/PresentationSnapshotV9.h"
#include "World/HexCoord.h"

#include "Platform/World/Transform.h"

#include <cstdint>

namespace tavro::saga {

// The biome class of a presented tile (tavro::BiomeClass as a byte); 0 for a tile not explored.
std::uint8_t ClassifyTileBiome(const presentation_v9::PresentationTile& tile);

// Whether a tile of that biome carries a scenery piece at all.
bool IsTileScatterSite(HexCoord hex, std::uint8_t biome);
// Whether two neighbouring biomes count as alike for scenery.
bool AreScatterBiomesCompatible(std::uint8_t a, std::uint8_t b);

// The hashed placement of a tile's scenery piece; likeNeighbours is 0..6.
platform::Transform MakeTileScatterTransform(HexCoord hex, std::uint8_t biome, int likeNeighbours,
                                             const platform::Vector3& basePosition, double size);
// The hashed placement of a piece on the side two like tiles share.
platform::Transform MakeEdgeScatterTransform(HexCoord a, HexCoord b, const platform::Vector3& position,
                                             double size);

} // namespace tavro::saga
