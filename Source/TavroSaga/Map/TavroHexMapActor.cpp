/*
 * Sets up the components that draw the map and answers small queries about its state. The
 * constructor creates the components under one root and looks up the assets; BeginPlay then builds
 * the runtime meshes and gives the components their meshes, materials and per-instance float
 * counts. Looked-up assets may be null throughout: a missing mesh can fall back to the hex tile,
 * and a missing material leaves the slot as it was. After that, Tick drives the presentation, and
 * ResetPresentation drops what belongs to the previous campaign.
 */
#include "TavroSaga/Map/TavroHexMapActor.h"

#include "TavroSaga/Audio/TavroMapCues.h"
#include "TavroSaga/Map/HexMapAssetPaths.h"
#include "TavroSaga/Map/MapMaterialParameters.h"
#include "TavroSaga/Map/RuntimeMeshBuilding.h"
#include "TavroSaga/Map/RuntimeMeshes.h"
#include "TavroSaga/Map/TavroGroundLook.h"
#include "TavroSaga/Map/TerrainTiles.h"
#include "TavroSaga/Units/TavroUnitPresentationComponent.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Base/TextFormat.h"
#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/Scene/Material.h"
#include "Platform/Scene/StaticMesh.h"
#include "Platform/Scene/TextComponent.h"
#include "Platform/Scene/Texture.h"

#include <algorithm>

