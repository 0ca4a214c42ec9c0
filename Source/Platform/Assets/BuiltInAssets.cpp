/*
 * Fills one registry by passing it to six registration functions in turn. AssetRegistry::add
 * replaces what a path held, so if two of them used the same path, the later one would win.
 */
#include "Platform/Assets/BuiltInAssets.h"

#include "Platform/Assets/BasicShapes.h"
#include "Platform/Assets/GameMaterials.h"
#include "Platform/Assets/LivingUnitAssets.h"
#include "Platform/Assets/PlaceholderTextures.h"
#include "Platform/Assets/StandInModels.h"
#include "Platform/Assets/YieldIcons.h"

namespace tavro::platform {

void registerBuiltInAssets(AssetRegistry& registry) {
    registerBasicShapes(registry);
    registerGameMaterials(registry);
    registerStandInModels(registry);
    registerLivingUnitRigs(registry);
    registerPlaceholderTextures(registry);
    registerYieldIcons(registry);
}

} // namespace tavro::platform
