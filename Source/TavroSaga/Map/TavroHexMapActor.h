#pragma once

#include "Presentation/PresentationEventsV9.h"
#include "Presentation/PresentationSnapshotV9.h"
#include "Session/CaravanOverviewRecords.h"
#include "TavroSaga/Controller/Services/TavroMapServices.h"
#include "TavroSaga/Controller/Services/TavroYieldOverlayTile.h"
#include "TavroSaga/Geometry/HexKeyedMaps.h"
#include "TavroSaga/Map/HexMapAssetPaths.h"
#include "TavroSaga/Map/MountainRange.h"
#include "TavroSaga/Map/MountainSurfaceCache.h"
#include "TavroSaga/Map/SharedHexLayout.h"
#include "TavroSaga/Map/TerritoryBorders.h"
#include "TavroSaga/Map/TileHeightLookup.h"
#include "TavroSaga/Units/TavroUnitEntry.h"

#include "Platform/Scene/SceneColors.h"
#include "Platform/UI/UiGeometry.h"
#include "Platform/World/Actor.h"
#include "Platform/World/Transform.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavro::platform {
class AssetRegistry;
class InstancedMeshComponent;
class Material;
class StaticMesh;
class TextComponent;
class Texture;
class WidgetComponent;
} // namespace tavro::platform

namespace tavro::saga {

class STavroSettlementBanner;
class UTavroUnitPresentationComponent;

// The one actor that shows the campaign world. Each kind of thing on the map is one instanced mesh
// component, so a refresh only clears and adds instances; the meshes and materials are made once, when
// play begins. Every asset may be missing: a component then falls back to the runtime hex mesh and the
// default material.
class ATavroHexMapActor : public platform::Actor, public ITavroMapServices {
public:
    using PresentationSnapshot = presentation_v9::PresentationSnapshot;
    using PresentationEvent = presentation_v9::PresentationEvent;
    using InstancedMesh = platform::InstancedMeshComponent;
    using MeshPointer = std::shared_ptr<const platform::StaticMesh>;
    using MaterialPointer = std::shared_ptr<const platform::Material>;
    using DynamicMaterialPointer = std::shared_ptr<platform::Material>;
    using TexturePointer = std::shared_ptr<const platform::Texture>;

    // Looks the map's art up in the registry given (the process's own by default).
    explicit ATavroHexMapActor(const platform::AssetRegistry& assets);
    ATavroHexMapActor();
    ~ATavroHexMapActor() override;

    // Builds the runtime meshes and the dynamic materials and gives every component its settings.
    void BeginPlay();
    void Tick(double deltaSeconds);
    // Clears what the map keeps of the shown campaign before a new or loaded one; instances, markers and
    // the civilization settings stay until the next refresh replaces them.
    void ResetPresentation() override;

    // A dynamic instance of the material, kept for the actor's lifetime; none for none.
    DynamicMaterialPointer CreateTrackedMaterial(const MaterialPointer& material);
    // A basic-shape material of that colour; none without the basic-shape material.
    DynamicMaterialPointer CreateTintMaterial(const platform::LinearRgba& color);

    // In view on the map, or else in view in the snapshot (its first record of the hex decides).
    bool IsHexVisible(HexCoord hex, const PresentationSnapshot& snapshot) const;
    // Where units, settlements and parties stand: the tile's height, raised to the relief where it is higher.
    float GroundHeightAt(HexCoord hex) const;
    // The point 30 units above a shown unit at which screen overlays anchor it; none before any refresh or
    // for a unit without a marker.
    std::optional<platform::Vector3> GetUnitWorldLocation(std::uint64_t unitId) const override;

    // The runtime meshes, named as they are kept.
    MeshPointer BuildHexTileMesh();
    MeshPointer BuildFlatRingMesh(std::string_view meshName, double innerRadius);
    MeshPointer BuildSelectionRingMesh();
    MeshPointer BuildRiverRibbonMesh();

    // 0 food, 1 gold, 2 science; none otherwise.
    TexturePointer GetYieldIcon(std::uint8_t kind) const override;
    const std::vector<FTavroYieldOverlayTile>* GetTileYieldEntries() const override {
        return &TileYieldEntries;
    }
    // Takes the controller's map; the next refresh uses it.
    void SetLinkedGroups(std::unordered_map<std::uint64_t, std::uint64_t>&& groups) override;
    bool IsPresentationAnimating() const override;