namespace tavro::saga {
namespace {

using platform::LinearRgba;

constexpr float kTintRoughness = 0.72f;
constexpr float kMapCueVolume = 1.0f;
// Added to Z by GetUnitWorldLocation, so the point it returns lies above the unit's own location.
constexpr double kUnitAnchorRise = 30.0;

// Per-instance custom floats of each kind of component.
constexpr std::size_t kWaterTileData = kOceanRecordSize;
constexpr std::size_t kLandTileData = kLandTileDataCount;
constexpr std::size_t kModelData = 3;
constexpr std::size_t kMountainData = 2;
constexpr std::size_t kRiverData = 2;
constexpr std::size_t kDunesData = 2;
constexpr std::size_t kSceneryData = 1;
// Scenery is the only group given cull distances, from 0 up to this value.
constexpr double kSceneryCullEnd = 30000.0;

// Alpha is fixed at 1, so the colours in the marker table need just three numbers.
constexpr LinearRgba opaque(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

constexpr LinearRgba kBackdropColor{0.00913f, 0.02029f, 0.03560f, 1.0f};
constexpr LinearRgba kUnseenFogColor{0.0159963f, 0.0331048f, 0.0466651f, 1.0f};
constexpr LinearRgba kExploredFogTint{0.3f, 0.27f, 0.21f, 1.0f};
constexpr LinearRgba kSeaDeepTint{0.009f, 0.035f, 0.075f, 1.0f};
constexpr LinearRgba kSeaShallowTint{0.065f, 0.22f, 0.36f, 1.0f};
constexpr LinearRgba kRiverDeepTint{0.015f, 0.22f, 0.34f, 1.0f};
constexpr LinearRgba kRiverShallowTint{0.08f, 0.55f, 0.66f, 1.0f};
constexpr LinearRgba kRiverBankTint{0.42f, 0.31f, 0.18f, 1.0f};
constexpr LinearRgba kClimateOverlayTint{1.0f, 1.0f, 1.0f, 1.0f};
// The focus and path blue, and the rival's red, until the civilization colours replace them.
constexpr LinearRgba kFocusBlue{0.28f, 0.62f, 1.0f, 1.0f};
constexpr LinearRgba kRivalRed{0.72f, 0.08f, 0.08f, 1.0f};

// The dark chart under the world: one instance far below and far across.
const platform::Transform kBackdropTransform{{0.0, 0.0, -1000.0}, {}, {100000.0, 100000.0, 1.0}};

// The land materials' detail settings, shared by the dunes and the river banks.
constexpr float kLandTextureDetail = 0.95f;
constexpr float kLandWorldTextureScale = 0.004166667f;
constexpr float kLandNormalStrength = 0.55f;

// The enum value doubles as the index into kGroundSetNames and, through GroundTextureIndex, into
// GroundTextures, so the enum and the name list must keep the same order.
constexpr std::size_t kRockGroundSet = static_cast<std::size_t>(ETavroGroundSet::Rock);
constexpr std::size_t kSandGroundSet = static_cast<std::size_t>(ETavroGroundSet::Sand);
// Runs parallel to kLandTextureNames and kGroundMapNames: one map index picks the loaded texture
// and the parameter it goes to, so the three lists must agree in order.
constexpr std::array<std::string_view, 3> kTerrainTextureKinds = {"Texture", "Normal", "Roughness"};
constexpr std::array<std::string_view, 3> kLandTextureNames = {"LandTexture", "LandNormal", "LandRoughness"};

// Set 2 with "Normal" gives "Set2Normal". If formatting fails the name is empty.
std::string terrainTextureParameter(std::size_t set, std::string_view kind) {
    auto name = platform::formatText("Set%d%s", {static_cast<std::int32_t>(set), kind});
    return name ? name.value() : std::string();
}

} // namespace

// Delegates with the global registry; the other constructor accepts a registry of the caller's
// choice.
ATavroHexMapActor::ATavroHexMapActor() : ATavroHexMapActor(platform::assetRegistry()) {}

ATavroHexMapActor::ATavroHexMapActor(const platform::AssetRegistry& assets) {
    LivingUnitPresentation =
        &createComponent<UTavroUnitPresentationComponent>("LivingUnitPresentation", assets);
    // The callback keeps a plain pointer to this actor, so it must not be called after the actor
    // is gone.
    LivingUnitPresentation->SetCuePlayer([this](std::string_view cueName, const platform::Vector3& location) {
        PlayMapCue(this, cueName, location, kMapCueVolume);
    });
    setTickEnabled(true);
    // The root has to exist before the first CreateInstancedComponent or CreateTextComponent call,
    // since both attach to *SceneRoot.
    SceneRoot = &createComponent<platform::SceneComponent>("SceneRoot");
    setRootComponent(SceneRoot);

    CartographicBackdrop = CreateInstancedComponent("CartographicBackdrop");
    OceanTiles = CreateInstancedComponent("OceanTiles");
    LandTiles = CreateInstancedComponent("LandTiles");
    SteppeTiles = CreateInstancedComponent("SteppeTiles");
    DesertTiles = CreateInstancedComponent("DesertTiles");
    HillTiles = CreateInstancedComponent("HillTiles");
    MountainTiles = CreateInstancedComponent("MountainTiles");
    MountainRock = CreateInstancedComponent("MountainRock");
    MountainMid = CreateInstancedComponent("MountainMid");
    MountainSnow = CreateInstancedComponent("MountainSnow");
    MountainRidge = CreateInstancedComponent("MountainRidge");
    CoastTiles = CreateInstancedComponent("CoastTiles");
    constexpr std::array<std::string_view, 5> kBiomeNames = {"Biome_Woods", "Biome_Jungle", "Biome_Swamp",
                                                             "Biome_Tundra", "Biome_Snow"};
    // The name's position becomes the component's index in BiomeComponents;
    // ConfigureTerrainComponents later treats all five as land columns.
    for (std::size_t i = 0; i < kBiomeNames.size(); ++i) {
        BiomeComponents[i] = CreateInstancedComponent(std::string(kBiomeNames[i]));
    }
    // The order matters beyond the names: SceneryMeshes is matched to these components by index,
    // and ConfigureSceneryAndMountains takes index 4 as the dunes.
    constexpr std::array<std::string_view, 5> kSceneryNames = {
        "Scenery_Woods", "Scenery_Jungle", "Scenery_Swamp", "Scenery_Tundra", "Scenery_Dunes"};
    for (std::size_t i = 0; i < kSceneryNames.size(); ++i) {
        SceneryComponents[i] = CreateInstancedComponent(std::string(kSceneryNames[i]));
    }
    LegacyTiles = CreateInstancedComponent("LegacyTiles");
    SettlementMarkers = CreateInstancedComponent("SettlementMarkers");
    PersianSettlementModels = CreateInstancedComponent("PersianSettlementModels");
    SettlementBanners = CreateInstancedComponent("SettlementBanners");
    RivalSettlementBanners = CreateInstancedComponent("RivalSettlementBanners");
    SelectionMarker = CreateInstancedComponent("SelectionMarker");
    UnitFocusGlow = CreateInstancedComponent("UnitFocusGlow");
    UnitFocusLightHalo = CreateInstancedComponent("UnitFocusLightHalo");
    SettlementFocusGlow = CreateInstancedComponent("SettlementFocusGlow");
    HoverMarker = CreateInstancedComponent("HoverMarker");
    ExplorerMarkers = CreateInstancedComponent("ExplorerMarkers");
    CivilianCanoes = CreateInstancedComponent("CivilianCanoes");
    ExplorerGroundRings = CreateInstancedComponent("ExplorerGroundRings");
    ExplorerBanners = CreateInstancedComponent("ExplorerBanners");
    WarbandMarkers = CreateInstancedComponent("WarbandMarkers");
    ArcherMarkers = CreateInstancedComponent("ArcherMarkers");
    WarGalleyMarkers = CreateInstancedComponent("WarGalleyMarkers");
    SiegeShipMarkers = CreateInstancedComponent("SiegeShipMarkers");
    WarbandGroundRings = CreateInstancedComponent("WarbandGroundRings");
    HostileGroundRings = CreateInstancedComponent("HostileGroundRings");
    AttackReadyRings = CreateInstancedComponent("AttackReadyRings");
    AttackImpactRing = CreateInstancedComponent("AttackImpactRing");
    AttackTrace = CreateInstancedComponent("AttackTrace");
    HealthBarBacks = CreateInstancedComponent("HealthBarBacks");
    HostileHealthBarFills = CreateInstancedComponent("HostileHealthBarFills");
    HealthBarFills = CreateInstancedComponent("HealthBarFills");
    DefenseBarFills = CreateInstancedComponent("DefenseBarFills");
    RivalDefenseBarFills = CreateInstancedComponent("RivalDefenseBarFills");
    PathPreview = CreateInstancedComponent("PathPreview");
    PathDestination = CreateInstancedComponent("PathDestination");
    StandingOrderDestination = CreateInstancedComponent("StandingOrderDestination");
    OwnTerritoryBorders = CreateInstancedComponent("OwnTerritoryBorders");
    RememberedOwnTerritoryBorders = CreateInstancedComponent("RememberedOwnTerritoryBorders");
    RivalTerritoryBorders = CreateInstancedComponent("RivalTerritoryBorders");
    RememberedRivalTerritoryBorders = CreateInstancedComponent("RememberedRivalTerritoryBorders");

    constexpr platform::ByteColor kJourneyColor{255, 238, 190, 255};
    constexpr platform::ByteColor kStandingJourneyColor{255, 224, 154, 255};
    constexpr platform::ByteColor kHaloColor{20, 14, 8, 255};
    constexpr platform::ByteColor kDamageColor{255, 112, 72, 255};
    constexpr float kBadgeSize = 112.0f;
    constexpr float kDamageBadgeSize = 72.0f;
    JourneyBadge = CreateTextComponent("JourneyBadge", kBadgeSize, kJourneyColor);
    // The halo has the badge's size and a dark colour, and is a separate component, so it has to
    // be placed and shown together with its badge.
    JourneyBadgeHalo = CreateTextComponent("JourneyBadgeHalo", kBadgeSize, kHaloColor);
    StandingJourneyBadge = CreateTextComponent("StandingJourneyBadge", kBadgeSize, kStandingJourneyColor);
    StandingJourneyBadgeHalo = CreateTextComponent("StandingJourneyBadgeHalo", kBadgeSize, kHaloColor);
    CombatDamageBadge = CreateTextComponent("CombatDamageBadge", kDamageBadgeSize, kDamageColor);

    UnseenFog = CreateInstancedComponent("UnseenFog");
    ExploredFog = CreateInstancedComponent("ExploredFog");
    PersistentRiverCues = CreateInstancedComponent("PersistentRiverCues");
    PersistentRiverBanks = CreateInstancedComponent("PersistentRiverBanks");
    FarmRows = CreateInstancedComponent("FarmRows");
    ClimateOverlayComponents.reserve(kClimateOverlayCount);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(kClimateOverlayCount); ++i) {
        // Names run from "ClimateOverlay0" upward, and the same index later finds the overlay's
        // material in ClimateOverlayMaterials.
        auto name = platform::formatText("ClimateOverlay%d", {i});
        ClimateOverlayComponents.push_back(CreateInstancedComponent(name ? name.value() : std::string()));
    }

