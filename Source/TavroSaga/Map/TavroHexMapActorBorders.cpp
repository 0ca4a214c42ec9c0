/*
 * Sorts border segments into four instanced meshes, one per style, and keeps the hex-to-owner
 * lookup that FindTerritoryOwner reads.
 */
#include "TavroSaga/Map/TavroHexMapActor.h"

#include "TavroSaga/Map/TerritoryBorders.h"

#include "Platform/Scene/InstancedMeshComponent.h"

#include <array>

namespace tavro::saga {

void ATavroHexMapActor::RebuildTerritoryBorders(const PresentationSnapshot& Snapshot) {
    // Indexed by ETavroBorderStyle.
    const std::array<InstancedMesh*, kBorderStyleCount> components = {
        OwnTerritoryBorders, RememberedOwnTerritoryBorders, RivalTerritoryBorders,
        RememberedRivalTerritoryBorders};
    for (InstancedMesh* component : components) {
        component->clearInstances();
    }
    TerritoryClaims.clear();
    // The records are carried from one rebuild to the next, so they are updated in place before
    // the borders are built from them.
    UpdateTerritoryClaimRecords(TerritoryClaimRecords, Snapshot, TileVisibility, HeldSettlementOwners);
    FTavroTerritoryBorders borders =
        BuildTerritoryBorders(TerritoryClaimRecords, TileVisibility, TileHeights);
    for (const FTavroBorderSegment& segment : borders.Segments) {
        components[static_cast<std::size_t>(segment.Style)]->addInstance(segment.Transform);
    }
    TerritoryClaims = std::move(borders.Claims);
}

// Forgets the carried records too; border instances already drawn stay until the next rebuild.
void ATavroHexMapActor::ResetTerritoryClaims() {
    TerritoryClaimRecords.clear();
    TerritoryClaims.clear();
}

} // namespace tavro::saga