    // Shows the snapshot: rebuilds the terrain only when the radius, the tiles' knowledge or bFull asks for
    // it, the mountains only when the terrain or the relief clearings changed, everything else every time.
    // NewEvents are the presentation events that came with it, in order (none: null).
    void RefreshFromSnapshot(const PresentationSnapshot& Snapshot, bool bFull, std::uint8_t MapMode,
                             const std::vector<PresentationEvent>* NewEvents);
    void RefreshFromSnapshot(const PresentationSnapshot& Snapshot, bool bFull, std::uint8_t MapMode,
                             const std::vector<PresentationEvent>& NewEvents) override {
        RefreshFromSnapshot(Snapshot, bFull, MapMode, &NewEvents);
    }
    // Releases the captures that waited for this attack's impact; the next tick rebuilds.
    void HandleAttackImpact(std::uint64_t AttackEventId);
    // Marks trodden hexes and capture holds for one new event; Snapshot is the one being shown.
    void NotePresentationEvent(const PresentationEvent& Event, const PresentationSnapshot& Snapshot);
    // Lays the climate overlay of a map mode (0: none) and remembers the mode.
    void SetMapModeOverlay(const PresentationSnapshot& Snapshot, std::uint8_t MapMode);
    void SetCivilizationColors(const platform::LinearRgba& ownColor,
                               const platform::LinearRgba& rivalColor) override;

    // The shown surface height of a tile, 0 where there is none; the callback form is what the builders take.
    float GetTileHeight(HexCoord hex) const { return HeightAt(TileHeights, hex); }
    TileHeightLookup TileHeightCallback() const;

    // The refresh's steps, each in the file of its own.
    // Tile heights, the terrain columns with their shading records and the tiles' visibility.
    void RebuildTerrain(const PresentationSnapshot& Snapshot);
    // Yield entries, farm rows and the tile and side scenery; occupied hexes get no scenery.
    void RebuildSceneryFarmsAndYields(const PresentationSnapshot& Snapshot, const HexSet& OccupiedHexes);
    void RebuildFog(const PresentationSnapshot& Snapshot);
    // The four mountain meshes and ReliefSurfaceHeights from the ranges. In the background, when the
    // actor has workers for it, the meshes shown stay until the new ones land; the heights change at once.
    void BuildMountainSurfaces(const std::vector<MountainRange>& Ranges, bool bInBackground = false);
    // After a change of the clearings alone: the meshes are built again only when a changed clearing
    // reaches a range.
    void RebuildMountainsForClearings(const std::vector<MountainRange>& Ranges,
                                      const HexSet& ClearingsBefore);
    // Gives the components the meshes of a background build once it has finished.
    void PublishFinishedMountains();
    // The game's window builds the mountain meshes of an ordinary refresh on workers of their own, so that a
    // frame never waits for them.
    void BuildMountainsInBackground();
    // The same on the given workers, which must outlive the actor's builds.
    void BuildMountainsOn(platform::TaskExecutor& Workers);
    void RebuildTerritoryBorders(const PresentationSnapshot& Snapshot);
    // Forgets every settlement the borders remember, so a new campaign shows none of the last one's.
    void ResetTerritoryClaims();
    void RebuildRiverRibbons(const PresentationSnapshot& Snapshot);
    // Unbinds every banner's click delegate.
    void ResetBannerClickDelegates();
    // The towns, plates, floating banners and defence bars of every settlement.
    void RefreshSettlementMarkers(const PresentationSnapshot& Snapshot, const SharedHexLayout& Layout);
    // The markers, rings, banners and health bars of explorer parties and units in view, with their entries.
    void RefreshExplorerAndUnitMarkers(const PresentationSnapshot& Snapshot, const SharedHexLayout& Layout,
                                       std::vector<FTavroUnitEntry>& Entries);
    // The entries of foreign supply caravans in view; they get no marker of their own.
    void RefreshForeignCaravans(const PresentationSnapshot& Snapshot, const TileHeightMap& GroundHeights,
                                std::vector<FTavroUnitEntry>& Entries);
    // Advances the living units, runs a deferred rebuild once they stop and pulses the markers.
    void UpdatePresentation(double deltaSeconds);
    // Advances the shared pulse (never backwards) and breathes the selection, focus and destinations.
    void PulseMarkers(double deltaSeconds);
    // Turns the journey badges toward the camera.
    void PlaceBadgesTowardCamera();
    void SetSelectionMarker(HexCoord hex, bool bShow) override;
    void SetHoverHex(HexCoord hex, bool bShow) override;
    void ClearBannerHoverMarks() override;
    std::vector<FTavroMarchingUnit> ListMarchingUnits() const override;
    void SetFocusGlow(HexCoord hex, std::uint8_t kind) override;
    void ShowPathPreview(const std::vector<HexCoord>& path, HexCoord destination,
                         bool bWithDestination) override;
    void ShowJourneyBadge(HexCoord destination, const std::string& text, bool bShow) override;
    void ShowStandingOrderPreview(const std::vector<HexCoord>& destinations,
                                  const std::vector<std::string>& labels) override;
    // A green ring under every unit that can strike the target and the red impact ring on the target.
    void ShowAttackPreview(const std::vector<HexCoord>& attackerHexes, HexCoord target) override;
    void ClearAttackReadyRings() override;
    // The impact ring and the attack trace.
    void ClearAttackTargetMarkers() override;
    void AddAttackImpactRing(const platform::Vector3& location, const platform::Vector3& scale) override;
    double GetTileSurfaceHeight(HexCoord hex) const override { return GetTileHeight(hex); }