    // This only fills the asset pointers. The components receive meshes and materials in
    // BeginPlay, so until then they have none from here.
    ResolveAssets(assets);
}

ATavroHexMapActor::~ATavroHexMapActor() = default;

// Shadows start switched off; the scenery, mountain and model components turn them on again while
// they are configured. The returned pointer is a plain reference to a component that
// createComponent made, so callers must not delete it.
ATavroHexMapActor::InstancedMesh* ATavroHexMapActor::CreateInstancedComponent(std::string name) {
    InstancedMesh& component = createComponent<InstancedMesh>(std::move(name));
    component.attachTo(*SceneRoot);
    component.setCastsShadow(false);
    return &component;
}

// Text starts hidden, so a badge stays unseen until other code gives it content and makes it
// visible. Centring on both axes puts its location in the middle of the text.
platform::TextComponent* ATavroHexMapActor::CreateTextComponent(std::string name, float worldSize,
                                                                platform::ByteColor color) {
    platform::TextComponent& text = createComponent<platform::TextComponent>(std::move(name));
    text.attachTo(*SceneRoot);
    text.setCastsShadow(false);
    text.setAlignment(platform::TextAlignment::Centre, platform::TextAlignment::Centre);
    text.setWorldSize(worldSize);
    text.setColor(color);
    text.setVisibility(false);
    return &text;
}

// Lookup results are stored without a check, so every later use has to allow for null. The two
// land materials have different jobs: V3 blends all ground sets for the land columns, V2 takes a
// single set for the dunes and river banks.
void ATavroHexMapActor::ResolveAssets(const platform::AssetRegistry& assets) {
    BaseShapeMaterial = assets.findMaterial(kBaseShapeMaterialPath);
    LandMaterialV2 = assets.findMaterial(kLandMaterialV2Path);
    LandMaterialV3 = assets.findMaterial(kLandMaterialV3Path);
    WaterMaterial = assets.findMaterial(kWaterMaterialPath);
    MountainMaterial = assets.findMaterial(kMountainMaterialPath);
    FogMaterial = assets.findMaterial(kFogMaterialPath);
    CartographyMaterial = assets.findMaterial(kCartographyMaterialPath);
    MarkerMaterial = assets.findMaterial(kMarkerMaterialPath);
    ScoutPartyMaterial = assets.findMaterial(kScoutPartyMaterialPath);
    WarbandMaterial = assets.findMaterial(kWarbandMaterialPath);
    YieldFoodIcon = assets.findTexture(kYieldFoodIconPath);
    YieldGoldIcon = assets.findTexture(kYieldGoldIconPath);
    YieldScienceIcon = assets.findTexture(kYieldScienceIconPath);
    for (std::size_t set = 0; set < kGroundSetNames.size(); ++set) {
        for (std::size_t map = 0; map < kGroundMapNames.size(); ++map) {
            // Set and map are folded into one flat index; readers must go through
            // GroundTextureIndex as well to find the same entry.
            GroundTextures[GroundTextureIndex(set, map)] =
                assets.findTexture(GroundTexturePath(kGroundSetNames[set], kGroundMapNames[map]));
        }
    }
    WaterNormalTexture = assets.findTexture(kWaterNormalTexturePath);
    PlaneMesh = assets.findMesh(kPlaneMeshPath);
    for (std::size_t i = 0; i < kUnitModelMeshNames.size(); ++i) {
        UnitModelMeshes[i] = assets.findMesh(WorldArtMeshPath(kUnitModelMeshNames[i]));
    }
    // An alias of an entry in the array, so it must come after the loop that fills
    // UnitModelMeshes.
    ArcherMesh = UnitModelMeshes[kArcherModelIndex];
    CanoeMesh = assets.findMesh(WorldArtMeshPath(kCanoeMeshName));
    for (std::size_t i = 0; i < kSceneryMeshNames.size(); ++i) {
        SceneryMeshes[i] = assets.findMesh(WorldArtMeshPath(kSceneryMeshNames[i]));
    }
}

// The meshes must be built first: the configuring steps copy the mesh pointers into components,
// and SetMeshOrHex relies on HexTileMesh as its fallback. A mesh built later would not reach
// components that were already configured.
void ATavroHexMapActor::BeginPlay() {
    BuildRuntimeMeshes();
    ConfigureTerrainComponents();
    ConfigureSceneryAndMountains();
    ConfigureMarkerComponents();
    ConfigureClimateOverlays();
}

// Fills the mesh pointers from two sources. Shapes described in code become new meshes, while the
// town, war galley and siege ship only point at models that ResolveAssets found and can therefore
// be null.
void ATavroHexMapActor::BuildRuntimeMeshes() {
    HexTileMesh = BuildHexTileMesh();
    TownMesh = UnitModelMeshes[kGreekTownModelIndex];
    BannerMesh = CreateRuntimeStaticMesh(std::string(kBannerMeshName), DescribeBanner());
    SelectionRingMesh = BuildSelectionRingMesh();
    GlowRingMesh = BuildFlatRingMesh(kGlowRingMeshName, kGlowRingInnerRadius);
    ThinGlowRingMesh = BuildFlatRingMesh(kThinGlowRingMeshName, kThinGlowRingInnerRadius);
    UnitRingMesh = BuildFlatRingMesh(kUnitRingMeshName, kUnitRingInnerRadius);
    FarmRowsMesh = CreateRuntimeStaticMesh(std::string(kFarmRowsMeshName), DescribeFarmRows());
    RiverRibbonMesh = BuildRiverRibbonMesh();
    WarGalleyMesh = UnitModelMeshes[kWarGalleyModelIndex];
    SiegeShipMesh = UnitModelMeshes[kSiegeShipModelIndex];
    AttackTraceMesh = CreateRuntimeStaticMesh(std::string(kAttackTraceMeshName), DescribeAttackTrace());
}

// Configures the backdrop, the water and the land columns, all drawn with the hex tile. The four
// mountain layers get just their float count here; their mesh, material and shadow follow in
// ConfigureSceneryAndMountains.
void ATavroHexMapActor::ConfigureTerrainComponents() {
    OceanTiles->setCustomDataCount(kWaterTileData);
    const DynamicMaterialPointer backdrop = CreateTrackedMaterial(CartographyMaterial);
    if (backdrop) {
        backdrop->setVector(kColorParameter, kBackdropColor);
    }
    CartographicBackdrop->setMesh(HexTileMesh);
    SetMaterialWhenPresent(*CartographicBackdrop, backdrop);
    CartographicBackdrop->setCastsShadow(false);
    // The backdrop's one instance is added here, so running this method again would add another.
    // Scaled by 100000, the unit hex reaches that far from the centre to its corners.
    CartographicBackdrop->addInstance(kBackdropTransform, platform::InstanceSpace::World);

    for (InstancedMesh* mountain : {MountainRock, MountainMid, MountainSnow, MountainRidge}) {
        mountain->setCustomDataCount(kMountainData);
    }
    CoastTiles->setCustomDataCount(kWaterTileData);
    PersistentRiverCues->setCustomDataCount(kRiverData);

    for (InstancedMesh* water : {OceanTiles, CoastTiles}) {
        // Created inside the loop, so ocean and coast have a material each and a parameter changed
        // on one leaves the other alone.
        const DynamicMaterialPointer material = CreateWaterMaterial(kSeaDeepTint, kSeaShallowTint);
        water->setMesh(HexTileMesh);
        SetMaterialWhenPresent(*water, material);
    }

    // One instance serves all land columns, so a parameter set on TerrainMaterial changes every
    // one of them.
    TerrainMaterial = CreateTrackedMaterial(LandMaterialV3);
    if (TerrainMaterial) {
        for (std::size_t set = 0; set < kGroundSetNames.size(); ++set) {
            for (std::size_t map = 0; map < kTerrainTextureKinds.size(); ++map) {
                // Textures are checked one by one: a missing map leaves its own parameter unset
                // and the rest of the set still applies.
                if (GroundTextures[GroundTextureIndex(set, map)]) {
                    TerrainMaterial->setTexture(terrainTextureParameter(set, kTerrainTextureKinds[map]),
                                                GroundTextures[GroundTextureIndex(set, map)]);
                }
            }
        }
        if (WaterNormalTexture) {
            TerrainMaterial->setTexture("WaterNormal", WaterNormalTexture);
        }
    }
    std::vector<InstancedMesh*> landColumns = {LandTiles, SteppeTiles, DesertTiles, HillTiles, MountainTiles};
    // The five biome components join the five named ones, so ten columns share the mesh, float
    // count and material. MountainTiles belongs here as ground; the mountain layers above it are
    // configured apart.
    landColumns.insert(landColumns.end(), BiomeComponents.begin(), BiomeComponents.end());
    for (InstancedMesh* land : landColumns) {
        land->setCustomDataCount(kLandTileData);
        land->setMesh(HexTileMesh);
        SetMaterialWhenPresent(*land, TerrainMaterial);
    }
}

// Gives scenery its models, shadows and cull range, then treats the dunes as a special case, and
// last sets up the four mountain layers with one shared material. The other scenery components get
// no material here.
void ATavroHexMapActor::ConfigureSceneryAndMountains() {
    for (std::size_t i = 0; i < SceneryComponents.size(); ++i) {
        InstancedMesh& scenery = *SceneryComponents[i];
        SetMeshOrHex(scenery, SceneryMeshes[i]);
        scenery.setCustomDataCount(kSceneryData);
        scenery.setCastsShadow(true);
        scenery.setCullDistances(0.0, kSceneryCullEnd);
    }
    // Has to follow the loop, which gives every scenery component one custom float; the dunes need
    // two, and the later call replaces the count. Their material uses the sand textures with the
    // tint of ground look 2.
    InstancedMesh& dunes = *SceneryComponents[4];
    SetMaterialWhenPresent(dunes, CreateGroundMaterial(kSandGroundSet, GetGroundLook(kDunesGroundLook).Tint));
    dunes.setCustomDataCount(kDunesData);

    const DynamicMaterialPointer mountain = CreateTrackedMaterial(MountainMaterial);
    for (InstancedMesh* component : {MountainRock, MountainMid, MountainSnow, MountainRidge}) {
        component->setMesh(HexTileMesh);
        SetMaterialWhenPresent(*component, mountain);
        component->setCastsShadow(true);
    }
}

// Works from a table with one row per component. The rows hold material factories instead of
// materials, so nothing is created until the loop walks the table; it then sets mesh, float count
// and shadow and either calls the factory or copies the model's own slots. To add a marker, add a
// row; components missing from the table are not configured here.
void ATavroHexMapActor::ConfigureMarkerComponents() {
    // A component drawn with a mesh of its own, a material, its custom floats and its shadow.
    struct Look {
        InstancedMesh* component;
        MeshPointer mesh;
        std::function<DynamicMaterialPointer()> material; // none: the model's own slots
        std::size_t customData = 0;
        bool shadow = false;
    };
    // Returns a factory. The colour is captured by value because the parameter is gone by the time
    // the loop calls it.
    auto tint = [this](LinearRgba color) { return [this, color] { return CreateTintMaterial(color); }; };
    auto marker = [this](LinearRgba color) { return [this, color] { return CreateMarkerMaterial(color); }; };
    // Models have no factory, which is what sends them to CopyModelSlots in the loop; they also
    // carry three custom floats and cast shadows.
    auto model = [](InstancedMesh* component, const MeshPointer& mesh) {
        return Look{component, mesh, nullptr, kModelData, true};
    };
    // Filled by the ExploredFog row's factory through a reference capture, so it stays null until
    // the loop has reached that row.
    DynamicMaterialPointer exploredFog;
    const std::vector<Look> looks = {
        {LegacyTiles, HexTileMesh, tint(opaque(0.3f, 0.3f, 0.34f))},
        model(SettlementMarkers, TownMesh),
        model(PersianSettlementModels, UnitModelMeshes[kPersianTownModelIndex]),
        {SettlementBanners, BannerMesh, tint(opaque(0.92f, 0.71f, 0.21f))},
        {RivalSettlementBanners, BannerMesh, tint(kRivalRed)},
        {SelectionMarker, SelectionRingMesh, marker(opaque(1.0f, 0.82f, 0.08f))},
        {UnitFocusGlow, UnitRingMesh, marker(kFocusBlue)},
        {UnitFocusLightHalo, ThinGlowRingMesh, marker(opaque(0.92f, 0.96f, 1.0f))},
        {SettlementFocusGlow, GlowRingMesh, marker(kFocusBlue)},
        {HoverMarker, SelectionRingMesh, marker(opaque(0.96f, 0.91f, 0.7f))},
        model(ExplorerMarkers, UnitModelMeshes[0]),
        model(CivilianCanoes, CanoeMesh),
        {ExplorerGroundRings, SelectionRingMesh, marker(opaque(0.1f, 0.86f, 0.92f))},
        {ExplorerBanners, BannerMesh, tint(opaque(0.22f, 0.68f, 0.76f))},
        model(WarbandMarkers, UnitModelMeshes[1]),
        model(ArcherMarkers, ArcherMesh),
        model(WarGalleyMarkers, WarGalleyMesh),
        model(SiegeShipMarkers, SiegeShipMesh),
        {WarbandGroundRings, SelectionRingMesh, marker(opaque(1.0f, 0.74f, 0.16f))},
        {HostileGroundRings, SelectionRingMesh, marker(opaque(0.95f, 0.1f, 0.06f))},
        {HostileHealthBarFills, PlaneMesh, tint(opaque(0.82f, 0.16f, 0.1f))},
        {AttackReadyRings, SelectionRingMesh, marker(opaque(0.2f, 1.0f, 0.24f))},
        {AttackImpactRing, SelectionRingMesh, marker(opaque(1.0f, 0.1f, 0.04f))},
        {AttackTrace, AttackTraceMesh, marker(opaque(1.0f, 0.72f, 0.18f))},
        {HealthBarBacks, PlaneMesh, tint(opaque(0.08f, 0.05f, 0.03f))},
        {HealthBarFills, PlaneMesh, tint(opaque(0.15f, 0.75f, 0.2f))},
        {DefenseBarFills, PlaneMesh, tint(opaque(0.85f, 0.55f, 0.1f))},
        {RivalDefenseBarFills, PlaneMesh, tint(kRivalRed)},
        {PathPreview, HexTileMesh, marker(kFocusBlue)},
        {PathDestination, ThinGlowRingMesh, marker(opaque(0.72f, 0.42f, 0.12f))},
        {StandingOrderDestination, ThinGlowRingMesh, marker(opaque(0.76f, 0.46f, 0.14f))},
        {OwnTerritoryBorders, PlaneMesh, tint(opaque(0.66f, 0.39f, 0.11f))},
        {RememberedOwnTerritoryBorders, PlaneMesh, tint(opaque(0.28f, 0.18f, 0.08f))},
        {RivalTerritoryBorders, PlaneMesh, tint(opaque(0.58f, 0.055f, 0.035f))},
        {RememberedRivalTerritoryBorders, PlaneMesh, tint(opaque(0.24f, 0.035f, 0.025f))},
        {UnseenFog, HexTileMesh,
         [this] {
             const DynamicMaterialPointer fog = CreateTrackedMaterial(CartographyMaterial);
             if (fog) {
                 fog->setVector(kColorParameter, kUnseenFogColor);
             }
             return fog;
         }},
        {ExploredFog, HexTileMesh,
         [this, &exploredFog] {
             // Kept in the outer variable as well, so that the tint can be set after the loop.
             exploredFog = CreateTrackedMaterial(FogMaterial);
             return exploredFog;
         }},
        {PersistentRiverCues, RiverRibbonMesh,
         [this] { return CreateWaterMaterial(kRiverDeepTint, kRiverShallowTint); }, kRiverData},
        {PersistentRiverBanks, RiverRibbonMesh,
         [this] { return CreateGroundMaterial(kRockGroundSet, kRiverBankTint); }, kRiverData},
        {FarmRows, FarmRowsMesh, tint(opaque(0.43f, 0.31f, 0.08f))},
    };
    for (const Look& look : looks) {
        InstancedMesh& component = *look.component;
        // If a model's mesh is missing, the component shows the hex tile, and CopyModelSlots below
        // gets the same null mesh and leaves the slots alone.
        SetMeshOrHex(component, look.mesh);
        component.setCustomDataCount(look.customData);
        component.setCastsShadow(look.shadow);
        if (look.material) {
            SetMaterialWhenPresent(component, look.material());
        } else {
            CopyModelSlots(component, look.mesh);
        }
    }
    // The remembered ground's tint, once its slot holds a material of its own.
    if (exploredFog && ExploredFog->overrideMaterial(0) == exploredFog) {
        // Skipped when FogMaterial was not found, since exploredFog is null then.
        exploredFog->setVector(kTintParameter, kExploredFogTint);
    }
}

// Gives each overlay a material of its own, so overlays can be coloured independently.
void ATavroHexMapActor::ConfigureClimateOverlays() {
    ClimateOverlayMaterials.reserve(ClimateOverlayComponents.size());
    for (InstancedMesh* overlay : ClimateOverlayComponents) {
        // Pushed even when it is null, so that entry i belongs to overlay i; readers must check it
        // before use.
        ClimateOverlayMaterials.push_back(CreateTintMaterial(kClimateOverlayTint));
        overlay->setMesh(HexTileMesh);
        SetMaterialWhenPresent(*overlay, ClimateOverlayMaterials.back());
    }
}

// The fallback keeps a component drawable when its model was not found. It needs HexTileMesh, so
// it must not be called before BuildRuntimeMeshes.
void ATavroHexMapActor::SetMeshOrHex(InstancedMesh& component, const MeshPointer& mesh) {
    component.setMesh(mesh ? mesh : HexTileMesh);
}

// Only slot 0 is set, which is enough for the runtime meshes with their single slot. On null the
// slot keeps whatever it had.
void ATavroHexMapActor::SetMaterialWhenPresent(InstancedMesh& component, const MaterialPointer& material) {
    if (material) {
        component.setMaterial(0, material);
    }
}

// Writes each of the mesh's materials into the component's slot of the same index, so a model with
// three slots fills slots 0, 1 and 2. A null mesh changes nothing.
void ATavroHexMapActor::CopyModelSlots(InstancedMesh& component, const MeshPointer& mesh) {
    if (!mesh) {
        return;
    }
    const auto& slots = mesh->materialSlots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        component.setMaterial(i, slots[i].material);
    }
}

