#pragma once

#include "TavroSaga/Controller/Services/TavroYieldOverlayTile.h"
#include "TavroSaga/Geometry/HexKeyedMaps.h"
#include "TavroSaga/Map/TerrainTiles.h"
#include "TavroSaga/Map/TileHeightLookup.h"

#include "Platform/World/Transform.h"

#include <array>
#include <vector>

namespace tavro::saga {

// A settlement's banner stands this far above its ground.
inline constexpr float kBannerAnchorRise = 134.2f;

// The five scenery components, in the actor's order.
enum class ETavroScenery : std::uint8_t { Woods = 0, Jungle = 1, Swamp = 2, Tundra = 3, Dunes = 4 };
inline constexpr std::size_t kSceneryKinds = 5;

struct FTavroScatterPiece {
    platform::Transform Transform;
    std::vector<float> Data;
};

// What a refresh lays over the terrain in the normal map mode.
struct FTavroTerrainDressing {
    std::vector<FTavroYieldOverlayTile> Yields;
    std::vector<platform::Transform> FarmRows;
    std::array<std::vector<FTavroScatterPiece>, kSceneryKinds> Scenery;
};

// Yield entries, farm rows, tile scenery and side scenery. Heights are the tile heights, ground the seat
// height of banners; settlement hexes and occupied hexes carry no scenery.
FTavroTerrainDressing BuildTerrainDressing(const PresentedSnapshot& snapshot, const TileHeightLookup& height,
                                           const TileHeightLookup& ground, const HexSet& occupiedHexes);

} // namespace tavro::saga
