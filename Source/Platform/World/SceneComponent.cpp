/*
 * Keeps a tree of components in which each stores only its transform relative to its parent. World
 * transforms are not cached: worldPlacement climbs through the parents' childFrame on each call,
 * and setWorldPlacement solves for the relative transform in that same frame. The parent and child
 * pointers do not own anything, so attaching, detaching and destruction must keep both sides in
 * step.
 */
#include "Platform/World/SceneComponent.h"

#include <algorithm>

namespace tavro::platform {

SceneComponent::~SceneComponent() {
    for (SceneComponent* child : children_) {
        // The children live on as roots, and their unchanged relative transforms now count as
        // world transforms.
        child->parent_ = nullptr;
    }
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
    }
}

Transform SceneComponent::parentFrame() const {
    return parent_ != nullptr ? parent_->childFrame() : Transform::identity();
}

Transform SceneComponent::worldPlacement() const {
    if (parent_ == nullptr) {
        return relative_;
    }
    return relative_.within(parent_->childFrame());
}

void SceneComponent::setWorldPlacement(const Transform& transform) {
    relative_ = parent_ != nullptr ? transform.relativeTo(parentFrame()) : transform;
}

void SceneComponent::setWorldPosition(const Vector3& location) {
    // Reads the whole world transform and writes it back, so that rotation and scale in the world
    // stay put while the location changes.
    Transform world = worldPlacement();
    world.location = location;
    setWorldPlacement(world);
}

void SceneComponent::setWorldOrientation(const Orientation& rotation) {
    Transform world = worldPlacement();
    world.rotation = rotation.toQuaternion();
    setWorldPlacement(world);
}

bool SceneComponent::attachTo(SceneComponent& parent, AttachRule rule) {
    // The walk starts at the new parent itself, so attaching to oneself is refused too. A loop in
    // the tree would make worldPlacement recurse without end.
    for (const SceneComponent* ancestor = &parent; ancestor != nullptr; ancestor = ancestor->parent_) {
        if (ancestor == this) {
            return false;
        }
    }
    // Must be read before parent_ changes, since it is worked out through the old parent.
    const Transform world = worldPlacement();
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
    }
    parent_ = &parent;
    parent.children_.push_back(this);
    if (rule == AttachRule::KeepWorldPlacement) {
        setWorldPlacement(world);
    }
    return true;
}

void SceneComponent::detach(AttachRule rule) {
    if (parent_ == nullptr) {
        return;
    }
    // Taken while the parent is still known; with KeepLocal it goes unused and the relative
    // transform becomes the world one.
    const Transform world = worldPlacement();
    std::erase(parent_->children_, this);
    parent_ = nullptr;
    if (rule == AttachRule::KeepWorldPlacement) {
        relative_ = world;
    }
}

void SceneComponent::setVisibility(bool visible, bool includeChildren) {
    visible_ = visible;
    if (includeChildren) {
        for (SceneComponent* child : children_) {
            // Passes true on, so the whole subtree below follows, not just the direct children.
            child->setVisibility(visible, true);
        }
    }
}

void SceneComponent::setHiddenInPlay(bool hidden, bool includeChildren) {
    hiddenInPlay_ = hidden;
    if (includeChildren) {
        for (SceneComponent* child : children_) {
            child->setHiddenInPlay(hidden, true);
        }
    }
}

} // namespace tavro::platform