// The common source of the dynamic materials in this class. It makes a separate instance, so
// parameters set on it do not touch the shared asset, and records it in DynamicMaterials. A null
// source gives null and records nothing, which is why callers test the result before they set
// parameters.
ATavroHexMapActor::DynamicMaterialPointer
ATavroHexMapActor::CreateTrackedMaterial(const MaterialPointer& material) {
    if (!material) {
        return nullptr;
    }
    DynamicMaterialPointer instance = platform::Material::makeInstance(material);
    DynamicMaterials.push_back(instance);
    return instance;
}

// The source is tested up front, so the new instance is used below without a further check.
ATavroHexMapActor::DynamicMaterialPointer ATavroHexMapActor::CreateTintMaterial(const LinearRgba& color) {
    if (!BaseShapeMaterial) {
        return nullptr;
    }
    DynamicMaterialPointer tint = CreateTrackedMaterial(BaseShapeMaterial);
    tint->setVector(kColorParameter, color);
    tint->setScalar("Roughness", kTintRoughness);
    return tint;
}

// Differs from a tint in its source material, and sets the colour alone, with no roughness.
ATavroHexMapActor::DynamicMaterialPointer ATavroHexMapActor::CreateMarkerMaterial(const LinearRgba& color) {
    DynamicMaterialPointer marker = CreateTrackedMaterial(MarkerMaterial);
    if (marker) {
        marker->setVector(kColorParameter, color);
    }
    return marker;
}

