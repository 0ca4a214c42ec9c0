/*
 * Keeps assets of several kinds in one map keyed by path. The typed finders go through the find
 * template, which checks the stored kind; findSound takes one more step, from the stored source to
 * the sound. One shared registry is reached through assetRegistry, and assetPath builds paths from
 * a folder and a name.
 */
#include "Platform/Assets/AssetRegistry.h"

#include "Platform/Audio/Sound.h"

#include <utility>

namespace tavro::platform {

void AssetRegistry::add(std::string path, Asset asset) {
    // A second asset under the same path replaces the first, while pointers already handed out
    // keep the old one alive.
    assets_.insert_or_assign(std::move(path), std::move(asset));
}

template <typename Kind> std::shared_ptr<const Kind> AssetRegistry::find(std::string_view path) const {
    auto found = assets_.find(path);
    if (found == assets_.end()) {
        return nullptr;
    }
    // A path that holds another kind gives null, just like an unknown path, so callers cannot tell
    // the two apart.
    const auto* asset = std::get_if<std::shared_ptr<const Kind>>(&found->second);
    return asset == nullptr ? nullptr : *asset;
}

std::shared_ptr<const StaticMesh> AssetRegistry::findMesh(std::string_view path) const {
    return find<StaticMesh>(path);
}

std::shared_ptr<const Material> AssetRegistry::findMaterial(std::string_view path) const {
    return find<Material>(path);
}

std::shared_ptr<const Texture> AssetRegistry::findTexture(std::string_view path) const {
    return find<Texture>(path);
}

std::shared_ptr<const Sound> AssetRegistry::findSound(std::string_view path) const {
    const std::shared_ptr<const SoundSource> source = find<SoundSource>(path);
    // The registry holds the source, not the sound, so the sound is asked for at each lookup.
    return source == nullptr ? nullptr : source->get();
}

std::shared_ptr<const SkeletalMesh> AssetRegistry::findSkeletalMesh(std::string_view path) const {
    return find<SkeletalMesh>(path);
}

std::shared_ptr<const AnimationClip> AssetRegistry::findAnimationClip(std::string_view path) const {
    return find<AnimationClip>(path);
}

std::vector<std::string> AssetRegistry::paths() const {
    std::vector<std::string> paths;
    for (const auto& entry : assets_) {
        paths.push_back(entry.first);
    }
    return paths;
}

AssetRegistry& assetRegistry() {
    // Built on first use, so code that runs during static initialisation can already add to it.
    static AssetRegistry registry;
    return registry;
}

std::string assetPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    // The name appears twice: folder "/Game/Units" and name "Tank" give "/Game/Units/Tank.Tank".
    // The slash is added here, so the folder comes without one at its end.
    path.append("/").append(name).append(".").append(name);
    return path;
}

} // namespace tavro::platform
