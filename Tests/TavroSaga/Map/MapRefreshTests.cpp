/*
 * Drives the map actor's refresh with hand-built snapshots and reads the outcome from its
 * instanced components and public state. Most tests start from one fixed radius-2 world, refresh
 * it, change a single thing and refresh again, so the difference shows what that change rebuilds.
 * Terrain is kept while radius and knowledge stay the same, whereas markers start afresh on each
 * refresh. Attack and move events are passed next to the snapshot and affect trodden hexes and
 * held settlement owners. The last test repeats the tile counts on generated worlds.
 */
#include "TavroSaga/Map/TavroHexMapActor.h"

#include "TavroSaga/Units/TavroUnitPresentationComponent.h"

#include "MapActorFixture.h"
#include "MapSnapshotFixtures.h"

#include "Commands/Command.h"
#include "State/SimulationState.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Assets/BuiltInAssets.h"
#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/Scene/Material.h"
#include "Platform/Scene/TextComponent.h"
#include "Platform/World/World.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using namespace test;
using platform::InstancedMeshComponent;
using Event = presentation_v9::PresentationEvent;

// Every instance of every instanced component, flattened: transforms, then custom floats.
using ComponentState = std::map<std::string, std::vector<double>>;

// Flattens the actor into plain numbers so that two moments can be compared exactly, without
// tolerance.
ComponentState captureComponents(const ATavroHexMapActor& actor) {
    ComponentState state;
    for (const auto& component : actor.components()) {
        const auto* instanced = dynamic_cast<const InstancedMeshComponent*>(component.get());
        if (!instanced) {
            continue;
        }
        // Looking the name up creates its entry, so a component without instances is still
        // recorded, as an empty list. The comparison below relies on both states having the same
        // names.
        std::vector<double>& values = state[instanced->name()];
        for (const platform::Transform& t : instanced->instanceTransforms()) {
            values.insert(values.end(), {t.location.x, t.location.y, t.location.z, t.rotation.x, t.rotation.y,
                                         t.rotation.z, t.rotation.w, t.scale.x, t.scale.y, t.scale.z});
        }
        const auto data = instanced->allCustomData();
        values.insert(values.end(), data.begin(), data.end());
    }
    return state;
}

// Names the components whose numbers changed between two captures of the same actor. Both must
// hold the same names: at() throws for one missing from b, and a name found only in b would go
// unreported.
std::set<std::string> differingComponents(const ComponentState& a, const ComponentState& b) {
    std::set<std::string> names;
    for (const auto& [name, values] : a) {
        if (b.at(name) != values) {
            names.insert(name);
        }
    }
    return names;
}

// A radius-2 world, tile by tile (the other eight hexes are unknown):
//   (0,0) grassland, a town     (1,0) shallow sea    (2,0) deep sea       (-1,0) wooded hill
//   (0,1) desert, remembered    (-1,1) steppe        (1,-1) grassy hill, remembered, gold
//   (0,-1) desert mountain      (1,1) farmed grassland with food           (2,-1) a legacy tile
//   (2,-2) jungle
Snapshot radiusTwoWorld() {
    // Builds the 19 hexes as unknown first, then overwrites eleven of them in place. That keeps
    // the tile order row by row, r before q, which other tests depend on: tiles[0] is (0, -2), and
    // (1, -1) comes before (0, 0).
    Snapshot snapshot;
    snapshot.mapRadius = 2;
    snapshot.playerPolity = 1;
    for (std::int32_t r = -2; r <= 2; ++r) {
        for (std::int32_t q = -2; q <= 2; ++q) {
            if (std::abs(q + r) <= 2) {
                snapshot.tiles.push_back(unknownTile({q, r}));
            }
        }
    }
    // Replaces the tile with the same hex and keeps its position. A hex outside the radius matches
    // nothing and is dropped silently.
    auto set = [&snapshot](const Tile& tile) {
        for (Tile& slot : snapshot.tiles) {
            if (slot.hex == tile.hex) {
                slot = tile;
            }
        }
    };
    set(landTile({0, 0}, 0.5, kGrassland));
    set(seaTile({1, 0}, -0.3));
    set(seaTile({2, 0}, -0.6));
    set(landTile({-1, 0}, 0.6, kWoods));
    set(landTile({0, 1}, 0.25, kDesert, 1));
    set(landTile({-1, 1}, 0.4, kSteppe));
    Tile hill = landTile({1, -1}, 0.6, kGrassland, 1);
    hill.gold = 3;
    set(hill);
    set(landTile({0, -1}, 0.8, kDesert));
    Tile farm = landTile({1, 1}, 0.3, kGrassland);
    farm.farm = 1;
    farm.food = 2;
    set(farm);
    // Apart from hex and visibility, this tile keeps its default values, and that is what sends it
    // to the legacy component.
    Tile legacy;
    legacy.hex = {2, -1};
    legacy.visibility = 2;
    set(legacy);
    set(landTile({2, -2}, 0.4, kJungle));
    presentation_v9::PresentationSettlement town;
    town.id = 5;
    town.location = {0, 0};
    // The owner equals playerPolity, so this is the player's own town; the attack tests compare
    // shown owners with this 1.
    town.owner = 1;
    town.owned = 1;
    snapshot.settlements.push_back(town);
    return snapshot;
}