// Used for the sea and the rivers, which differ just in their two tints. Without the normal
// texture the water still gets its colours.
ATavroHexMapActor::DynamicMaterialPointer
ATavroHexMapActor::CreateWaterMaterial(const LinearRgba& deepTint, const LinearRgba& shallowTint) {
    DynamicMaterialPointer water = CreateTrackedMaterial(WaterMaterial);
    if (!water) {
        return nullptr;
    }
    if (WaterNormalTexture) {
        // Both normal parameters take the same texture.
        water->setTexture("WaterNormalA", WaterNormalTexture);
        water->setTexture("WaterNormalB", WaterNormalTexture);
    }
    water->setVector("DeepTint", deepTint);
    water->setVector("ShallowTint", shallowTint);
    return water;
}

// Builds a material for one ground set from the older land material. For the sand set it reads the
// GroundTextures entries (3, 0), (3, 1) and (3, 2) and passes them as LandTexture, LandNormal and
// LandRoughness; a missing one is skipped. The three detail settings are the same for all callers.
ATavroHexMapActor::DynamicMaterialPointer ATavroHexMapActor::CreateGroundMaterial(std::size_t groundSet,
                                                                                  const LinearRgba& tint) {
    DynamicMaterialPointer land = CreateTrackedMaterial(LandMaterialV2);
    if (!land) {
        return nullptr;
    }
    for (std::size_t map = 0; map < kLandTextureNames.size(); ++map) {
        if (GroundTextures[GroundTextureIndex(groundSet, map)]) {
            land->setTexture(kLandTextureNames[map], GroundTextures[GroundTextureIndex(groundSet, map)]);
        }
    }
    land->setVector(kTintParameter, tint);
    land->setScalar("TextureDetail", kLandTextureDetail);
    land->setScalar("WorldTextureScale", kLandWorldTextureScale);
    land->setScalar("NormalStrength", kLandNormalStrength);
    return land;
}

