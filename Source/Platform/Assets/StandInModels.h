#pragma once

#include "Platform/Assets/MeshSketch.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace tavro::platform {

class AssetRegistry;
class StaticMesh;

// The models the map places, which the game ships no art for. Each stands on z = 0, centred on the
// origin; figures face +Y, which the map's marker yaw turns toward the camera, and boats lie along X.
enum class StandInModel : std::uint8_t {
    ScoutExpedition,
    ShieldWarband,
    FieldArchers,
    WarGalley,
    SiegeShip,
    GreekTown,
    PersianTown,
    DugoutExpedition,
    Woods,
    Jungle,
    Swamp,
    Tundra,
    Dunes,
};

inline constexpr StandInModel kEveryStandInModel[] = {StandInModel::ScoutExpedition,
                                                      StandInModel::ShieldWarband,
                                                      StandInModel::FieldArchers,
                                                      StandInModel::WarGalley,
                                                      StandInModel::SiegeShip,
                                                      StandInModel::GreekTown,
                                                      StandInModel::PersianTown,
                                                      StandInModel::DugoutExpedition,
                                                      StandInModel::Woods,
                                                      StandInModel::Jungle,
                                                      StandInModel::Swamp,
                                                      StandInModel::Tundra,
                                                      StandInModel::Dunes};

// The asset name, such as "SM_TavroWoods".
std::string_view standInModelName(StandInModel model);
std::shared_ptr<const StaticMesh> makeStandInModel(StandInModel model);
// Every stand-in model under "/Game/TavroSaga/WorldArt/Meshes/<name>.<name>".
void registerStandInModels(AssetRegistry& registry);

// The sketches of each family, in their own files.
void sketchScoutExpedition(MeshSketch& sketch);
void sketchShieldWarband(MeshSketch& sketch);
void sketchFieldArchers(MeshSketch& sketch);
void sketchWarGalley(MeshSketch& sketch);
void sketchSiegeShip(MeshSketch& sketch);
void sketchDugoutExpedition(MeshSketch& sketch);
void sketchGreekTown(MeshSketch& sketch);
void sketchPersianTown(MeshSketch& sketch);
void sketchWoods(MeshSketch& sketch);
void sketchJungle(MeshSketch& sketch);
void sketchSwamp(MeshSketch& sketch);
void sketchTundra(MeshSketch& sketch);
void sketchDunes(MeshSketch& sketch);

} // namespace tavro::platform