class MapRefreshTest : public ::testing::Test, protected MapActorFixture {
protected:
    InstancedMeshComponent& component(const std::string& name) {
        return *dynamic_cast<InstancedMeshComponent*>(actor.findComponent(name));
    }
    std::size_t count(const std::string& name) { return component(name).instanceCount(); }
    // Puts the arguments tests vary most first. The defaults mean normal mode, no events and no
    // forced rebuild, which leaves the actor to decide what to lay again.
    void refresh(const Snapshot& snapshot, std::uint8_t mode = 0, const std::vector<Event>* events = nullptr,
                 bool full = false) {
        actor.RefreshFromSnapshot(snapshot, full, mode, events);
    }
};

TEST_F(MapRefreshTest, EachKnownTileIsOneColumnOnTheComponentOfItsClassAndEachUnknownOneIsFog) {
    refresh(radiusTwoWorld());
    // The terrain rows add up to the eleven known tiles, and the eight unknown ones are fog, 19 in
    // all. Hills and mountains are split off by height: the desert tile at 0.8 counts as a
    // mountain, not as desert. The two remembered tiles add nothing to ExploredFog.
    const std::map<std::string, std::size_t> expected = {
        {"LandTiles", 2},     {"SteppeTiles", 1},     {"DesertTiles", 1},     {"HillTiles", 1},
        {"MountainTiles", 1}, {"CoastTiles", 1},      {"OceanTiles", 1},      {"Biome_Woods", 1},
        {"Biome_Jungle", 1},  {"Biome_Swamp", 0},     {"Biome_Tundra", 0},    {"Biome_Snow", 0},
        {"LegacyTiles", 1},   {"UnseenFog", 8},       {"ExploredFog", 0},     {"FarmRows", 1},
        {"Scenery_Woods", 1}, {"Scenery_Jungle", 1},  {"Scenery_Swamp", 0},   {"Scenery_Tundra", 0},
        {"Scenery_Dunes", 1}, {"ClimateOverlay0", 0}, {"ClimateOverlay2", 0},
    };
    for (const auto& [name, instances] : expected) {
        EXPECT_EQ(count(name), instances) << name;
    }
    EXPECT_EQ(actor.TileHeights.size(), 19u);
    EXPECT_EQ(actor.TileVisibility.size(), 19u);
    EXPECT_EQ(actor.TileVisibility.at({0, 1}), 1);
    EXPECT_EQ(actor.TileVisibility.at({0, 0}), 2);
    EXPECT_EQ(actor.TileVisibility.at({-2, 2}), 0);
    // Land height is 80 times the elevation: 0.3 gives 24 here, and the town's 0.5 gives the 40
    // used in the next test.
    EXPECT_FLOAT_EQ(actor.GetTileHeight({1, 1}), 24.0f);
    EXPECT_EQ(actor.LastMapRadius, 2u);
    // The town's hex is cleared so that relief does not rise through it.
    EXPECT_EQ(actor.ReliefClearingHexes, (HexSet{{0, 0}}));
}

