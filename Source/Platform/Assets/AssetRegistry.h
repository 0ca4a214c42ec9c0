#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavro::platform {

class AnimationClip;
class Material;
class SoundSource;
class SkeletalMesh;
class StaticMesh;
class Texture;
struct Sound;

using Asset = std::variant<std::shared_ptr<const StaticMesh>, std::shared_ptr<const Material>,
                           std::shared_ptr<const Texture>, std::shared_ptr<const SoundSource>,
                           std::shared_ptr<const SkeletalMesh>, std::shared_ptr<const AnimationClip>>;

// Assets by their path ("/Game/Folder/Name.Name"). A path that holds nothing, or holds an asset of another
// kind, answers none, and the caller's own fallback runs.
class AssetRegistry {
public:
    // Replaces what the path held.
    void add(std::string path, Asset asset);
    void clear() { assets_.clear(); }

    std::shared_ptr<const StaticMesh> findMesh(std::string_view path) const;
    std::shared_ptr<const Material> findMaterial(std::string_view path) const;
    std::shared_ptr<const Texture> findTexture(std::string_view path) const;
    // A sound registered with a maker is made on this first request.
    std::shared_ptr<const Sound> findSound(std::string_view path) const;
    std::shared_ptr<const SkeletalMesh> findSkeletalMesh(std::string_view path) const;
    std::shared_ptr<const AnimationClip> findAnimationClip(std::string_view path) const;

    bool contains(std::string_view path) const { return assets_.find(path) != assets_.end(); }
    std::vector<std::string> paths() const;

private:
    template <typename Kind> std::shared_ptr<const Kind> find(std::string_view path) const;

    std::map<std::string, Asset, std::less<>> assets_;
};

// The process's registry: empty until the program registers what it ships (registerBuiltInAssets).
AssetRegistry& assetRegistry();

// The path of an asset named `name` in `folder`: "<folder>/<name>.<name>".
std::string assetPath(std::string_view folder, std::string_view name);

} // namespace tavro::platform
