/*
 * Fills the instanced meshes for tiles, farms, scenery and fog from a snapshot. RebuildTerrain has
 * to run before the others, as it sets the TileHeights and TileVisibility that the rest of the
 * refresh reads. Each known tile becomes one column in an ocean, coast, land or legacy mesh, and
 * each unknown tile gets a slab of fog instead.
 */
#include "TavroSaga/Map/TavroHexMapActor.h"

#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Geometry/TileVariation.h"
#include "TavroSaga/Map/TerrainDressing.h"
#include "TavroSaga/Map/TerrainTiles.h"

#include "Platform/Scene/InstancedMeshComponent.h"

#include <algorithm>

namespace tavro::saga {
namespace {

// Sea this shallow (elevation -0.45 or above) is drawn as coast.
constexpr float kCoastShallowness = 0.55f;
// Unexplored hexes are covered by a slab of fog.
constexpr platform::Vector3 kFogScale{kMapHexSize, kMapHexSize, kTileSlabScale};

} // namespace

void ATavroHexMapActor::RebuildTerrain(const PresentationSnapshot& Snapshot) {
    const HexMap<FTavroOceanShading> oceanShading = BuildOceanShading(Snapshot, kRememberedWeight);
    TileHeights.clear();
    TileHeights.reserve(Snapshot.tiles.size());
    // Unknown tiles get a height too, because RebuildFog places its slabs at it.
    for (const PresentedTile& tile : Snapshot.tiles) {
        TileHeights[tile.hex] = TileSurfaceHeight(tile);
    }
    const HexMap<FTavroLandShading> landShading =
        BuildLandShading(Snapshot, SampleTileGround, kRememberedWeight);

    // ClassifyTileMesh returns an index into this array, with the biome components in slots 5 to
    // 9, so the order must match its numbering.
    const std::array<InstancedMesh*, 10> landColumns = {
        LandTiles,          SteppeTiles,        DesertTiles,        HillTiles,          MountainTiles,
        BiomeComponents[0], BiomeComponents[1], BiomeComponents[2], BiomeComponents[3], BiomeComponents[4]};
    for (InstancedMesh* component :
         {OceanTiles, CoastTiles, BiomeComponents[0], BiomeComponents[1], BiomeComponents[2],
          BiomeComponents[3], BiomeComponents[4], LandTiles, SteppeTiles, DesertTiles, HillTiles,
          MountainTiles, MountainRock, MountainMid, MountainSnow, MountainRidge, LegacyTiles}) {
        component->clearInstances();
    }

    TileVisibility.clear();
    TileVisibility.reserve(Snapshot.tiles.size());
    for (const PresentedTile& tile : Snapshot.tiles) {
        // Stored before unknown tiles are skipped, so the map has an entry for every tile.
        // visibilityChanged compares its size with the snapshot's and would otherwise rebuild the
        // terrain on each refresh.
        TileVisibility[tile.hex] = ShownTileSight(tile.visibility);
        if (!IsKnownTile(tile)) {
            continue;
        }
        const platform::Transform column = TileColumnTransform(tile, HeightAt(TileHeights, tile.hex));
        if (IsOceanTile(tile)) {
            // A shallowness of exactly 0.55 is coast; 0.54 is ocean.
            InstancedMesh& water = WaterShallowness(tile) >= kCoastShallowness ? *CoastTiles : *OceanTiles;
            const std::size_t instance = water.addInstance(column, platform::InstanceSpace::World);
            const auto record = oceanShading.find(tile.hex);
            water.setCustomData(instance,
                                record != oceanShading.end() ? record->second : DefaultOceanShading());
        } else if (IsLandTile(tile)) {
            InstancedMesh& land =
                *landColumns[ClassifyTileMesh(GetLandformIndex(tile), ClassifyTileBiome(tile))];
            const std::size_t instance = land.addInstance(column, platform::InstanceSpace::World);
            const auto record = landShading.find(tile.hex);
            // The clamp keeps the value within 0 and 1, so 1.2 is passed on as 1.0. A tile without
            // a shading record gets the default, so its custom data is still set.
            ApplyLandTileCustomData(land, instance, std::clamp(NormalisedElevation(tile), 0.0f, 1.0f),
                                    record != landShading.end() ? record->second : DefaultLandShading());
        } else {
            // Known tiles that are neither ocean nor land are still drawn, but without custom
            // data.
            LegacyTiles->addInstance(column, platform::InstanceSpace::World);
        }
    }
}

// Adds farm rows and scenery without clearing them first. RefreshFromSnapshot empties both
// beforehand; a second call without that would stack duplicates. TileYieldEntries is replaced
// outright.
void ATavroHexMapActor::RebuildSceneryFarmsAndYields(const PresentationSnapshot& Snapshot,
                                                     const HexSet& OccupiedHexes) {
    FTavroTerrainDressing dressing = BuildTerrainDressing(
        Snapshot, TileHeightCallback(), [this](HexCoord hex) { return GroundHeightAt(hex); }, OccupiedHexes);
    TileYieldEntries = std::move(dressing.Yields);
    for (const platform::Transform& farm : dressing.FarmRows) {
        FarmRows->addInstance(farm, platform::InstanceSpace::World);
    }
    // The index pairs each component with its list of pieces, so both must use the same order of
    // kinds.
    for (std::size_t kind = 0; kind < kSceneryKinds; ++kind) {
        InstancedMesh& scenery = *SceneryComponents[kind];
        for (const FTavroScatterPiece& piece : dressing.Scenery[kind]) {
            const std::size_t instance = scenery.addInstance(piece.Transform, platform::InstanceSpace::World);
            scenery.setCustomData(instance, piece.Data);
        }
    }
}

void ATavroHexMapActor::RebuildFog(const PresentationSnapshot& Snapshot) {
    UnseenFog->clearInstances();
    ExploredFog->clearInstances();
    for (const PresentedTile& tile : Snapshot.tiles) {
        if (IsKnownTile(tile)) {
            continue;
        }
        // The slab sits at the tile's height from the last terrain rebuild, centred on its hex.
        const MapPlaneVector centre = HexCentreOnPlane(tile.hex);
        UnseenFog->addInstance(
            platform::Transform::at({centre.x, centre.y, HeightAt(TileHeights, tile.hex)}, {}, kFogScale),
            platform::InstanceSpace::World);
    }
}

} // namespace tavro::saga