    // The controller's hand-over and its questions of the map.
    void SetCivilizations(std::uint8_t own, std::uint8_t rival) override;
    void BindCallbacks(FTavroMapCallbacks callbacks) override;
    void SetCityNames(const std::unordered_map<std::uint64_t, std::string>& names) override;
    void SetSupplyOverview(const CaravanOverview& overview) override;
    void HideFocusGlow() override;
    std::uint64_t FindTerritoryOwner(HexCoord hex) const override;
    // The cue the sound tables name for selecting a unit of the kind.
    std::string SelectCueForUnitKind(std::uint8_t unitKind) const override;
    // The banners painted in the latest frame, where they were painted.
    std::vector<platform::UiRect> CollectBannerRects() const override;
    // The path destination when shown, then every standing-order destination.
    std::vector<platform::Vector3> GetDestinationMarkerLocations() const override;

    // The banner pool grows to at least that many hidden banners; it never shrinks.
    void EnsureBannerWidgets(std::size_t count);
    // A bar back and its fill, left-anchored, facing the camera; size factor scales it.
    void AddHealthBar(InstancedMesh& fill, const platform::Vector3& position, double fraction,
                      double sizeFactor);
    // Hands the component's newest instance to the living units as a marker that follows the entity.
    void AttachLastInstance(std::uint64_t entityId, InstancedMesh& component,
                            const platform::Vector3& basePosition, bool bFollowMeshTop,
                            std::uint8_t aboardMode);
    // The health the map shows now, which lags the campaign until the blow lands; none without a display.
    std::optional<std::int32_t> FindPresentedHealth(std::uint64_t entityId) const override;

    // What the snapshot refresh keeps and the controller hands over before every refresh.
    std::shared_ptr<const PresentationSnapshot> LastSnapshot;
    std::unordered_map<std::uint64_t, std::string> CityNames;
    std::unordered_map<std::uint64_t, std::uint8_t> ShownSettlementOwners;
    std::unordered_map<std::uint64_t, std::uint64_t> HeldSettlementOwners;
    HexSet TroddenHexes;
    CaravanOverview SupplyOverview;
    HexSet ReliefClearingHexes;
    bool NeedsRebuild = false;

    platform::SceneComponent* SceneRoot = nullptr;
    UTavroUnitPresentationComponent* LivingUnitPresentation = nullptr;

    InstancedMesh* CartographicBackdrop = nullptr;
    InstancedMesh* OceanTiles = nullptr;
    InstancedMesh* LandTiles = nullptr;
    InstancedMesh* SteppeTiles = nullptr;
    InstancedMesh* DesertTiles = nullptr;
    InstancedMesh* HillTiles = nullptr;
    InstancedMesh* MountainTiles = nullptr;
    InstancedMesh* MountainRock = nullptr;
    InstancedMesh* MountainMid = nullptr;
    InstancedMesh* MountainSnow = nullptr;
    InstancedMesh* MountainRidge = nullptr;
    InstancedMesh* CoastTiles = nullptr;
    std::array<InstancedMesh*, 5> BiomeComponents{};   // woods, jungle, swamp, tundra, snow
    std::array<InstancedMesh*, 5> SceneryComponents{}; // woods, jungle, swamp, tundra, dunes
    std::array<MeshPointer, 5> SceneryMeshes;
    InstancedMesh* LegacyTiles = nullptr;
    InstancedMesh* SettlementMarkers = nullptr;
    InstancedMesh* PersianSettlementModels = nullptr;
    InstancedMesh* SettlementBanners = nullptr;
    InstancedMesh* RivalSettlementBanners = nullptr;
    std::vector<platform::WidgetComponent*> BannerWidgetComponents;
    std::vector<std::shared_ptr<STavroSettlementBanner>> BannerWidgets;

