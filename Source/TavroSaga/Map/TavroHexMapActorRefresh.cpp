/*
 * Brings the map on screen in line with a new snapshot. RefreshFromSnapshot notes the new events,
 * then redoes the terrain if needed, the scenery, fog, mountains, borders and rivers, and last the
 * markers and living units; later steps read the heights, sight and hex sets left by earlier ones,
 * so the order matters. An attack event can put a settlement's change of owner on hold until the
 * presentation component reports the impact, which then asks for another rebuild.
 */
#include "TavroSaga/Map/TavroHexMapActor.h"

#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Map/MapView.h"
#include "TavroSaga/Map/MountainRanges.h"
#include "TavroSaga/Map/TerrainTiles.h"
#include "TavroSaga/Units/TavroUnitPresentationComponent.h"

#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/Scene/Material.h"
#include "Platform/Scene/TextComponent.h"
#include "Platform/Scene/WidgetComponent.h"

#include <algorithm>
#include <utility>
#include <variant>

namespace tavro::saga {
namespace {

constexpr double kMapSize = kMapHexSize;

bool visibilityChanged(const TileVisibilityMap& shown,
                       const ATavroHexMapActor::PresentationSnapshot& snapshot) {
    // With one entry per hex, equal sizes and a match for each snapshot tile mean the two agree; a
    // tile that left the snapshot shows up as a difference in size.
    if (shown.size() != snapshot.tiles.size()) {
        return true;
    }
    return std::any_of(snapshot.tiles.begin(), snapshot.tiles.end(), [&shown](const auto& tile) {
        const auto entry = shown.find(tile.hex);
        return entry == shown.end() || entry->second != ShownTileSight(tile.visibility);
    });
}

// A hex that is not in the map counts as out of view.
bool inView(const TileVisibilityMap& shown, HexCoord hex) {
    const auto entry = shown.find(hex);
    return entry != shown.end() && entry->second == static_cast<std::uint8_t>(TileSight::InView);
}

// Known land below the highlands: where the relief may be cleared.
HexSet lowlandHexes(const ATavroHexMapActor::PresentationSnapshot& snapshot) {
    HexSet lowland;
    for (const auto& tile : snapshot.tiles) {
        if (IsKnownTile(tile) && IsLandTile(tile) && tile.elevation.raw() < kHighlandElevationRaw) {
            lowland.insert(tile.hex);
        }
    }
    return lowland;
}

platform::Vector3 viewAxis(const platform::Vector3& axis) {
    return MapViewRotation.toQuaternion().rotate(axis);
}

} // namespace

TileHeightLookup ATavroHexMapActor::TileHeightCallback() const {
    return [this](HexCoord hex) { return GetTileHeight(hex); };
}

void ATavroHexMapActor::RefreshFromSnapshot(const PresentationSnapshot& Snapshot, bool bFull,
                                            std::uint8_t MapMode,
                                            const std::vector<PresentationEvent>* NewEvents) {
    LivingUnitPresentation->BeginMarkerRefresh();
    // The component lives and dies with this actor, so the handler never outlives it.
    LivingUnitPresentation->SetAttackImpactHandler(
        [this](std::uint64_t attackId) { HandleAttackImpact(attackId); });
    // Noted before the terrain is rebuilt, so inView still tests the sight shown before this
    // refresh, and TroddenHexes is filled in time for the clearings below.
    if (NewEvents) {
        for (const PresentationEvent& event : *NewEvents) {
            NotePresentationEvent(event, Snapshot);
        }
    }
    LastSnapshot = std::make_shared<const PresentationSnapshot>(Snapshot);
    const PresentationSnapshot& snapshot = *LastSnapshot;

    const std::uint32_t radius = static_cast<std::uint32_t>(snapshot.mapRadius);
    // Compares only the radius and each tile's shown sight. A tile that changes just its height or
    // biome does not count, so the caller has to pass bFull for that.
    const bool terrainRebuilt =
        bFull || radius != LastMapRadius || visibilityChanged(TileVisibility, snapshot);
    if (terrainRebuilt) {
        RebuildTerrain(snapshot);
        LastMapRadius = radius;
        // The rebuild has added the tile instances afresh, so the overlay is applied again even if
        // the mode is the same.
        SetMapModeOverlay(snapshot, MapMode);
    } else if (MapMode != CurrentMapMode) {
        SetMapModeOverlay(snapshot, MapMode);
    }

    // Emptied in every mode but refilled only when MapMode is 0, so in the other modes these stay
    // empty.
    TileYieldEntries.clear();
    FarmRows->clearInstances();
    for (InstancedMesh* scenery : SceneryComponents) {
        scenery->clearInstances();
    }

    HexSet settlementHexes;
    for (const auto& settlement : snapshot.settlements) {
        settlementHexes.insert(settlement.location);
    }
    // Starting from the trodden hexes makes the ground along a path count as occupied, not just
    // the hex where the move ended.
    HexSet occupiedHexes = TroddenHexes;
    for (const auto& explorer : snapshot.explorers) {
        if (IsHexVisible(explorer.location, snapshot)) {
            occupiedHexes.insert(explorer.location);
        }
    }
    for (const auto& unit : snapshot.units) {
        if (IsHexVisible(unit.location, snapshot)) {
            occupiedHexes.insert(unit.location);
        }
    }
    // Settlements and occupied hexes clear the relief only on lowland. A unit on a hex whose raw
    // elevation equals kHighlandElevationRaw gives no clearing, because lowlandHexes keeps only
    // values strictly below it.
    HexSet clearings;
    const HexSet lowland = lowlandHexes(snapshot);
    for (const HexSet* source : {&settlementHexes, &occupiedHexes}) {
        for (HexCoord hex : *source) {
            if (lowland.contains(hex)) {
                clearings.insert(hex);
            }
        }
    }
    // Compared before the exchange, which moves clearings away. The new set has to be in place
    // before the mountains are built, since BuildMountainSurfaces reads ReliefClearingHexes; the
    // old one is kept to find which hexes changed.
    const bool reliefChanged = clearings != ReliefClearingHexes;
    const HexSet clearingsBefore = std::exchange(ReliefClearingHexes, std::move(clearings));

    if (MapMode == 0) {
        RebuildSceneryFarmsAndYields(snapshot, occupiedHexes);
    }
    RebuildFog(snapshot);
    // A terrain rebuild empties the mountain components, so it has to go through
    // BuildMountainSurfaces even when the ranges are the same. If only the clearings changed, the
    // instances are still there and a build is needed only where a changed hex reaches a range.
    if (terrainRebuilt) {
        // A full refresh shows a new campaign: its mountains come with it.
        BuildMountainSurfaces(BuildMountainRanges(snapshot, kMapSize, TileHeightCallback()), !bFull);
    } else if (reliefChanged) {
        RebuildMountainsForClearings(BuildMountainRanges(snapshot, kMapSize, TileHeightCallback()),
                                     clearingsBefore);
    }
    if (TerrainMaterial) {
        TerrainMaterial->setScalar("ReliefBlend", MapMode == 0 ? 1.0f : 0.0f);
    }
    RebuildTerritoryBorders(snapshot);
    RebuildRiverRibbons(snapshot);

    // These markers are made anew on each refresh, so the lookups cleared below must go with them
    // or they would describe instances that no longer exist.
    for (InstancedMesh* component :
         {SettlementMarkers,  PersianSettlementModels, SettlementBanners,   RivalSettlementBanners,
          ExplorerMarkers,    CivilianCanoes,          ExplorerGroundRings, ExplorerBanners,
          WarbandMarkers,     ArcherMarkers,           WarGalleyMarkers,    SiegeShipMarkers,
          WarbandGroundRings, HostileGroundRings,      AttackReadyRings,    AttackImpactRing,
          AttackTrace,        HealthBarBacks,          HealthBarFills,      HostileHealthBarFills,
          DefenseBarFills,    RivalDefenseBarFills}) {
        component->clearInstances();
    }
    SettlementHexes.clear();
    CombatDamageBadge->setVisibility(false);
    CombatDamageBadge->setText("");
    for (platform::WidgetComponent* banner : BannerWidgetComponents) {
        banner->setVisibility(false);
    }
    ResetBannerClickDelegates();
    ExplorerTransforms.clear();
    WarbandInstances.clear();
    WarbandTransforms.clear();
    UnitInstances.clear();
    UnitTransforms.clear();
    UnitKinds.clear();

    const platform::Vector3 forward = viewAxis({1.0, 0.0, 0.0});
    const platform::Vector3 right = viewAxis({0.0, 1.0, 0.0});
    // Uses the same sight test as occupiedHexes, so a hidden explorer or unit takes no place in
    // the layout and cannot shift the visible markers beside it.
    std::vector<SharedHexMarkerEntry> occupants;
    for (const auto& explorer : snapshot.explorers) {
        if (IsHexVisible(explorer.location, snapshot)) {
            occupants.push_back({explorer.location, explorer.id, SharedHexMarkerKind::ExplorerParty});
        }
    }
    for (const auto& unit : snapshot.units) {
        if (IsHexVisible(unit.location, snapshot)) {
            occupants.push_back({unit.location, unit.id, SharedHexMarkerKind::MilitaryUnit});
        }
    }
    const SharedHexLayout layout = LayoutSharedHexMarkers(settlementHexes, occupants, kMapSize,
                                                          {-forward.x, -forward.y}, {right.x, right.y});

    RefreshSettlementMarkers(snapshot, layout);
    std::vector<FTavroUnitEntry> entries;
    RefreshExplorerAndUnitMarkers(snapshot, layout, entries);
    LivingUnitPresentation->EnsureCombatVisuals(SelectionRingMesh, AttackTrace->material(0),
                                                AttackImpactRing->material(0), BaseShapeMaterial);

    // The ground for units and caravans is the higher of tile and relief: a tile at 10 with relief
    // at 14 gives 14, while relief at 8 leaves it at 10. This works on a copy, so TileHeights
    // keeps the bare tile surface.
    TileHeightMap groundHeights = TileHeights;
    for (const auto& [hex, relief] : ReliefSurfaceHeights) {
        float& height = groundHeights[hex];
        height = std::max(height, relief);
    }
    HexSet waterHexes;
    for (const auto& tile : snapshot.tiles) {
        if (IsKnownTile(tile) && IsOceanTile(tile)) {
            waterHexes.insert(tile.hex);
        }
    }
    RefreshForeignCaravans(snapshot, groundHeights, entries);
    LivingUnitPresentation->ApplyUnitSnapshot(entries, TileVisibility, groundHeights, NewEvents, waterHexes);

    // Asked after ApplyUnitSnapshot, so the answer takes in this refresh. The instanced markers
    // show only for a kind that has no living visuals.
    ExplorerMarkers->setVisibility(!LivingUnitPresentation->HasLivingVisuals(0));
    const std::array<InstancedMesh*, 4> kindMarkers = {WarbandMarkers, ArcherMarkers, WarGalleyMarkers,
                                                       SiegeShipMarkers};
    // Kind 0 is the explorers, handled above, so a unit's kind is its index here plus one:
    // WarGalleyMarkers at index 2 asks for kind 3. Reordering the array would hide the wrong
    // markers.
    for (std::size_t kind = 0; kind < kindMarkers.size(); ++kind) {
        kindMarkers[kind]->setVisibility(
            !LivingUnitPresentation->HasLivingVisuals(static_cast<std::uint8_t>(kind + 1)));
    }
    if (FocusKind != 0) {
        SetFocusGlow(FocusHex, FocusKind);
    }
    // The rebuilt markers take the current pulse; a deferred rebuild waits for the next frame.
    PulseMarkers(0.0);
}

// Moves add to TroddenHexes. An attack may also record a hold on its target settlement, under the
// attack's sequence number; other events are ignored.
void ATavroHexMapActor::NotePresentationEvent(const PresentationEvent& Event,
                                              const PresentationSnapshot& Snapshot) {
    auto noteMove = [&](std::uint64_t mover, std::uint64_t polity, HexCoord start, const auto& path) {
        if (!LivingUnitPresentation->HasVisual(mover)) {
            return;
        }
        // The player's own moves skip the sight test. For others the start and every step must be
        // visible, and one hidden step drops the whole move: with three steps and the second
        // hidden, nothing is added. An empty path passes if its start is visible, and adds only
        // that.
        if (polity != Snapshot.playerPolity) {
            const bool seen = IsHexVisible(start, Snapshot) &&
                              std::all_of(path.begin(), path.end(),
                                          [&](const auto& step) { return IsHexVisible(step.hex, Snapshot); });
            if (!seen) {
                return;
            }
        }
        TroddenHexes.insert(start);
        for (const auto& step : path) {
            TroddenHexes.insert(step.hex);
        }
    };
    if (const auto* explorer = std::get_if<presentation_v9::PresentationExplorerMoved>(&Event)) {
        noteMove(explorer->explorer, explorer->owner, explorer->from, explorer->path);
    } else if (const auto* unit = std::get_if<presentation_v9::PresentationUnitMoved>(&Event)) {
        noteMove(unit->unit, unit->owner, unit->from, unit->path);
    } else if (const auto* attack = std::get_if<presentation_v9::PresentationAttackResolved>(&Event)) {
        const auto shown = ShownSettlementOwners.find(attack->targetSettlement);
        // A target of 0 is no settlement, and one that has not been shown yet has no earlier owner
        // to hold on to.
        if (attack->targetSettlement != 0 && shown != ShownSettlementOwners.end()) {
            const auto settlement =
                std::find_if(Snapshot.settlements.begin(), Snapshot.settlements.end(),
                             [&](const auto& record) { return record.id == attack->targetSettlement; });
            if (settlement != Snapshot.settlements.end() && settlement->owned != shown->second) {
                // A later attack on the same settlement overwrites the hold: after sequences 7 and
                // 9, only the impact of 9 releases it.
                HeldSettlementOwners[attack->targetSettlement] = attack->sequence;
            }
        }
        if (inView(TileVisibility, attack->targetHex)) {
            TroddenHexes.insert(attack->targetHex);
        }
    }
}

// Only sets a flag, because this runs inside a callback from LivingUnitPresentation, and a full
// refresh here would call back into that component. An impact that releases no hold asks for no
// rebuild.
void ATavroHexMapActor::HandleAttackImpact(std::uint64_t AttackEventId) {
    const std::size_t released = std::erase_if(
        HeldSettlementOwners, [AttackEventId](const auto& hold) { return hold.second == AttackEventId; });
    if (released > 0) {
        NeedsRebuild = true;
    }
}

} // namespace tavro::saga