TEST_F(MapRefreshTest, TileInstancesCarryTheirColumnsAndShadingRecords) {
    refresh(radiusTwoWorld());
    // The shallow sea at (1,0): the deep sea at direction 0, the legacy tile at 1, land on the other sides
    // (remembered at 2 and 4).
    const std::vector<float> coast = {0.7f,  1.0f,      0.55f,     0.7f,      0.7f,      0.7f,    0.7f,
                                      0.55f, 1,         1,         1,         1,         1,       0,
                                      1.0f,  2.56f / 3, 2.56f / 3, 2.56f / 3, 1.56f / 3, 2.0f / 3};
    // The record opens with the water level, 1 plus the elevation: -0.3 gives 0.7. The 0.55 at
    // corners touching the deep sea is the mean of 0.7 and that tile's 0.4.
    const auto data = component("CoastTiles").customData(0);
    ASSERT_EQ(data.size(), coast.size());
    for (std::size_t i = 0; i < coast.size(); ++i) {
        EXPECT_NEAR(data[i], coast[i], 1e-6) << i;
    }
    const auto deep = component("OceanTiles").customData(0);
    EXPECT_NEAR(deep[0], 0.4f, 1e-6);

    const auto town = component("LandTiles").customData(0);
    ASSERT_EQ(town.size(), 54u);
    const std::vector<float> own = {0.5f, 1.0f, 0.40f, 0.47f, 0.26f, 0.0f};
    for (std::size_t i = 0; i < own.size(); ++i) {
        EXPECT_FLOAT_EQ(town[i], own[i]) << i;
    }
    EXPECT_EQ(town[30], 1.0f); // corner 0 faces the sea
    // This is the neighbouring sea's own 0.7, so the land tile's shading knows the water it
    // borders.
    EXPECT_NEAR(town[36], 0.7f, 1e-6);
    EXPECT_FLOAT_EQ(town[48], 19.2f);
    const platform::Transform column = *component("LandTiles").instanceTransform(0);
    EXPECT_EQ(column.location, (platform::Vector3{0.0, 0.0, -128.0}));
    // The column starts at -128 and reaches 19.2 above the tile height of 40, a span of 187.2. The
    // 19.2 is the same value the record holds at index 48, so the two must change together.
    EXPECT_FLOAT_EQ(static_cast<float>(column.scale.z), (40.0f + 19.2f + 128.0f) * 6.25f);
    EXPECT_EQ(component("LegacyTiles").instanceTransform(0)->scale, (platform::Vector3{100.0, 100.0, 120.0}));
    // Legacy tiles use no shading record, which is why theirs must be empty.
    EXPECT_TRUE(component("LegacyTiles").customData(0).empty());

    const auto dunes = component("Scenery_Dunes").customData(0);
    // Two floats, the desert tile's elevation 0.25 and the brightness 0.56 of a remembered tile.
    // The woods are in view and carry a single 1.0.
    ASSERT_EQ(dunes.size(), 2u);
    EXPECT_NEAR(dunes[0], 0.25f, 1e-6);
    EXPECT_FLOAT_EQ(dunes[1], 0.56f);
    EXPECT_EQ(std::vector<float>(component("Scenery_Woods").customData(0).begin(),
                                 component("Scenery_Woods").customData(0).end()),
              std::vector<float>{1.0f});

    const platform::Transform farm = *component("FarmRows").instanceTransform(0);
    // Hex (1, 1) lies at x = 173.205 * (q + r / 2) = 259.81 and y = 150 * r = 150. The rows sit 18
    // above the tile height of 24.
    EXPECT_NEAR(farm.location.x, 259.8076211353316, 1e-9);
    EXPECT_EQ(farm.location.y, 150.0);
    EXPECT_FLOAT_EQ(static_cast<float>(farm.location.z), 42.0f);
    EXPECT_EQ(farm.scale, (platform::Vector3{42.0, 42.0, 20.0}));
    // Fog follows tile order as well, so instance 0 is (0, -2): x is -173.2 and y is -300.
    const platform::Transform fog = *component("UnseenFog").instanceTransform(0);
    EXPECT_EQ(fog.location, (platform::Vector3{-173.20508075688772, -300.0, 0.0}));
    EXPECT_EQ(fog.scale, (platform::Vector3{100.0, 100.0, 120.0}));
}