    std::uint8_t OwnCivilization = 1;
    std::uint8_t RivalCivilization = 2;
    platform::LinearRgba OwnColor{0.1f, 0.34f, 0.6f, 1.0f};
    platform::LinearRgba RivalColor{0.5f, 0.12f, 0.16f, 1.0f};
    std::function<void(std::uint64_t settlementId)> OnSettlementBannerClicked;
    std::function<void(std::uint64_t unitId)> OnGarrisonUnitSelected;
    std::function<void(std::uint64_t unitId, std::uint64_t otherUnitId, bool bLink)> OnGarrisonUnitLinked;
    std::unordered_map<std::uint64_t, std::uint64_t> LinkedGroups;
    std::vector<HexCoord> BannerHexes;
    HexSet SettlementHexes;

    InstancedMesh* SelectionMarker = nullptr;
    InstancedMesh* UnitFocusGlow = nullptr;
    InstancedMesh* UnitFocusLightHalo = nullptr;
    InstancedMesh* SettlementFocusGlow = nullptr;
    InstancedMesh* HoverMarker = nullptr;
    InstancedMesh* ExplorerMarkers = nullptr;
    InstancedMesh* CivilianCanoes = nullptr;
    MeshPointer CanoeMesh;
    InstancedMesh* ExplorerGroundRings = nullptr;
    InstancedMesh* ExplorerBanners = nullptr;
    InstancedMesh* WarbandMarkers = nullptr;
    InstancedMesh* ArcherMarkers = nullptr;
    InstancedMesh* WarGalleyMarkers = nullptr;
    InstancedMesh* SiegeShipMarkers = nullptr;
    InstancedMesh* WarbandGroundRings = nullptr;
    InstancedMesh* HostileGroundRings = nullptr;
    InstancedMesh* AttackReadyRings = nullptr;
    InstancedMesh* AttackImpactRing = nullptr;
    InstancedMesh* AttackTrace = nullptr;
    InstancedMesh* HealthBarBacks = nullptr;
    InstancedMesh* HealthBarFills = nullptr;
    InstancedMesh* HostileHealthBarFills = nullptr;
    InstancedMesh* DefenseBarFills = nullptr;
    InstancedMesh* RivalDefenseBarFills = nullptr;
    InstancedMesh* PathPreview = nullptr;
    InstancedMesh* PathDestination = nullptr;
    InstancedMesh* StandingOrderDestination = nullptr;
    InstancedMesh* OwnTerritoryBorders = nullptr;
    InstancedMesh* RememberedOwnTerritoryBorders = nullptr;
    InstancedMesh* RivalTerritoryBorders = nullptr;
    InstancedMesh* RememberedRivalTerritoryBorders = nullptr;

    platform::TextComponent* JourneyBadge = nullptr;
    platform::TextComponent* JourneyBadgeHalo = nullptr;
    platform::TextComponent* StandingJourneyBadge = nullptr;
    platform::TextComponent* StandingJourneyBadgeHalo = nullptr;
    platform::TextComponent* CombatDamageBadge = nullptr;

    InstancedMesh* UnseenFog = nullptr;
    InstancedMesh* ExploredFog = nullptr;
    InstancedMesh* PersistentRiverCues = nullptr;
    InstancedMesh* PersistentRiverBanks = nullptr;
    std::vector<FTavroYieldOverlayTile> TileYieldEntries;
    InstancedMesh* FarmRows = nullptr;
    // One per colour class of the climate map modes.
    static constexpr std::size_t kClimateOverlayCount = 5;
    std::vector<InstancedMesh*> ClimateOverlayComponents;

    MeshPointer HexTileMesh;
    std::int32_t MountainBuildCounter = 0;
    // The ranges the mountain meshes were last built from, and their meshes range by range.
    std::vector<MountainRange> BuiltMountainRanges;
    MountainSurfaceCache MountainRangeMeshes;
    MeshPointer MountainRockMesh;
    MeshPointer MountainUpperMesh;
    MeshPointer MountainSnowMesh;
    MeshPointer MountainCliffMesh;
    // None: every build runs at once, as in tests.
    platform::TaskExecutor* MountainBuildWorkers = nullptr;
    std::unique_ptr<platform::TaskPool> OwnMountainBuildWorkers;
    MeshPointer TownMesh;
    MeshPointer BannerMesh;
    MeshPointer SelectionRingMesh;
    MeshPointer GlowRingMesh;
    MeshPointer ThinGlowRingMesh;
    MeshPointer UnitRingMesh;
    MeshPointer FarmRowsMesh;
    MeshPointer RiverRibbonMesh;
    MeshPointer WarGalleyMesh;
    MeshPointer SiegeShipMesh;
    MeshPointer AttackTraceMesh;

