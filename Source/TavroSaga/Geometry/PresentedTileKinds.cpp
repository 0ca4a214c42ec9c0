/*
 * Tests visibility and terrain class separately, so an unknown tile can still pass as ocean or
 * land; check IsKnownTile where that matters.
 */
#include "TavroSaga/Geometry/PresentedTileKinds.h"

#include "World/WorldMap.h"

namespace tavro::saga {

bool IsKnownTile(const presentation_v9::PresentationTile& tile) {
    return tile.visibility != presentation_v6::kTileUnknown;
}

bool IsOceanTile(const presentation_v9::PresentationTile& tile) {
    return tile.terrainClass == kTerrainOcean;
}

bool IsLandTile(const presentation_v9::PresentationTile& tile) {
    return tile.terrainClass == kTerrainLand;
}

} // namespace tavro::saga