TEST_F(MapRefreshTest, YieldEntriesListProducingTilesAndTownsInSnapshotOrder) {
    refresh(radiusTwoWorld());
    ASSERT_EQ(actor.TileYieldEntries.size(), 3u);
    // The hill comes first because its row r = -1 precedes the town's row 0. It is remembered, so
    // its yields are dimmed to 0.56, and without a settlement it has no banner anchor.
    const FTavroYieldOverlayTile& hill = actor.TileYieldEntries[0];
    EXPECT_EQ(hill.Hex, (HexCoord{1, -1}));
    EXPECT_EQ(hill.Gold, 3u);
    EXPECT_FLOAT_EQ(hill.Brightness, 0.56f);
    EXPECT_EQ(hill.bHasAnchor, 0);
    // The town is listed although the test gives its tile no yield, because a settlement needs the
    // entry too; its anchor lies well above the centre, 174.2 against 78.
    const FTavroYieldOverlayTile& town = actor.TileYieldEntries[1];
    EXPECT_EQ(town.Hex, (HexCoord{0, 0}));
    EXPECT_FLOAT_EQ(static_cast<float>(town.Centre.z), 78.0f);
    EXPECT_EQ(town.bHasAnchor, 1);
    EXPECT_FLOAT_EQ(static_cast<float>(town.BannerAnchor.z), 174.2f);
    EXPECT_EQ(actor.TileYieldEntries[2].Food, 2u);
}

TEST_F(MapRefreshTest, ASecondRefreshOfTheSameSnapshotRebuildsNoTerrainAndGivesTheSameInstances) {
    const Snapshot snapshot = radiusTwoWorld();
    refresh(snapshot);
    const ComponentState first = captureComponents(actor);
    // Remembered as a number because equal instances alone would not show that the mountains had
    // been built twice.
    const std::int32_t mountainBuilds = actor.MountainBuildCounter;
    refresh(snapshot);
    EXPECT_EQ(captureComponents(actor), first);
    EXPECT_EQ(actor.MountainBuildCounter, mountainBuilds);
    // A column added behind the refresh's back survives only while the terrain is left alone.
    component("LegacyTiles").addInstance(platform::Transform::identity());
    refresh(snapshot);
    EXPECT_EQ(count("LegacyTiles"), 2u);
    // The forced refresh lays the terrain from nothing, so the extra column is gone and the state
    // equals the first capture again.
    refresh(snapshot, 0, nullptr, true);
    EXPECT_EQ(captureComponents(actor), first);
}

TEST_F(MapRefreshTest, ARadiusOrKnowledgeChangeRebuildsTheTerrain) {
    Snapshot snapshot = radiusTwoWorld();
    refresh(snapshot);
    component("LegacyTiles").addInstance(platform::Transform::identity());
    // The tile list is untouched, so the radius alone has to trigger the rebuild that removes the
    // planted column.
    snapshot.mapRadius = 3;
    refresh(snapshot);
    EXPECT_EQ(count("LegacyTiles"), 1u);
    EXPECT_EQ(actor.LastMapRadius, 3u);

    component("LegacyTiles").addInstance(platform::Transform::identity());
    // One unknown tile becomes remembered: the terrain is laid again and fog drops from eight to
    // seven.
    snapshot.tiles[0] = landTile(snapshot.tiles[0].hex, 0.5, kGrassland, 1);
    refresh(snapshot);
    EXPECT_EQ(count("LegacyTiles"), 1u);
    EXPECT_EQ(count("UnseenFog"), 7u);
}

