#include "Platform/World/SceneComponent.h"

#include <algorithm>

namespace tavro::platform {

SceneComponent::~SceneComponent() {
    for (SceneComponent* child : children_) {
        child->parent_ = nullptr;
    }
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
    }
}

Transform SceneComponent::parentFrame() const {
    return parent_ != nullptr ? parent_->childFrame() : Transform::identity();
}

Transform SceneComponent::worldTransform() const {
    if (parent_ == nullptr) {
        return relative_;
    }
    return relative_.within(parent_->childFrame());
}

void SceneComponent::setWorldTransform(const Transform& transform) {
    relative_ = parent_ != nullptr ? transform.relativeTo(parentFrame()) : transform;
}

void SceneComponent::setWorldLocation(const Vector3& location) {
    Transform world = worldTransform();
    world.location = location;
    setWorldTransform(world);
}

void SceneComponent::setWorldRotation(const Rotator& rotation) {
    Transform world = worldTransform();
    world.rotation = rotation.toQuaternion();
    setWorldTransform(world);
}

bool SceneComponent::attachTo(SceneComponent& parent, AttachRule rule) {
    for (const SceneComponent* ancestor = &parent; ancestor != nullptr; ancestor = ancestor->parent_) {
        if (ancestor == this) {
            return false;
        }
    }
    const Transform world = worldTransform();
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
    }
    parent_ = &parent;
    parent.children_.push_back(this);
    if (rule == AttachRule::KeepWorld) {
        setWorldTransform(world);
    }
    return true;
}

void SceneComponent::detach(AttachRule rule) {
    if (parent_ == nullptr) {
        return;
    }
    const Transform world = worldTransform();
    std::erase(parent_->children_, this);
    parent_ = nullptr;
    if (rule == AttachRule::KeepWorld) {
        relative_ = world;
    }
}

void SceneComponent::setVisibility(bool visible, bool propagateToChildren) {
    visible_ = visible;
    if (propagateToChildren) {
        for (SceneComponent* child : children_) {
            child->setVisibility(visible, true);
        }
    }
}

void SceneComponent::setHiddenInGame(bool hidden, bool propagateToChildren) {
    hiddenInGame_ = hidden;
    if (propagateToChildren) {
        for (SceneComponent* child : children_) {
            child->setHiddenInGame(hidden, true);
        }
    }
}

} // namespace tavro::platform