// The order counts: finished mountains are published before the presentation is updated, and the
// badges are placed last, after that update has run in the same tick.
void ATavroHexMapActor::Tick(double deltaSeconds) {
    PublishFinishedMountains();
    UpdatePresentation(deltaSeconds);
    PlaceBadgesTowardCamera();
}

// Forgets what was shown for the previous campaign but keeps components, meshes and materials, so
// no second BeginPlay is needed.
void ATavroHexMapActor::ResetPresentation() {
    LivingUnitPresentation->ResetPresentation();
    // Without a snapshot GetUnitWorldLocation returns nothing, even for units that still have an
    // entry in UnitTransforms.
    LastSnapshot.reset();
    ShownSettlementOwners.clear();
    HeldSettlementOwners.clear();
    TroddenHexes.clear();
    ReliefClearingHexes.clear();
    BuiltMountainRanges.clear();
    MountainRangeMeshes.Clear();
    // A new campaign must not inherit the last one's borders.
    ResetTerritoryClaims();
    // Set last, so the flag ends up false whatever the calls above did to it.
    NeedsRebuild = false;
}

// A hex is visible if either source says so. The TileVisibility map is asked first because it is a
// quick lookup; if it has no entry or another sight value, the snapshot's tiles are searched one
// by one. A hex found in neither is not visible.
bool ATavroHexMapActor::IsHexVisible(HexCoord hex, const PresentationSnapshot& snapshot) const {
    const auto known = TileVisibility.find(hex);
    if (known != TileVisibility.end() && known->second == static_cast<std::uint8_t>(TileSight::InView)) {
        return true;
    }
    const auto tile = std::find_if(snapshot.tiles.begin(), snapshot.tiles.end(),
                                   [hex](const auto& record) { return record.hex == hex; });
    return tile != snapshot.tiles.end() && tile->visibility == static_cast<std::uint8_t>(TileSight::InView);
}

