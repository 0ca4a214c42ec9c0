/*
 * Builds a rig by appending bones and finds them by name; an index stays valid because bones are
 * never removed or reordered.
 */
#include "Platform/Animation/Skeleton.h"

#include <utility>

namespace tavro::platform {

int Skeleton::addBone(std::string name, int parent, const Transform& reference) {
    const int index = static_cast<int>(bones_.size());
    // Accepting only earlier bones as parents also rules out cycles, so walks up the parents end.
    if (parent < 0 || parent >= index) {
        parent = kNoBone;
    }
    bones_.push_back({std::move(name), parent, reference});
    return index;
}

// Searches in index order, so the first of several equal names wins.
std::optional<int> Skeleton::findBone(std::string_view name) const {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        if (bones_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

} // namespace tavro::platform