    MaterialPointer BaseShapeMaterial;
    MaterialPointer LandMaterialV2;
    MaterialPointer LandMaterialV3;
    DynamicMaterialPointer TerrainMaterial;
    MaterialPointer WaterMaterial;
    MaterialPointer MountainMaterial;
    MaterialPointer FogMaterial;
    MaterialPointer CartographyMaterial;
    MaterialPointer MarkerMaterial;
    MaterialPointer ScoutPartyMaterial;
    MaterialPointer WarbandMaterial;

    TexturePointer YieldFoodIcon;
    TexturePointer YieldGoldIcon;
    TexturePointer YieldScienceIcon;
    // Set-major: entry 3 x set + map, sets Grass, Forest, Rock, Sand, Snow, maps diffuse, normal, roughness.
    std::array<TexturePointer, kGroundTextureCount> GroundTextures;
    TexturePointer WaterNormalTexture;
    MeshPointer PlaneMesh;
    std::array<MeshPointer, 7> UnitModelMeshes;
    MeshPointer ArcherMesh;

    std::vector<DynamicMaterialPointer> DynamicMaterials;
    std::vector<DynamicMaterialPointer> ClimateOverlayMaterials;

    TileHeightMap TileHeights;
    TileHeightMap ReliefSurfaceHeights;
    TileVisibilityMap TileVisibility;
    std::unordered_map<std::uint64_t, FTavroTerritoryClaimRecord> TerritoryClaimRecords;
    HexMap<std::uint64_t> TerritoryClaims;
    std::vector<platform::Transform> ExplorerTransforms;
    std::unordered_map<std::uint64_t, std::int32_t> WarbandInstances;
    std::unordered_map<std::uint64_t, platform::Transform> WarbandTransforms;
    std::unordered_map<std::uint64_t, std::int32_t> UnitInstances;
    std::unordered_map<std::uint64_t, platform::Transform> UnitTransforms;
    std::unordered_map<std::uint64_t, std::uint8_t> UnitKinds;
    platform::Transform SelectionBaseTransform;
    platform::Transform FocusBaseTransform;
    std::vector<platform::Transform> FocusHaloTransforms;
    platform::Transform PathDestinationTransform;
    platform::Vector3 JourneyBadgeAnchor;
    std::vector<platform::Transform> StandingDestinationTransforms;
    std::vector<platform::TextComponent*> StandingBadgeTexts;
    std::vector<platform::TextComponent*> StandingBadgeHalos;
    std::uint8_t FocusKind = 0;
    HexCoord FocusHex;
    bool SelectionShown = false;
    bool PathDestinationShown = false;
    float PulsePhase = 0.0f;
    // All bits set, so the first refresh always builds the terrain.
    std::uint32_t LastMapRadius = ~std::uint32_t{0};
    std::uint8_t CurrentMapMode = 0;

protected:
    void beginPlay() override { BeginPlay(); }
    void tick(double deltaSeconds) override { Tick(deltaSeconds); }

private:
    InstancedMesh* CreateInstancedComponent(std::string name);
    platform::TextComponent* CreateTextComponent(std::string name, float worldSize,
                                                 platform::ByteColor color);
    void ResolveAssets(const platform::AssetRegistry& assets);

    // BeginPlay's steps.
    void BuildRuntimeMeshes();
    void ConfigureTerrainComponents();
    void ConfigureSceneryAndMountains();
    void ConfigureMarkerComponents();
    void ConfigureClimateOverlays();
    // The standing-order badge pool grows to at least that many (badge, halo) pairs.
    void EnsureStandingBadgePairs(std::size_t count);

    // The dynamic instance this actor made that the component draws with in slot 0; none otherwise.
    DynamicMaterialPointer FindDynamicMaterial(const InstancedMesh* Component) const;
    // The component's mesh, or the hex mesh when the mesh is missing.
    void SetMeshOrHex(InstancedMesh& component, const MeshPointer& mesh);
    // Slot 0 takes the material when there is one; otherwise it keeps what it had.
    static void SetMaterialWhenPresent(InstancedMesh& component, const MaterialPointer& material);
    // Every slot of the model's own mesh takes the mesh's own material; nothing without the mesh.
    static void CopyModelSlots(InstancedMesh& component, const MeshPointer& mesh);
    DynamicMaterialPointer CreateMarkerMaterial(const platform::LinearRgba& color);
    DynamicMaterialPointer CreateWaterMaterial(const platform::LinearRgba& deepTint,
                                               const platform::LinearRgba& shallowTint);
    DynamicMaterialPointer CreateGroundMaterial(std::size_t groundSet, const platform::LinearRgba& tint);
};

} // namespace tavro::saga
