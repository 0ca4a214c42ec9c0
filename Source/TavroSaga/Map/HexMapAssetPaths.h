#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tavro::saga {

// Where the map finds its art. An asset that is not there leaves its member empty and the map carries on
// with its own runtime meshes and the default materials.
inline constexpr std::string_view kBaseShapeMaterialPath =
    "/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial";
inline constexpr std::string_view kLandMaterialV2Path =
    "/Game/TavroSaga/WorldArt/Materials/M_TavroWorldLandV2.M_TavroWorldLandV2";
inline constexpr std::string_view kLandMaterialV3Path =
    "/Game/TavroSaga/WorldArt/Materials/M_TavroWorldLandV3.M_TavroWorldLandV3";
inline constexpr std::string_view kWaterMaterialPath =
    "/Game/TavroSaga/WorldArt/Materials/M_TavroWorldWaterV3.M_TavroWorldWaterV3";
inline constexpr std::string_view kMountainMaterialPath =
    "/Game/TavroSaga/WorldArt/Materials/M_TavroMountainGeologyV7.M_TavroMountainGeologyV7";
inline constexpr std::string_view kFogMaterialPath = "/Game/TavroSaga/Materials/M_TavroFog.M_TavroFog";
inline constexpr std::string_view kCartographyMaterialPath =
    "/Game/TavroSaga/Materials/M_TavroCartography.M_TavroCartography";
inline constexpr std::string_view kMarkerMaterialPath =
    "/Game/TavroSaga/Materials/M_TavroMarker.M_TavroMarker";
inline constexpr std::string_view kScoutPartyMaterialPath =
    "/Game/TavroSaga/Materials/M_TavroScoutParty.M_TavroScoutParty";
inline constexpr std::string_view kWarbandMaterialPath =
    "/Game/TavroSaga/Materials/M_TavroWarband.M_TavroWarband";

inline constexpr std::string_view kYieldFoodIconPath =
    "/Game/TavroSaga/Textures/T_TavroYieldFood.T_TavroYieldFood";
inline constexpr std::string_view kYieldGoldIconPath =
    "/Game/TavroSaga/Textures/T_TavroYieldGold.T_TavroYieldGold";
inline constexpr std::string_view kYieldScienceIconPath =
    "/Game/TavroSaga/Textures/T_TavroYieldScience.T_TavroYieldScience";
inline constexpr std::string_view kWaterNormalTexturePath =
    "/Game/Licensed/ToonFarmPack/Textures/TFP_Water_N_1.TFP_Water_N_1";
inline constexpr std::string_view kPlaneMeshPath = "/Engine/BasicShapes/Plane.Plane";

// The three maps of each ground set: diffuse, normal, roughness.
inline constexpr std::array<std::string_view, 3> kGroundMapNames = {"D", "N", "R"};
inline constexpr std::size_t kGroundTextureCount = 15;
// Ground textures are kept set after set: the three maps of set 0, then of set 1, ...
constexpr std::size_t GroundTextureIndex(std::size_t set, std::size_t map) {
    return kGroundMapNames.size() * set + map;
}

// Unit and town models; entry 2 is the archers, 3 and 4 the ships, 5 the Greek town.
inline constexpr std::array<std::string_view, 7> kUnitModelMeshNames = {
    "SM_TavroScoutExpedition", "SM_TavroShieldWarband", "SM_TavroFieldArchers", "SM_TavroWarGalley",
    "SM_TavroSiegeShip",       "SM_TavroGreekTown",     "SM_TavroPersianTown"};
inline constexpr std::size_t kArcherModelIndex = 2;
inline constexpr std::size_t kWarGalleyModelIndex = 3;
inline constexpr std::size_t kSiegeShipModelIndex = 4;
inline constexpr std::size_t kGreekTownModelIndex = 5;
inline constexpr std::size_t kPersianTownModelIndex = 6;
inline constexpr std::string_view kCanoeMeshName = "SM_TavroDugoutExpedition";
inline constexpr std::array<std::string_view, 5> kSceneryMeshNames = {
    "SM_TavroWoods", "SM_TavroJungle", "SM_TavroSwamp", "SM_TavroTundra", "SM_TavroDunes"};

// "/Game/TavroSaga/WorldArt/Meshes/<name>.<name>"
std::string WorldArtMeshPath(std::string_view meshName);
// The ground texture of a set (Grass .. Snow) and map (D, N, R): "T_TavroGround<set>_<map>" under
// "/Game/TavroSaga/WorldArt/Textures/Ground/".
std::string GroundTexturePath(std::string_view setName, std::string_view mapName);

} // namespace tavro::saga