// Takes the higher of tile and relief, so things placed on the hex do not sink into raised ground:
// a tile at 40 with relief at 65 gives 65, with relief at 30 it stays 40. Without a relief entry
// the tile height stands alone.
float ATavroHexMapActor::GroundHeightAt(HexCoord hex) const {
    const float height = HeightAt(TileHeights, hex);
    const auto relief = ReliefSurfaceHeights.find(hex);
    return relief != ReliefSurfaceHeights.end() ? std::max(height, relief->second) : height;
}

// Needs both a snapshot and a marker for the unit, else there is no location. A unit being
// animated reports where it is drawn at the moment; otherwise the marker's resting location is
// used.
std::optional<platform::Vector3> ATavroHexMapActor::GetUnitWorldLocation(std::uint64_t unitId) const {
    const auto marker = UnitTransforms.find(unitId);
    if (!LastSnapshot || marker == UnitTransforms.end()) {
        return std::nullopt;
    }
    const platform::Vector3 base =
        LivingUnitPresentation->FindAnimatedUnitLocation(unitId).value_or(marker->second.location);
    return base + platform::Vector3{0.0, 0.0, kUnitAnchorRise};
}

ATavroHexMapActor::MeshPointer ATavroHexMapActor::BuildHexTileMesh() {
    return CreateRuntimeStaticMesh(std::string(kHexTileMeshName), DescribeHexTile());
}