TEST_F(MapRefreshTest, AMapModeSwitchChangesOnlyTheOverlaysYieldsSceneryAndReliefBlend) {
    const Snapshot snapshot = radiusTwoWorld();
    refresh(snapshot);
    const ComponentState normal = captureComponents(actor);
    ASSERT_TRUE(actor.TerrainMaterial);
    EXPECT_EQ(actor.TerrainMaterial->scalar("ReliefBlend"), 1.0f);

    refresh(snapshot, 2);
    // An exact set: a terrain, marker or fog component that changed with the mode would show up
    // here as an extra name. ClimateOverlay1 and 3 are absent because no tile falls into those
    // classes.
    EXPECT_EQ(differingComponents(normal, captureComponents(actor)),
              (std::set<std::string>{"ClimateOverlay0", "ClimateOverlay2", "ClimateOverlay4", "FarmRows",
                                     "Scenery_Dunes", "Scenery_Jungle", "Scenery_Woods"}));
    // Temperature 0.5 on all explored tiles but the jungle's 0.8 and the legacy tile's 0.
    EXPECT_EQ(count("ClimateOverlay0"), 1u);
    // Eleven known tiles less the jungle and the legacy tile leave nine, so the two sea tiles are
    // coloured as well.
    EXPECT_EQ(count("ClimateOverlay2"), 9u);
    EXPECT_EQ(count("ClimateOverlay4"), 1u);
    EXPECT_TRUE(actor.TileYieldEntries.empty());
    EXPECT_EQ(actor.CurrentMapMode, 2);
    EXPECT_EQ(actor.TerrainMaterial->scalar("ReliefBlend"), 0.0f);
    const platform::Transform overlay = *component("ClimateOverlay2").instanceTransform(0);
    // At 82 against the tile's 100, the overlay leaves a rim of terrain visible around each hex.
    EXPECT_EQ(overlay.scale, (platform::Vector3{82.0, 82.0, 2.0}));

    refresh(snapshot, 0);
    // Going back must restore the exact first state, including the farm rows and scenery that the
    // mode had emptied.
    EXPECT_EQ(captureComponents(actor), normal);
    EXPECT_EQ(actor.TileYieldEntries.size(), 3u);
    EXPECT_EQ(actor.TerrainMaterial->scalar("ReliefBlend"), 1.0f);
}

TEST_F(MapRefreshTest, EveryOverlayModeHidesYieldsFarmsAndScenery) {
    const Snapshot snapshot = radiusTwoWorld();
    for (std::uint8_t mode : {1, 2, 3}) {
        // Returning to normal mode before each pass brings yields and scenery back; otherwise the
        // second and third modes would pass on what the first had already emptied.
        refresh(snapshot);
        ASSERT_FALSE(actor.TileYieldEntries.empty()) << int(mode);
        refresh(snapshot, mode);
        EXPECT_TRUE(actor.TileYieldEntries.empty()) << int(mode);
        for (const char* name : {"FarmRows", "Scenery_Woods", "Scenery_Jungle", "Scenery_Swamp",
                                 "Scenery_Tundra", "Scenery_Dunes"}) {
            EXPECT_EQ(count(name), 0u) << name << " in mode " << int(mode);
        }
        EXPECT_EQ(actor.CurrentMapMode, mode);
    }
}

TEST_F(MapRefreshTest, MountainsAreRebuiltOnlyWithTheTerrainOrAClearingThatReachesThem) {
    Snapshot snapshot = radiusTwoWorld();
    refresh(snapshot);
    EXPECT_EQ(actor.MountainBuildCounter, 1);
    refresh(snapshot);
    // Changing to mode 3 hides scenery but leaves the mountain meshes as they are, so the counter
    // stays at 1.
    refresh(snapshot, 3);
    EXPECT_EQ(actor.MountainBuildCounter, 1);
    presentation_v9::PresentationUnit unit;
    unit.id = 40;
    // Two rows below the mountain at (0, -1): its clearing flattens nothing of the range.
    unit.location = {-1, 1};
    snapshot.units.push_back(unit);
    refresh(snapshot, 3);
    EXPECT_EQ(actor.MountainBuildCounter, 1);
    EXPECT_TRUE(actor.ReliefClearingHexes.contains(unit.location));
    unit.id = 41;
    // Hex (-1, 0) touches the mountain at (0, -1), so this clearing cuts into the range and forces
    // a second build. The first unit is still in the list, since push_back copied it before the
    // variable was changed.
    unit.location = {-1, 0};
    snapshot.units.push_back(unit);
    refresh(snapshot, 3);
    EXPECT_EQ(actor.MountainBuildCounter, 2);
    // A full refresh lays the terrain again; the mountains around it are as they were and keep their meshes.
    refresh(snapshot, 3, nullptr, true);
    EXPECT_EQ(actor.MountainBuildCounter, 2);
    EXPECT_EQ(actor.MountainRock->instanceCount(), 1u);
    EXPECT_EQ(actor.MountainRock->mesh(), actor.MountainRockMesh);
}

