#pragma once

namespace tavro::platform {

class AssetRegistry;

// The map's materials under their paths, each bound to the shader program that draws it.
void registerGameMaterials(AssetRegistry& registry);

} // namespace tavro::platform
