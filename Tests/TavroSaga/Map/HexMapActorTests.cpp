/*
 * Checks what the map actor has once play begins: its components, their meshes, materials and
 * starting values. The same start is run against three kinds of registry. An empty one shows the
 * runtime meshes and that no material is made; ArtFixture, filled with named dummy assets, shows
 * which asset ends up on which component; the built-in assets show that the game's own art takes
 * the values. Each registry is filled before the actor is spawned with it. Expected values stand
 * in tables, and the row checks print the component's name on failure.
 */
#include "TavroSaga/Map/TavroHexMapActor.h"

#include "TavroSaga/Units/TavroUnitPresentationComponent.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Assets/BuiltInAssets.h"
#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/Scene/Material.h"
#include "Platform/Scene/SceneRecord.h"
#include "Platform/Scene/StaticMesh.h"
#include "Platform/Scene/TextComponent.h"
#include "Platform/Scene/Texture.h"
#include "Platform/World/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using platform::InstancedMeshComponent;
using platform::LinearRgba;

// What the map's component table says of one instanced component with every asset missing.
struct ComponentRow {
    std::string name;
    // The runtime mesh used when no asset is found: SettlementMarkers has the hex here, but
    // SM_TavroGreekTown when the art is present.
    std::string mesh;
    // Number of values each instance carries. The river strips have 2, their size and weight.
    int customData;
    // True for MountainRock to MountainRidge, the scenery, and the settlement and unit models;
    // false for tiles, rings, bars and borders.
    bool shadow;
};

// These names fill the table below while globals are being initialised, which runs from top to
// bottom within a file, so they have to stay above it.
const std::string kHex = "RuntimeTavroHex";
const std::string kBanner = "RuntimeTavroBanner";
const std::string kSelection = "RuntimeTavroSelectionRing";
const std::string kThinGlow = "RuntimeTavroThinGlowRing";
const std::string kRibbon = "RuntimeTavroRiverRibbon";

// In creation order.
const std::vector<ComponentRow> kBareComponents = {
    {"CartographicBackdrop", kHex, 0, false},
    {"OceanTiles", kHex, 20, false},
    {"LandTiles", kHex, 54, false},
    {"SteppeTiles", kHex, 54, false},
    {"DesertTiles", kHex, 54, false},
    {"HillTiles", kHex, 54, false},
    {"MountainTiles", kHex, 54, false},
    {"MountainRock", kHex, 2, true},
    {"MountainMid", kHex, 2, true},
    {"MountainSnow", kHex, 2, true},
    {"MountainRidge", kHex, 2, true},
    {"CoastTiles", kHex, 20, false},
    {"Biome_Woods", kHex, 54, false},
    {"Biome_Jungle", kHex, 54, false},
    {"Biome_Swamp", kHex, 54, false},
    {"Biome_Tundra", kHex, 54, false},
    {"Biome_Snow", kHex, 54, false},
    {"Scenery_Woods", kHex, 1, true},
    {"Scenery_Jungle", kHex, 1, true},
    {"Scenery_Swamp", kHex, 1, true},
    {"Scenery_Tundra", kHex, 1, true},
    {"Scenery_Dunes", kHex, 2, true},
    {"LegacyTiles", kHex, 0, false},
    {"SettlementMarkers", kHex, 3, true},
    {"PersianSettlementModels", kHex, 3, true},
    {"SettlementBanners", kBanner, 0, false},
    {"RivalSettlementBanners", kBanner, 0, false},
    {"SelectionMarker", kSelection, 0, false},
    {"UnitFocusGlow", "RuntimeTavroUnitRing", 0, false},
    {"UnitFocusLightHalo", kThinGlow, 0, false},
    {"SettlementFocusGlow", "RuntimeTavroGlowRing", 0, false},
    {"HoverMarker", kSelection, 0, false},
    {"ExplorerMarkers", kHex, 3, true},
    {"CivilianCanoes", kHex, 3, true},
    {"ExplorerGroundRings", kSelection, 0, false},
    {"ExplorerBanners", kBanner, 0, false},
    {"WarbandMarkers", kHex, 3, true},
    {"ArcherMarkers", kHex, 3, true},
    {"WarGalleyMarkers", kHex, 3, true},
    {"SiegeShipMarkers", kHex, 3, true},
    {"WarbandGroundRings", kSelection, 0, false},
    {"HostileGroundRings", kSelection, 0, false},
    {"AttackReadyRings", kSelection, 0, false},
    {"AttackImpactRing", kSelection, 0, false},
    {"AttackTrace", "RuntimeTavroAttackTrace", 0, false},
    {"HealthBarBacks", kHex, 0, false},
    {"HostileHealthBarFills", kHex, 0, false},
    {"HealthBarFills", kHex, 0, false},
    {"DefenseBarFills", kHex, 0, false},
    {"RivalDefenseBarFills", kHex, 0, false},
    {"PathPreview", kHex, 0, false},
    {"PathDestination", kThinGlow, 0, false},
    {"StandingOrderDestination", kThinGlow, 0, false},
    {"OwnTerritoryBorders", kHex, 0, false},
    {"RememberedOwnTerritoryBorders", kHex, 0, false},
    {"RivalTerritoryBorders", kHex, 0, false},
    {"RememberedRivalTerritoryBorders", kHex, 0, false},
    {"UnseenFog", kHex, 0, false},
    {"ExploredFog", kHex, 0, false},
    {"PersistentRiverCues", kRibbon, 2, false},
    {"PersistentRiverBanks", kRibbon, 2, false},
    {"FarmRows", "RuntimeTavroFarmRows", 0, false},
    {"ClimateOverlay0", kHex, 0, false},
    {"ClimateOverlay1", kHex, 0, false},
    {"ClimateOverlay2", kHex, 0, false},
    {"ClimateOverlay3", kHex, 0, false},
    {"ClimateOverlay4", kHex, 0, false},
};