TEST_F(MapRefreshTest, OccupiedAndTroddenHexesGetNoSceneryAndAreClearedForTheRelief) {
    Snapshot snapshot = radiusTwoWorld();
    presentation_v9::PresentationUnit unit;
    unit.id = 40;
    unit.location = {-1, 0};
    snapshot.units.push_back(unit);
    presentation_v9::PresentationExplorer hidden;
    hidden.id = 41;
    hidden.location = {-2, 2}; // unknown: not in view, so not occupied
    snapshot.explorers.push_back(hidden);
    // Set before the refresh, so the test also shows that trodden hexes outlive it; the dunes at
    // (0, 1) then disappear although nobody stands there.
    actor.TroddenHexes.insert({0, 1});
    refresh(snapshot);
    EXPECT_EQ(count("Scenery_Woods"), 0u);
    EXPECT_EQ(count("Scenery_Dunes"), 0u);
    EXPECT_EQ(count("Scenery_Jungle"), 1u);
    // Town, unit and trodden hex are joined. The explorer's (-2, 2) is missing because occupation
    // counts only where the tile is in view.
    EXPECT_EQ(actor.ReliefClearingHexes, (HexSet{{0, 0}, {-1, 0}, {0, 1}}));
}

TEST_F(MapRefreshTest, EveryRefreshStartsTheMarkersAfreshAndLivingVisualsReplaceTheKindMarkers) {
    const std::vector<std::string> markers = {
        "SettlementMarkers",  "PersianSettlementModels", "SettlementBanners",   "RivalSettlementBanners",
        "ExplorerMarkers",    "CivilianCanoes",          "ExplorerGroundRings", "ExplorerBanners",
        "WarbandMarkers",     "ArcherMarkers",           "WarGalleyMarkers",    "SiegeShipMarkers",
        "WarbandGroundRings", "HostileGroundRings",      "AttackReadyRings",    "AttackImpactRing",
        "AttackTrace",        "HealthBarBacks",          "HealthBarFills",      "HostileHealthBarFills",
        "DefenseBarFills",    "RivalDefenseBarFills"};
    // Plants one stray instance in each marker component, so a list the refresh forgot to clear
    // would still count 1.
    for (const std::string& name : markers) {
        component(name).addInstance(platform::Transform::identity());
    }
    actor.SettlementHexes.insert({0, 0});
    actor.UnitTransforms[3] = platform::Transform::identity();
    actor.CombatDamageBadge->setText("-3");
    actor.CombatDamageBadge->setVisibility(true);
    // Nothing on the map, so nothing the refresh places hides what it cleared.
    Snapshot empty = radiusTwoWorld();
    empty.settlements.clear();
    empty.explorers.clear();
    empty.units.clear();
    refresh(empty);
    for (const std::string& name : markers) {
        EXPECT_EQ(count(name), 0u) << name;
    }
    // The stand-in rigs of every kind are shipped, so their living visuals stand in for the markers.
    for (const char* name :
         {"ExplorerMarkers", "WarbandMarkers", "ArcherMarkers", "WarGalleyMarkers", "SiegeShipMarkers"}) {
        EXPECT_FALSE(component(name).isVisible()) << name;
    }
    EXPECT_TRUE(actor.SettlementHexes.empty());
    EXPECT_TRUE(actor.UnitTransforms.empty());
    EXPECT_FALSE(actor.CombatDamageBadge->isVisible());
    EXPECT_EQ(actor.CombatDamageBadge->text(), "");
}

