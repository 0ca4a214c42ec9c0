#include "TavroSaga/Map/HexMapAssetPaths.h"

#include "Platform/Base/TextFormat.h"

namespace tavro::saga {
namespace {

// A pattern of text conversions given text: it cannot fail, and an empty path finds nothing.
std::string formatted(platform::Outcome<std::string> text) {
    return text ? text.value() : std::string();
}

} // namespace

std::string WorldArtMeshPath(std::string_view meshName) {
    return formatted(platform::formatText("/Game/TavroSaga/WorldArt/Meshes/%s.%s", {meshName, meshName}));
}

std::string GroundTexturePath(std::string_view setName, std::string_view mapName) {
    const std::string name = formatted(platform::formatText("T_TavroGround%s_%s", {setName, mapName}));
    return formatted(platform::formatText("/Game/TavroSaga/WorldArt/Textures/Ground/%s.%s", {name, name}));
}

} // namespace tavro::saga
