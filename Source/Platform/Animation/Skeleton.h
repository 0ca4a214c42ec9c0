#pragma once

#include "Platform/World/Transform.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::platform {

inline constexpr int kNoBone = -1;

// A bone: its name, its parent's index (kNoBone for a root) and its transform relative to the parent in the
// reference pose.
struct Bone {
    std::string name;
    int parent = kNoBone;
    Transform reference;
};

// The bones of a rig. Parents always come before their children, so a pose is composed in one pass.
class Skeleton {
public:
    // The new bone's index. A parent that is not yet a bone makes the new bone a root.
    int addBone(std::string name, int parent, const Transform& reference);

    std::size_t boneCount() const { return bones_.size(); }
    std::span<const Bone> bones() const { return bones_; }
    const Bone& bone(int index) const { return bones_[static_cast<std::size_t>(index)]; }
    // None for a name the skeleton lacks.
    std::optional<int> findBone(std::string_view name) const;

private:
    std::vector<Bone> bones_;
};

} // namespace tavro::platform
