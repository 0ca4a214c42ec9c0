/*
 * Fills a registry from one compile-time table: each row's folder and name are joined into a path,
 * which serves both as the registry key and as an argument of the new Material, next to the row's
 * shader program.
 */
#include "Platform/Assets/GameMaterials.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Scene/Material.h"

#include <string_view>

namespace tavro::platform {
namespace {

struct GameMaterial {
    std::string_view folder;
    std::string_view name;
    ShaderProgram program;
};

constexpr std::string_view kWorldArtMaterials = "/Game/TavroSaga/WorldArt/Materials";
constexpr std::string_view kMaterials = "/Game/TavroSaga/Materials";

// Rows may share a program, as the two land materials do, but the folder and name together have to
// be distinct, because the path built from them is what a material is registered under.
constexpr GameMaterial kGameMaterials[] = {
    {kWorldArtMaterials, "M_TavroWorldLandV2", ShaderProgram::Land},
    {kWorldArtMaterials, "M_TavroWorldLandV3", ShaderProgram::Land},
    {kWorldArtMaterials, "M_TavroWorldWaterV3", ShaderProgram::Water},
    {kWorldArtMaterials, "M_TavroMountainGeologyV7", ShaderProgram::Mountain},
    {kMaterials, "M_TavroFog", ShaderProgram::Fog},
    {kMaterials, "M_TavroCartography", ShaderProgram::Cartography},
    {kMaterials, "M_TavroMarker", ShaderProgram::Marker},
    // Party and warband models draw their vertex colours under the civilization tint.
    {kMaterials, "M_TavroScoutParty", ShaderProgram::Default},
    {kMaterials, "M_TavroWarband", ShaderProgram::Default},
};

} // namespace

void registerGameMaterials(AssetRegistry& registry) {
    for (const GameMaterial& entry : kGameMaterials) {
        std::string path = assetPath(entry.folder, entry.name);
        registry.add(path, std::make_shared<const Material>(path, entry.program));
    }
}

} // namespace tavro::platform
