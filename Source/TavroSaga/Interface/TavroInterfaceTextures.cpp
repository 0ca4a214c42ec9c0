#include "TavroSaga/Interface/TavroInterfaceTextures.h"

#include <utility>

namespace tavro::saga {
namespace {

FTavroInterfaceTextureLoader& InstalledLoader() {
    static FTavroInterfaceTextureLoader loader;
    return loader;
}

} // namespace

std::shared_ptr<const platform::UiImage> LoadInterfaceTexture(std::string_view Path) {
    // Pending: the assets room's texture registry (scene helper) answers these paths once the game
    // installs it as the loader; until then no interface texture exists.
    const FTavroInterfaceTextureLoader& loader = InstalledLoader();
    return loader ? loader(Path) : nullptr;
}

void SetInterfaceTextureLoader(FTavroInterfaceTextureLoader Loader) {
    InstalledLoader() = std::move(Loader);
}

} // namespace tavro::saga
