#include "Platform/Assets/BuiltInAssets.h"

#include "Platform/Assets/BasicShapes.h"
#include "Platform/Assets/GameMaterials.h"
#include "Platform/Assets/PlaceholderTextures.h"
#include "Platform/Assets/StandInModels.h"

namespace tavro::platform {

void registerBuiltInAssets(AssetRegistry& registry) {
    registerBasicShapes(registry);
    registerGameMaterials(registry);
    registerStandInModels(registry);
    registerPlaceholderTextures(registry);
}

} // namespace tavro::platform
