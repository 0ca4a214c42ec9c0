/*
 * Answers an asset path with a picture, through an installed loader or, while none is installed,
 * from the asset registry with painted art as the fallback. Only the default route uses the cache
 * below; an installed loader is called anew for each request.
 */
#include "TavroSaga/Interface/TavroInterfaceTextures.h"

#include "TavroSaga/Interface/TavroInterfaceArt.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Scene/Texture.h"

#include <map>
#include <string>
#include <utility>

namespace tavro::saga {
namespace {

FTavroInterfaceTextureLoader& InstalledLoader() {
    static FTavroInterfaceTextureLoader loader;
    return loader;
}

// A registered texture wins; else the painted stand-in. Each is made once, so that a path keeps
// answering the same image (and the renderer keeps one upload of it).
std::shared_ptr<const platform::UiImage> LoadRegisteredOrStandIn(std::string_view Path) {
    static std::map<
        std::string,
        std::pair<std::shared_ptr<const platform::Texture>, std::shared_ptr<const platform::UiImage>>,
        std::less<>>
        made;
    const std::shared_ptr<const platform::Texture> texture = platform::assetRegistry().findTexture(Path);
    auto found = made.find(Path);
    if (found != made.end() && found->second.first == texture)
        return found->second.second;
    std::shared_ptr<const platform::UiImage> image;
    if (texture) {
        const auto pixels = texture->pixels();
        image = platform::makeUiImage(texture->name(), texture->width(), texture->height(),
                                      std::vector<std::uint8_t>(pixels.begin(), pixels.end()));
    } else {
        image = MakeStandInInterfaceArt(Path);
    }
    // Overwrites, because a path whose texture has changed already has an entry.
    made.insert_or_assign(std::string(Path), std::make_pair(texture, image));
    return image;
}

} // namespace

std::shared_ptr<const platform::UiImage> LoadInterfaceTexture(std::string_view Path) {
    const FTavroInterfaceTextureLoader& loader = InstalledLoader();
    return loader ? loader(Path) : LoadRegisteredOrStandIn(Path);
}

void SetInterfaceTextureLoader(FTavroInterfaceTextureLoader Loader) {
    InstalledLoader() = std::move(Loader);
}

} // namespace tavro::saga