// Kept apart from the table because text components have no mesh or instance data to compare.
// Their order matters, as the list is spliced into the expected creation order.
const std::vector<std::string> kTextComponents = {"JourneyBadge", "JourneyBadgeHalo", "StandingJourneyBadge",
                                                  "StandingJourneyBadgeHalo", "CombatDamageBadge"};

// Matched by full name, so a new scenery component has to be entered here as well as in the table.
const std::vector<std::string> kScenery = {"Scenery_Woods", "Scenery_Jungle", "Scenery_Swamp",
                                           "Scenery_Tundra", "Scenery_Dunes"};

// Decides which cull limit the scene test expects: 30000 for a listed name, 0 for the rest.
bool isScenery(const std::string& name) {
    return std::find(kScenery.begin(), kScenery.end(), name) != kScenery.end();
}

// The registry stays empty, so no asset is found. It is declared before the world and is therefore
// destroyed after the world and the actor in it.
class HexMapActorTest : public ::testing::Test {
protected:
    ATavroHexMapActor& spawnAndBegin() {
        ATavroHexMapActor& actor =
            world.spawnActor<ATavroHexMapActor>(platform::Transform::identity(), assets);
        world.beginPlay();
        return actor;
    }

    // Looks the component up by name. The cast accepts instanced meshes only, so the text badges
    // cannot be fetched this way.
    InstancedMeshComponent& component(ATavroHexMapActor& actor, const std::string& name) {
        auto* found = dynamic_cast<InstancedMeshComponent*>(actor.findComponent(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    platform::AssetRegistry assets;
    platform::World world;
};

TEST_F(HexMapActorTest, WithEveryAssetMissingPlayBeginsWithTheRuntimeMeshesAndNoMaterials) {
    ATavroHexMapActor& actor = spawnAndBegin();
    ASSERT_TRUE(actor.hasBegunPlay());
    const std::vector<platform::ComponentRecord> scene = platform::recordScene(world);

    // Creation order: the living units, the root, the instanced components with the text components
    // between the borders and the fog.
    std::vector<std::string> expectedOrder = {"LivingUnitPresentation", "SceneRoot"};
    for (const ComponentRow& row : kBareComponents) {
        // The text components are not in the table, so they are put in just ahead of UnseenFog,
        // the first row after the borders.
        if (row.name == "UnseenFog") {
            expectedOrder.insert(expectedOrder.end(), kTextComponents.begin(), kTextComponents.end());
        }
        expectedOrder.push_back(row.name);
    }
    std::vector<std::string> order;
    for (const platform::ComponentRecord& record : scene) {
        order.push_back(record.name);
    }
    // Compares the whole list, so a missing, extra or reordered component shows here. The row
    // checks below look names up one by one and would not notice a change of order.
    EXPECT_EQ(order, expectedOrder);

    for (const ComponentRow& row : kBareComponents) {
        const platform::ComponentRecord* record = platform::findRecord(scene, row.name);
        ASSERT_NE(record, nullptr) << row.name;
        EXPECT_EQ(record->kind, platform::SceneComponentKind::InstancedMesh) << row.name;
        EXPECT_EQ(record->parent, "SceneRoot") << row.name;
        EXPECT_EQ(record->mesh, row.mesh) << row.name;
        EXPECT_EQ(record->customDataCount, row.customData) << row.name;
        EXPECT_EQ(record->castsShadow, row.shadow) << row.name;
        EXPECT_EQ(record->cullStart, 0.0) << row.name;
        EXPECT_EQ(record->cullEnd, isScenery(row.name) ? 30000.0 : 0.0) << row.name;
        // Before any snapshot only the backdrop has an instance.
        EXPECT_EQ(record->instanceCount, row.name == "CartographicBackdrop" ? 1u : 0u) << row.name;
        // Ends the test if the slot count is wrong, as the next line reads slot 0. An empty
        // material name there means that nothing was set.
        ASSERT_EQ(record->slots.size(), 1u) << row.name;
        EXPECT_EQ(record->slots[0].material, "") << row.name;
    }
    EXPECT_TRUE(actor.DynamicMaterials.empty());
    // The five entries are kept even when null, so an overlay's number still matches its index.
    ASSERT_EQ(actor.ClimateOverlayMaterials.size(), 5u);
    for (const auto& overlay : actor.ClimateOverlayMaterials) {
        EXPECT_EQ(overlay, nullptr);
    }
}

TEST_F(HexMapActorTest, TheBackdropLiesFarBelowAndAcrossTheWorld) {
    ATavroHexMapActor& actor = spawnAndBegin();
    const platform::Transform backdrop =
        component(actor, "CartographicBackdrop").instanceTransform(0).value();
    // Ground without a stored height lies at 0, so z -1000 keeps the sheet well below it. The
    // scale stretches it sideways only and leaves its thickness alone.
    EXPECT_EQ(backdrop.location, (platform::Vector3{0.0, 0.0, -1000.0}));
    EXPECT_EQ(backdrop.scale, (platform::Vector3{100000.0, 100000.0, 1.0}));
    EXPECT_TRUE(backdrop.rotation.nearlyEquals(platform::Quaternion::identity(), 1e-12));
}

TEST_F(HexMapActorTest, TextComponentsAreHiddenCentredBadgesOfTheirSizeAndColour) {
    struct TextRow {
        std::string name;
        float size;
        platform::ByteColor color;
    };
    // Each halo has the size of its badge and differs in colour, a near black against the badge's
    // light tone; both halos are alike. The damage badge has no halo and is smaller, 72 against
    // 112.
    const std::vector<TextRow> rows = {
        {"JourneyBadge", 112.0f, {255, 238, 190, 255}},
        {"JourneyBadgeHalo", 112.0f, {20, 14, 8, 255}},
        {"StandingJourneyBadge", 112.0f, {255, 224, 154, 255}},
        {"StandingJourneyBadgeHalo", 112.0f, {20, 14, 8, 255}},
        {"CombatDamageBadge", 72.0f, {255, 112, 72, 255}},
    };
    spawnAndBegin();
    const std::vector<platform::ComponentRecord> scene = platform::recordScene(world);
    for (const TextRow& row : rows) {
        const platform::ComponentRecord* text = platform::findRecord(scene, row.name);
        ASSERT_NE(text, nullptr) << row.name;
        EXPECT_EQ(text->kind, platform::SceneComponentKind::Text) << row.name;
        EXPECT_EQ(text->worldSize, row.size) << row.name;
        EXPECT_EQ(text->textColor, row.color) << row.name;
        EXPECT_FALSE(text->shown) << row.name;
        EXPECT_FALSE(text->castsShadow) << row.name;
        EXPECT_EQ(text->horizontalAlignment, platform::TextAlignment::Centre) << row.name;
        EXPECT_EQ(text->verticalAlignment, platform::TextAlignment::Centre) << row.name;
        EXPECT_EQ(text->parent, "SceneRoot") << row.name;
    }
}

TEST_F(HexMapActorTest, ConstructionStartsFromTheDocumentedDefaults) {
    ATavroHexMapActor& actor = spawnAndBegin();
    EXPECT_EQ(actor.OwnCivilization, 1);
    EXPECT_EQ(actor.RivalCivilization, 2);
    EXPECT_EQ(actor.OwnColor, (LinearRgba{0.1f, 0.34f, 0.6f, 1.0f}));
    EXPECT_EQ(actor.RivalColor, (LinearRgba{0.5f, 0.12f, 0.16f, 1.0f}));
    // The largest 32-bit unsigned value, so the radius of a first map, such as 2, differs from it.
    EXPECT_EQ(actor.LastMapRadius, 0xFFFFFFFFu);
    EXPECT_EQ(actor.CurrentMapMode, 0);
    // Kind 0 with hex (0, 0) is also the state that HideFocusGlow returns to.
    EXPECT_EQ(actor.FocusKind, 0);
    EXPECT_EQ(actor.FocusHex, (HexCoord{0, 0}));
    EXPECT_FALSE(actor.SelectionShown);
    EXPECT_FALSE(actor.PathDestinationShown);
    EXPECT_EQ(actor.PulsePhase, 0.0f);
    EXPECT_EQ(actor.MountainBuildCounter, 0);
    EXPECT_EQ(actor.JourneyBadgeAnchor, (platform::Vector3{}));
    // All three start as identity: no offset, scale 1 and no turn. A scale of 0 would make
    // anything placed with them vanish.
    for (const platform::Transform& transform :
         {actor.SelectionBaseTransform, actor.FocusBaseTransform, actor.PathDestinationTransform}) {
        EXPECT_EQ(transform.location, (platform::Vector3{}));
        EXPECT_EQ(transform.scale, (platform::Vector3{1.0, 1.0, 1.0}));
        EXPECT_TRUE(transform.rotation.nearlyEquals(platform::Quaternion::identity(), 1e-12));
    }
    EXPECT_FALSE(actor.NeedsRebuild);
    EXPECT_TRUE(actor.isTickEnabled());
    EXPECT_EQ(actor.rootComponent(), actor.SceneRoot);
    EXPECT_EQ(actor.worldPosition(), (platform::Vector3{}));
    // Even with no assets, the unit component has a cue player once play has begun.
    EXPECT_TRUE(actor.LivingUnitPresentation->GetCuePlayer());
}

// Every asset the map looks for, each mesh carrying a material of its own.
struct ArtFixture {
    platform::AssetRegistry registry;

    // The path is what the map looks up; the short name is what the tests read back, usually as
    // the parent of a dynamic material.
    void addMaterial(const std::string& path, const std::string& name, platform::ShaderProgram program) {
        registry.add(path, std::make_shared<const platform::Material>(name, program));
    }
    // One pixel of four bytes is enough, since the tests compare texture names and counts, not
    // pictures.
    void addTexture(const std::string& path, const std::string& name) {
        registry.add(path, std::make_shared<const platform::Texture>(name, 1, 1,
                                                                     std::vector<std::uint8_t>{1, 2, 3, 4}));
    }
    // Gives the mesh a material named after it, such as "SM_TavroWoods paint", so a test can tell
    // a mesh's own paint from a material the map made. A single vertex will do, as the shape is
    // not looked at.
    void addMesh(const std::string& path, const std::string& name) {
        platform::RuntimeMesh data;
        data.addVertex({0, 0, 0});
        auto own =
            std::make_shared<const platform::Material>(name + " paint", platform::ShaderProgram::Default);
        registry.add(path, platform::makeStaticMesh(name, std::move(data), own));
    }

    // Materials and meshes are registered in any case; withTextures decides on the 19 textures:
    // three yield icons, five ground sets of three maps, and the water normal. Passing false shows
    // that the materials are still made when their textures are missing.
    ArtFixture(bool withTextures) {
        using enum platform::ShaderProgram;
        addMaterial("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial", "BasicShapeMaterial",
                    BasicShape);
        addMaterial("/Game/TavroSaga/WorldArt/Materials/M_TavroWorldLandV2.M_TavroWorldLandV2", "LandV2",
                    Land);
        // The two land materials serve different components: the dunes and the river banks take
        // LandV2, and LandV3 is used once, for the terrain material that the land tiles share.
        addMaterial("/Game/TavroSaga/WorldArt/Materials/M_TavroWorldLandV3.M_TavroWorldLandV3", "LandV3",
                    Land);
        addMaterial("/Game/TavroSaga/WorldArt/Materials/M_TavroWorldWaterV3.M_TavroWorldWaterV3", "Water",
                    Water);
        addMaterial("/Game/TavroSaga/WorldArt/Materials/M_TavroMountainGeologyV7.M_TavroMountainGeologyV7",
                    "Mountain", Mountain);
        addMaterial("/Game/TavroSaga/Materials/M_TavroFog.M_TavroFog", "Fog", Fog);
        addMaterial("/Game/TavroSaga/Materials/M_TavroCartography.M_TavroCartography", "Cartography",
                    Cartography);
        addMaterial("/Game/TavroSaga/Materials/M_TavroMarker.M_TavroMarker", "Marker", Marker);
        addMaterial("/Game/TavroSaga/Materials/M_TavroScoutParty.M_TavroScoutParty", "ScoutParty", Default);
        addMaterial("/Game/TavroSaga/Materials/M_TavroWarband.M_TavroWarband", "Warband", Default);
        if (withTextures) {
            for (const char* icon : {"T_TavroYieldFood", "T_TavroYieldGold", "T_TavroYieldScience"}) {
                addTexture(std::string("/Game/TavroSaga/Textures/") + icon + "." + icon, icon);
            }
            for (const char* set : {"Grass", "Forest", "Rock", "Sand", "Snow"}) {
                // D, N and R end up in the Texture, Normal and Roughness parameters of a set. The
                // path has to repeat the full name after the dot, as in
                // T_TavroGroundSand_N.T_TavroGroundSand_N.
                for (const char* map : {"D", "N", "R"}) {
                    const std::string name = std::string("T_TavroGround") + set + "_" + map;
                    addTexture("/Game/TavroSaga/WorldArt/Textures/Ground/" + name + "." + name, name);
                }
            }
            addTexture("/Game/Licensed/ToonFarmPack/Textures/TFP_Water_N_1.TFP_Water_N_1", "TFP_Water_N_1");
        }
        addMesh("/Engine/BasicShapes/Plane.Plane", "Plane");
        for (const char* mesh :
             {"SM_TavroScoutExpedition", "SM_TavroShieldWarband", "SM_TavroFieldArchers", "SM_TavroWarGalley",
              "SM_TavroSiegeShip", "SM_TavroGreekTown", "SM_TavroPersianTown", "SM_TavroDugoutExpedition",
              "SM_TavroWoods", "SM_TavroJungle", "SM_TavroSwamp", "SM_TavroTundra", "SM_TavroDunes"}) {
            addMesh(std::string("/Game/TavroSaga/WorldArt/Meshes/") + mesh + "." + mesh, mesh);
        }
    }
};

// Unlike the fixture above, this one takes the registry from the test, so each test chooses its
// own art and hands it over at the spawn.
class HexMapActorWithArtTest : public ::testing::Test {
protected:
    ATavroHexMapActor& spawnAndBegin(const ArtFixture& art) {
        ATavroHexMapActor& actor =
            world.spawnActor<ATavroHexMapActor>(platform::Transform::identity(), art.registry);
        world.beginPlay();
        return actor;
    }
    static InstancedMeshComponent& component(ATavroHexMapActor& actor, const std::string& name) {
        return *dynamic_cast<InstancedMeshComponent*>(actor.findComponent(name));
    }
    platform::World world;
};

TEST_F(HexMapActorWithArtTest, ModelsAndPlanesTakeTheirMeshesAndModelsTheirOwnPaint) {
    const ArtFixture art(true);
    ATavroHexMapActor& actor = spawnAndBegin(art);
    struct Row {
        std::string component, mesh;
        // True where the mesh's own material is set on the component as an override. False only
        // leaves the material unchecked in the loop; it does not say there is none.
        bool ownPaint;
    };
    const std::vector<Row> rows = {
        {"SettlementMarkers", "SM_TavroGreekTown", true},
        {"PersianSettlementModels", "SM_TavroPersianTown", true},
        {"ExplorerMarkers", "SM_TavroScoutExpedition", true},
        {"CivilianCanoes", "SM_TavroDugoutExpedition", true},
        {"WarbandMarkers", "SM_TavroShieldWarband", true},
        {"ArcherMarkers", "SM_TavroFieldArchers", true},
        {"WarGalleyMarkers", "SM_TavroWarGalley", true},
        {"SiegeShipMarkers", "SM_TavroSiegeShip", true},
        {"Scenery_Woods", "SM_TavroWoods", false},
        {"Scenery_Jungle", "SM_TavroJungle", false},
        {"Scenery_Swamp", "SM_TavroSwamp", false},
        {"Scenery_Tundra", "SM_TavroTundra", false},
        {"Scenery_Dunes", "SM_TavroDunes", false},
        {"HealthBarBacks", "Plane", false},
        {"HealthBarFills", "Plane", false},
        {"HostileHealthBarFills", "Plane", false},
        {"DefenseBarFills", "Plane", false},
        {"RivalDefenseBarFills", "Plane", false},
        {"OwnTerritoryBorders", "Plane", false},
        {"RememberedRivalTerritoryBorders", "Plane", false},
    };
    for (const Row& row : rows) {
        InstancedMeshComponent& c = component(actor, row.component);
        ASSERT_NE(c.mesh(), nullptr) << row.component;
        EXPECT_EQ(c.mesh()->name(), row.mesh) << row.component;
        if (row.ownPaint) {
            ASSERT_NE(c.overrideMaterial(0), nullptr) << row.component;
            EXPECT_EQ(c.overrideMaterial(0)->name(), row.mesh + " paint") << row.component;
        }
    }
    // Woods to tundra show their mesh's own paint; the dunes wear the land.
    EXPECT_EQ(component(actor, "Scenery_Woods").overrideMaterial(0), nullptr);
    // overrideMaterial gives only what was set on the component, while material falls back to the
    // mesh's own. So Woods has no override and still shows its paint.
    EXPECT_EQ(component(actor, "Scenery_Woods").material(0)->name(), "SM_TavroWoods paint");
    // The dunes wear a dynamic material instead, whose parent is the registered LandV2.
    EXPECT_EQ(component(actor, "Scenery_Dunes").material(0)->parent()->name(), "LandV2");
    EXPECT_EQ(actor.TownMesh->name(), "SM_TavroGreekTown");
    EXPECT_EQ(actor.ArcherMesh->name(), "SM_TavroFieldArchers");
}

TEST_F(HexMapActorWithArtTest, EachComponentWearsItsDynamicMaterialWithItsValues) {
    const ArtFixture art(true);
    ATavroHexMapActor& actor = spawnAndBegin(art);
    struct Row {
        // parent names the registered material that the dynamic one was made from, and parameter
        // the vector value the map wrote into it.
        std::string component, parent, parameter;
        LinearRgba value;
    };
    // The parameter that carries the colour depends on the parent: Color for BasicShapeMaterial,
    // Marker and Cartography, Tint for Fog and LandV2, DeepTint or ShallowTint for Water.
    const std::vector<Row> rows = {
        {"CartographicBackdrop", "Cartography", "Color", {0.00913f, 0.02029f, 0.03560f, 1}},
        {"OceanTiles", "Water", "DeepTint", {0.009f, 0.035f, 0.075f, 1}},
        {"CoastTiles", "Water", "ShallowTint", {0.065f, 0.22f, 0.36f, 1}},
        {"LegacyTiles", "BasicShapeMaterial", "Color", {0.3f, 0.3f, 0.34f, 1}},
        {"SettlementBanners", "BasicShapeMaterial", "Color", {0.92f, 0.71f, 0.21f, 1}},
        {"RivalSettlementBanners", "BasicShapeMaterial", "Color", {0.72f, 0.08f, 0.08f, 1}},
        {"SelectionMarker", "Marker", "Color", {1.0f, 0.82f, 0.08f, 1}},
        {"UnitFocusGlow", "Marker", "Color", {0.28f, 0.62f, 1.0f, 1}},
        {"UnitFocusLightHalo", "Marker", "Color", {0.92f, 0.96f, 1.0f, 1}},
        {"SettlementFocusGlow", "Marker", "Color", {0.28f, 0.62f, 1.0f, 1}},
        {"HoverMarker", "Marker", "Color", {0.96f, 0.91f, 0.7f, 1}},
        {"ExplorerGroundRings", "Marker", "Color", {0.1f, 0.86f, 0.92f, 1}},
        {"ExplorerBanners", "BasicShapeMaterial", "Color", {0.22f, 0.68f, 0.76f, 1}},
        {"WarbandGroundRings", "Marker", "Color", {1.0f, 0.74f, 0.16f, 1}},
        {"HostileGroundRings", "Marker", "Color", {0.95f, 0.1f, 0.06f, 1}},
        {"AttackReadyRings", "Marker", "Color", {0.2f, 1.0f, 0.24f, 1}},
        {"AttackImpactRing", "Marker", "Color", {1.0f, 0.1f, 0.04f, 1}},
        {"AttackTrace", "Marker", "Color", {1.0f, 0.72f, 0.18f, 1}},
        {"HealthBarBacks", "BasicShapeMaterial", "Color", {0.08f, 0.05f, 0.03f, 1}},
        {"HealthBarFills", "BasicShapeMaterial", "Color", {0.15f, 0.75f, 0.2f, 1}},
        {"HostileHealthBarFills", "BasicShapeMaterial", "Color", {0.82f, 0.16f, 0.1f, 1}},
        {"DefenseBarFills", "BasicShapeMaterial", "Color", {0.85f, 0.55f, 0.1f, 1}},
        {"RivalDefenseBarFills", "BasicShapeMaterial", "Color", {0.72f, 0.08f, 0.08f, 1}},
        {"PathPreview", "Marker", "Color", {0.28f, 0.62f, 1.0f, 1}},
        {"PathDestination", "Marker", "Color", {0.72f, 0.42f, 0.12f, 1}},
        {"StandingOrderDestination", "Marker", "Color", {0.76f, 0.46f, 0.14f, 1}},
        {"OwnTerritoryBorders", "BasicShapeMaterial", "Color", {0.66f, 0.39f, 0.11f, 1}},
        {"RememberedOwnTerritoryBorders", "BasicShapeMaterial", "Color", {0.28f, 0.18f, 0.08f, 1}},
        {"RivalTerritoryBorders", "BasicShapeMaterial", "Color", {0.58f, 0.055f, 0.035f, 1}},
        {"RememberedRivalTerritoryBorders", "BasicShapeMaterial", "Color", {0.24f, 0.035f, 0.025f, 1}},
        {"UnseenFog", "Cartography", "Color", {0.0159963f, 0.0331048f, 0.0466651f, 1}},
        {"ExploredFog", "Fog", "Tint", {0.3f, 0.27f, 0.21f, 1}},
        {"PersistentRiverCues", "Water", "DeepTint", {0.015f, 0.22f, 0.34f, 1}},
        {"PersistentRiverBanks", "LandV2", "Tint", {0.42f, 0.31f, 0.18f, 1}},
        {"Scenery_Dunes", "LandV2", "Tint", {0.66f, 0.53f, 0.32f, 1}},
        {"FarmRows", "BasicShapeMaterial", "Color", {0.43f, 0.31f, 0.08f, 1}},
        {"ClimateOverlay0", "BasicShapeMaterial", "Color", {1, 1, 1, 1}},
        {"ClimateOverlay4", "BasicShapeMaterial", "Color", {1, 1, 1, 1}},
    };
    for (const Row& row : rows) {
        const auto material = component(actor, row.component).material(0);
        ASSERT_NE(material, nullptr) << row.component;
        // Every row expects a parent, because the map writes its values into a material made from
        // the asset. The asset itself is const and can serve several components, each with its own
        // colour.
        ASSERT_NE(material->parent(), nullptr) << row.component;
        EXPECT_EQ(material->parent()->name(), row.parent) << row.component;
        // Reads only what was written on this material itself. If the map wrote nothing under that
        // name, at throws and the test fails, where a default taken from the parent could hide the
        // gap.
        EXPECT_EQ(material->ownParameters().vectors.at(row.parameter), row.value) << row.component;
    }
    EXPECT_EQ(component(actor, "LegacyTiles").material(0)->scalar("Roughness"), 0.72f);
    EXPECT_EQ(component(actor, "PersistentRiverCues").material(0)->ownParameters().vectors.at("ShallowTint"),
              (LinearRgba{0.08f, 0.55f, 0.66f, 1}));
    for (const char* land : {"LandTiles", "MountainTiles", "Biome_Snow"}) {
        // The same object, not an equal one: a value written to TerrainMaterial shows on all three
        // of these components.
        EXPECT_EQ(component(actor, land).material(0), actor.TerrainMaterial) << land;
    }
    const auto mountain = component(actor, "MountainRidge").material(0);
    EXPECT_EQ(mountain->parent()->name(), "Mountain");
    // The mountain meshes share in the same way, with one material made from Mountain.
    EXPECT_EQ(component(actor, "MountainRock").material(0), mountain);
    for (std::size_t i = 0; i < 5; ++i) {
        // Each material sits at the index that ends the component's name, so ClimateOverlay3 wears
        // entry 3.
        EXPECT_EQ(component(actor, "ClimateOverlay" + std::to_string(i)).material(0),
                  actor.ClimateOverlayMaterials[i]);
    }
}

TEST_F(HexMapActorWithArtTest, TheLandAndWaterMaterialsTakeTheGroundSetsAndTheWaterNormal) {
    const ArtFixture art(true);
    ATavroHexMapActor& actor = spawnAndBegin(art);
    struct Row {
        std::string parameter, texture;
    };
    // The sets are numbered Grass, Forest, Rock, Sand, Snow from 0. One row per set and one for
    // the water are enough to catch a swapped number.
    const std::vector<Row> terrain = {
        {"Set0Texture", "T_TavroGroundGrass_D"},  {"Set1Normal", "T_TavroGroundForest_N"},
        {"Set2Roughness", "T_TavroGroundRock_R"}, {"Set3Texture", "T_TavroGroundSand_D"},
        {"Set4Normal", "T_TavroGroundSnow_N"},    {"WaterNormal", "TFP_Water_N_1"}};
    ASSERT_NE(actor.TerrainMaterial, nullptr);
    // Five ground sets with three maps each, plus the water normal: 5 * 3 + 1 = 16.
    EXPECT_EQ(actor.TerrainMaterial->ownParameters().textures.size(), 16u);
    for (const Row& row : terrain) {
        EXPECT_EQ(actor.TerrainMaterial->texture(row.parameter)->name(), row.texture) << row.parameter;
    }
    const auto dunes = component(actor, "Scenery_Dunes").material(0);
    const auto banks = component(actor, "PersistentRiverBanks").material(0);
    // This land material holds one ground set, so its parameters carry no set number: sand for the
    // dunes, rock for the river banks.
    EXPECT_EQ(dunes->texture("LandNormal")->name(), "T_TavroGroundSand_N");
    EXPECT_EQ(banks->texture("LandTexture")->name(), "T_TavroGroundRock_D");
    for (const auto& land : {dunes, banks}) {
        EXPECT_EQ(land->ownParameters().scalars.at("TextureDetail"), 0.95f);
        // This is 1 / 240 to nine decimals. EXPECT_EQ allows no tolerance on floats, so the
        // literal has to give the same float as the actor's value.
        EXPECT_EQ(land->ownParameters().scalars.at("WorldTextureScale"), 0.004166667f);
        EXPECT_EQ(land->ownParameters().scalars.at("NormalStrength"), 0.55f);
    }
    for (const char* water : {"OceanTiles", "CoastTiles", "PersistentRiverCues"}) {
        const auto material = component(actor, water).material(0);
        // Both normal parameters take the one water texture.
        EXPECT_EQ(material->texture("WaterNormalA")->name(), "TFP_Water_N_1") << water;
        EXPECT_EQ(material->texture("WaterNormalB")->name(), "TFP_Water_N_1") << water;
    }
    EXPECT_EQ(actor.GetYieldIcon(0)->name(), "T_TavroYieldFood");
    EXPECT_EQ(actor.GetYieldIcon(1)->name(), "T_TavroYieldGold");
    EXPECT_EQ(actor.GetYieldIcon(2)->name(), "T_TavroYieldScience");
    // Icons exist for 0 to 2; 3, the first number past them, gives null.
    EXPECT_EQ(actor.GetYieldIcon(3), nullptr);
}

TEST_F(HexMapActorWithArtTest, EveryDynamicMaterialIsKeptInTheOrderItWasMade) {
    const ArtFixture art(false);
    ATavroHexMapActor& actor = spawnAndBegin(art);
    const std::string B = "BasicShapeMaterial", M = "Marker";
    // The order is that of making the materials, which differs from the component table. Both
    // waters come before the land here, though CoastTiles is listed after the mountains, and one
    // BasicShapeMaterial stands among the marker materials that run unbroken from
    // WarbandGroundRings to AttackTrace in the table. Components that share a material add one
    // entry between them, and models with their own paint add none, so 43 entries serve 67
    // components.
    const std::vector<std::string> expected = {
        "Cartography",
        "Water",
        "Water",
        "LandV3",
        "LandV2",
        "Mountain", // backdrop to mountains
        B,
        B,
        B,
        M,
        M,
        M,
        M,
        M,
        M,
        B,
        M,
        M,
        B,
        M,
        M,
        M,
        B,
        B,
        B,
        B,
        M,
        M,
        M,
        B,
        B,
        B,
        B, // markers, bars, borders
        "Cartography",
        "Fog",
        "Water",
        "LandV2",
        B, // fog, rivers, farms
        B,
        B,
        B,
        B,
        B, // climate overlays
    };
    std::vector<std::string> parents;
    for (const auto& material : actor.DynamicMaterials) {
        ASSERT_NE(material, nullptr);
        parents.push_back(material->parent()->name());
    }
    // The lists are compared whole, so a newly made material has to be entered above at its exact
    // place.
    EXPECT_EQ(parents, expected);
    // Without textures nothing is bound to the texture parameters.
    EXPECT_TRUE(actor.TerrainMaterial->ownParameters().textures.empty());
    EXPECT_TRUE(component(actor, "OceanTiles").material(0)->ownParameters().textures.empty());
}

// The art the game ships: every material takes the values the map writes, and every model component finds
// a stand-in of its own.
TEST_F(HexMapActorWithArtTest, TheShippedArtTakesEveryValueTheMapWrites) {
    platform::AssetRegistry shipped;
    platform::registerBuiltInAssets(shipped);
    ATavroHexMapActor& actor = world.spawnActor<ATavroHexMapActor>(platform::Transform::identity(), shipped);
    world.beginPlay();

    struct Row {
        std::string component, parameter;
    };
    // Only the arrival of a value under that name is checked here; the numbers themselves are
    // covered with ArtFixture above.
    const std::vector<Row> vectors = {
        {"CartographicBackdrop", "Color"}, {"OceanTiles", "DeepTint"},       {"CoastTiles", "ShallowTint"},
        {"LegacyTiles", "Color"},          {"SelectionMarker", "Color"},     {"UnseenFog", "Color"},
        {"ExploredFog", "Tint"},           {"PersistentRiverBanks", "Tint"}, {"Scenery_Dunes", "Tint"},
    };
    for (const Row& row : vectors) {
        // Asks for the override, since the map's values go to the material it sets on the
        // component and not to the mesh's own.
        const auto material = component(actor, row.component).overrideMaterial(0);
        ASSERT_NE(material, nullptr) << row.component;
        EXPECT_TRUE(material->ownParameters().vectors.contains(row.parameter)) << row.component;
    }
    EXPECT_TRUE(
        component(actor, "FarmRows").overrideMaterial(0)->ownParameters().scalars.contains("Roughness"));
    // The same 16 as with the dummy art, so none of the terrain's texture lookups misses in the
    // shipped set. The ocean below takes its two normals and the dunes three maps of one ground
    // set.
    EXPECT_EQ(actor.TerrainMaterial->ownParameters().textures.size(), 16u);
    EXPECT_EQ(component(actor, "OceanTiles").overrideMaterial(0)->ownParameters().textures.size(), 2u);
    EXPECT_EQ(component(actor, "Scenery_Dunes").overrideMaterial(0)->ownParameters().textures.size(), 3u);
    for (const char* model : {"SettlementMarkers", "PersianSettlementModels", "ExplorerMarkers",
                              "CivilianCanoes", "WarbandMarkers", "ArcherMarkers", "WarGalleyMarkers",
                              "SiegeShipMarkers", "Scenery_Woods", "Scenery_Jungle", "Scenery_Swamp",
                              "Scenery_Tundra", "Scenery_Dunes", "HealthBarBacks", "OwnTerritoryBorders"}) {
        // The hex is the fallback for every name in this list, so a different mesh means that the
        // asset was found.
        EXPECT_NE(component(actor, model).mesh(), actor.HexTileMesh) << model;
    }
}

} // namespace
} // namespace tavro::saga