ATavroHexMapActor::MeshPointer ATavroHexMapActor::BuildFlatRingMesh(std::string_view meshName,
                                                                    double innerRadius) {
    return CreateRuntimeStaticMesh(std::string(meshName), DescribeFlatRing(innerRadius));
}

ATavroHexMapActor::MeshPointer ATavroHexMapActor::BuildSelectionRingMesh() {
    return CreateRuntimeStaticMesh(std::string(kSelectionRingMeshName), DescribeSelectionRing());
}

ATavroHexMapActor::MeshPointer ATavroHexMapActor::BuildRiverRibbonMesh() {
    return CreateRuntimeStaticMesh(std::string(kRiverRibbonMeshName), DescribeRiverRibbon());
}

// Null has two meanings here: an unknown kind, or an icon that was not found when the assets were
// resolved. Callers have to handle it either way.
ATavroHexMapActor::TexturePointer ATavroHexMapActor::GetYieldIcon(std::uint8_t kind) const {
    switch (kind) {
    case 0:
        return YieldFoodIcon;
    case 1:
        return YieldGoldIcon;
    case 2:
        return YieldScienceIcon;
    default:
        return nullptr;
    }
}

// Replaces the earlier groups as a whole; nothing is merged.
void ATavroHexMapActor::SetLinkedGroups(std::unordered_map<std::uint64_t, std::uint64_t>&& groups) {
    LinkedGroups = std::move(groups);
    // A moved-from map is valid but its content is unspecified, so clearing it guarantees that the
    // caller gets an empty map back.
    groups.clear();
}

bool ATavroHexMapActor::IsPresentationAnimating() const {
    return LivingUnitPresentation->IsAnimating();
}

// Returns an empty list when there is no presentation component, so callers can loop over the
// result without a check.
std::vector<FTavroMarchingUnit> ATavroHexMapActor::ListMarchingUnits() const {
    return LivingUnitPresentation != nullptr ? LivingUnitPresentation->ListMarchingUnits()
                                             : std::vector<FTavroMarchingUnit>{};
}

} // namespace tavro::saga
