/*
 * Turns each StandInModel value into a named static mesh and registers all of them under one
 * folder. A table pairs every name with its sketch function; makeStandInModel runs that function
 * on a fresh MeshSketch and wraps the result with the default material.
 */
#include "Platform/Assets/StandInModels.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Scene/DefaultMaterials.h"
#include "Platform/Scene/StaticMesh.h"

#include <string>

namespace tavro::platform {
namespace {

constexpr std::string_view kMeshFolder = "/Game/TavroSaga/WorldArt/Meshes";

struct ModelEntry {
    std::string_view name;
    void (*sketch)(MeshSketch&);
};

// In the order of StandInModel.
constexpr ModelEntry kModels[] = {
    {"SM_TavroScoutExpedition", sketchScoutExpedition},
    {"SM_TavroShieldWarband", sketchShieldWarband},
    {"SM_TavroFieldArchers", sketchFieldArchers},
    {"SM_TavroWarGalley", sketchWarGalley},
    {"SM_TavroSiegeShip", sketchSiegeShip},
    {"SM_TavroGreekTown", sketchGreekTown},
    {"SM_TavroPersianTown", sketchPersianTown},
    {"SM_TavroDugoutExpedition", sketchDugoutExpedition},
    {"SM_TavroWoods", sketchWoods},
    {"SM_TavroJungle", sketchJungle},
    {"SM_TavroSwamp", sketchSwamp},
    {"SM_TavroTundra", sketchTundra},
    {"SM_TavroDunes", sketchDunes},
};

} // namespace

std::string_view standInModelName(StandInModel model) {
    // The enum value is the table index and is not range-checked, so a new model needs its row at
    // the same position in kModels.
    return kModels[static_cast<int>(model)].name;
}

std::shared_ptr<const StaticMesh> makeStandInModel(StandInModel model) {
    const ModelEntry& entry = kModels[static_cast<int>(model)];
    MeshSketch sketch;
    entry.sketch(sketch);
    return makeStaticMesh(std::string(entry.name), sketch.finish(), defaultMaterial());
}

void registerStandInModels(AssetRegistry& registry) {
    // Walks the list in the header, so a model left out there is never registered even if it has a
    // table row.
    for (StandInModel model : kEveryStandInModel) {
        registry.add(assetPath(kMeshFolder, standInModelName(model)), makeStandInModel(model));
    }
}

} // namespace tavro::platform
