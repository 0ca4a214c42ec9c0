#pragma once

namespace tavro::platform {

class AssetRegistry;

// Everything the game ships in code: the basic shapes and their material, the map's materials, the
// stand-in models, the placeholder textures and the yield icons. The program calls it once at start-up; a
// test that leaves it out sees every asset missing.
void registerBuiltInAssets(AssetRegistry& registry);

} // namespace tavro::platform
