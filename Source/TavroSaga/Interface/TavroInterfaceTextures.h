#pragma once

#include "Platform/UI/Brush.h"

#include <functional>
#include <memory>
#include <string_view>

namespace tavro::saga {

// The interface's textures by asset path ("/Game/TavroSaga/Textures/Name.Name"); none when the path
// holds nothing, and the caller's fallback runs.
std::shared_ptr<const platform::UiImage> LoadInterfaceTexture(std::string_view Path);

using FTavroInterfaceTextureLoader =
    std::function<std::shared_ptr<const platform::UiImage>(std::string_view)>;
// Replaces where textures come from (an empty loader restores the default: the asset registry, then
// the painted stand-ins).
void SetInterfaceTextureLoader(FTavroInterfaceTextureLoader Loader);

} // namespace tavro::saga