TEST_F(MapRefreshTest, AnEmptySnapshotGivesAnEmptyMap) {
    refresh(radiusTwoWorld());
    refresh(Snapshot{});
    for (const auto& [name, values] : captureComponents(actor)) {
        // The backdrop is left out because it does not depend on tiles and may keep its instance
        // on an empty map.
        if (name != "CartographicBackdrop") {
            EXPECT_TRUE(values.empty()) << name;
        }
    }
    EXPECT_TRUE(actor.TileHeights.empty());
    EXPECT_TRUE(actor.TileYieldEntries.empty());
}

TEST_F(MapRefreshTest, AnAttackOnAShownSettlementThatChangedHandsHoldsItUntilItsImpact) {
    Snapshot snapshot = radiusTwoWorld();
    refresh(snapshot);
    // Overwritten after the first refresh, so the next one sees owner 0 on screen and owner 1 in
    // the snapshot, a change of hands that the attack can hold back.
    actor.ShownSettlementOwners[5] = 0; // shown as the rival's, now the player's
    presentation_v9::PresentationAttackResolved attack;
    attack.sequence = 77;
    attack.targetSettlement = 5;
    attack.targetHex = {0, 0};
    presentation_v9::PresentationAttackResolved unknownTown = attack;
    unknownTown.sequence = 78;
    unknownTown.targetSettlement = 9;
    unknownTown.targetHex = {0, 1}; // remembered: not trodden
    const std::vector<Event> events = {attack, unknownTown};
    refresh(snapshot, 0, &events);
    // The hold maps settlement 5 to the attack's sequence 77. Settlement 9 was never shown, so
    // attack 78 holds nothing.
    EXPECT_EQ(actor.HeldSettlementOwners, (std::unordered_map<std::uint64_t, std::uint64_t>{{5, 77}}));
    // The fight treads its target hex only where that is in view, so the remembered (0, 1) stays
    // untouched.
    EXPECT_EQ(actor.TroddenHexes, (HexSet{{0, 0}}));

    // An impact frees only the settlement held under the same sequence. Number 78 matches none and
    // must not ask for a rebuild; 77 does both.
    actor.HandleAttackImpact(78);
    EXPECT_FALSE(actor.NeedsRebuild);
    EXPECT_EQ(actor.HeldSettlementOwners.size(), 1u);
    actor.HandleAttackImpact(77);
    EXPECT_TRUE(actor.NeedsRebuild);
    EXPECT_TRUE(actor.HeldSettlementOwners.empty());
}

TEST_F(MapRefreshTest, AnAttackOnASettlementThatKeptItsOwnerHoldsNothing) {
    Snapshot snapshot = radiusTwoWorld();
    // Shown owner and snapshot owner are both 1, so there is no change to delay and the settlement
    // need not wait for the impact.
    actor.ShownSettlementOwners[5] = 1;
    presentation_v9::PresentationAttackResolved attack;
    attack.sequence = 77;
    attack.targetSettlement = 5;
    const std::vector<Event> events = {attack};
    refresh(snapshot, 0, &events);
    EXPECT_TRUE(actor.HeldSettlementOwners.empty());
}

TEST_F(MapRefreshTest, TheRefreshBindsTheImpactHandlerToTheUnitPresentation) {
    // The hold is planted first and must survive a refresh without events; calling the handler
    // with 12 then reaches the actor, which shows by NeedsRebuild that the binding works.
    actor.HeldSettlementOwners[5] = 12;
    refresh(radiusTwoWorld());
    const auto& handler = actor.LivingUnitPresentation->GetAttackImpactHandler();
    ASSERT_TRUE(handler);
    handler(12);
    EXPECT_TRUE(actor.NeedsRebuild);
}

TEST_F(MapRefreshTest, AMoveOfAnEntityWithoutAVisualTreadsNothing) {
    presentation_v9::PresentationUnitMoved move;
    // Unit 40 is not in the snapshot, so no visual walks the path. The step's hex (1, 1) is in
    // view, which leaves the missing visual as the reason nothing is trodden.
    move.unit = 40;
    move.owner = 1;
    move.from = {0, 0};
    PresentationRouteStep step;
    step.hex = {1, 1};
    move.path = {step};
    const std::vector<Event> events = {move};
    refresh(radiusTwoWorld(), 0, &events);
    EXPECT_TRUE(actor.TroddenHexes.empty());
}

TEST_F(MapRefreshTest, TheSnapshotIsKeptAsASharedCopy) {
    Snapshot snapshot = radiusTwoWorld();
    refresh(snapshot);
    ASSERT_TRUE(actor.LastSnapshot);
    EXPECT_EQ(*actor.LastSnapshot, snapshot);
    // Holding the first copy keeps it alive, so the second refresh cannot reuse its address and
    // the pointer comparison is meaningful.
    const auto kept = actor.LastSnapshot;
    refresh(snapshot);
    EXPECT_NE(actor.LastSnapshot, kept);
}

// A new campaign on a small generated world, as its player sees it.
Snapshot generatedCampaign(std::int32_t radius) {
    SimulationState state(909);
    const MatchRules rules{3, 150, 1, 1, 1, 22};
    // The world has to exist before the match can be set up in it. Failures use EXPECT here
    // because gtest's ASSERT macros cannot return from a function with a return value.
    EXPECT_FALSE(state.applyCommand({kBootstrapIssuer, GenerateWorldPayload{radius, 909, 2}}).rejection);
    const auto setup = state.applyCommand({1, SetupMatchPayload{1, CivilizationKind::Greece, 2, rules}});
    EXPECT_FALSE(setup.rejection) << (setup.rejection ? setup.rejection->message : "");
    Snapshot snapshot;
    EXPECT_EQ(presentation_v9::buildPresentationSnapshot(state, state.polities().front().id, snapshot),
              PresentationBuildStatus::Built);
    return snapshot;
}

TEST_F(MapRefreshTest, AGeneratedCampaignShowsEachKnownTileOnceAndFogsTheRest) {
    for (std::int32_t radius : {2, 3, 4}) {
        const Snapshot snapshot = generatedCampaign(radius);
        // A hex map of radius r has 3r(r + 1) + 1 tiles: 19, 37 and 61 for these radii.
        ASSERT_EQ(snapshot.tiles.size(), static_cast<std::size_t>(3 * radius * (radius + 1) + 1));
        // The same actor serves all three worlds, so leftovers from a smaller one would upset the
        // counts of the next.
        refresh(snapshot);
        std::size_t known = 0;
        std::size_t sea = 0;
        for (const Tile& tile : snapshot.tiles) {
            known += tile.visibility != 0 ? 1 : 0;
            sea += tile.visibility != 0 && tile.terrainClass == kTerrainOcean ? 1 : 0;
        }
        std::size_t columns = 0;
        for (const char* name :
             {"LandTiles", "SteppeTiles", "DesertTiles", "HillTiles", "MountainTiles", "Biome_Woods",
              "Biome_Jungle", "Biome_Swamp", "Biome_Tundra", "Biome_Snow"}) {
            columns += count(name);
        }
        // Guards the sums below, which would also hold if the player knew no tile at all.
        EXPECT_GT(known, 0u) << radius;
        // Each known tile must be counted once among land, sea and legacy columns. A tile without
        // a component makes the sum too small, one laid twice makes it too large.
        EXPECT_EQ(columns + count("OceanTiles") + count("CoastTiles") + count("LegacyTiles"), known)
            << radius;
        EXPECT_EQ(count("OceanTiles") + count("CoastTiles"), sea) << radius;
        EXPECT_EQ(count("UnseenFog"), snapshot.tiles.size() - known) << radius;
        EXPECT_EQ(actor.TileVisibility.size(), snapshot.tiles.size()) << radius;
    }
}

} // namespace
} // namespace tavro::saga
